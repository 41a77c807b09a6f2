#include "setups/EmulatedInstrument.h"

#include "instrument/ErrorReport.h"
#include "instrument/InstrumentError.h"
#include "instrument/SettingCodes.h"

namespace {

// Fixed ranges of the emulated module; they follow no setting.
constexpr double kAmplitudeMax = 5.12;
constexpr double kAmplitudeMin = -5.12;
constexpr double kFrequencyMax = 60000000;
constexpr double kFrequencyMin = 0.000001;
constexpr double kSweepFrequencyMax = 10700000;
constexpr double kSweepFrequencyMin = 0;
constexpr double kSweepTimeMax = 1000000;
constexpr double kSweepTimeMin = 0;
constexpr double kOffsetMax = 5;
constexpr double kOffsetMin = -5;

} // namespace

CEmulatedInstrument::~CEmulatedInstrument() = default;

void CEmulatedInstrument::Reset() {
    settings_ = Settings{};
}

const char* CEmulatedInstrument::QueryError(int32_t& code) {
    std::string text;
    if (scpi_.TakeError(code, text)) {
        return SetResultText(text);
    }
    return CInstrument::QueryError(code);
}

void CEmulatedInstrument::SendScpi(const char* line, std::string& reply) {
    lastStatus_ = 0;
    if (!scpi_.Execute(*this, line != nullptr ? line : "", reply)) {
        lastStatus_ = kInstrumentQueueErrorStatus;
        throw CInstrumentError();
    }
}

void CEmulatedInstrument::QueryOperationComplete(int16_t& complete) {
    complete = 0;
}

void CEmulatedInstrument::ReadStatusByte(int16_t& statusByte) {
    statusByte = 0;
}

void CEmulatedInstrument::GetOperationCondition(int16_t& running) {
    running = 0;
}

void CEmulatedInstrument::SetFunction(int16_t index, int32_t /*driverFlag*/) {
    settings_.function = index;
}

void CEmulatedInstrument::GetFunction(int16_t& index) {
    index = settings_.function;
}

void CEmulatedInstrument::SetFrequencyMode(int16_t index, int32_t /*driverFlag*/) {
    settings_.frequencyMode = index;
}

void CEmulatedInstrument::GetFrequencyMode(int16_t& index) {
    index = settings_.frequencyMode;
}

void CEmulatedInstrument::SetFrequency(double hertz, int32_t /*driverFlag*/) {
    settings_.frequency = hertz;
}

void CEmulatedInstrument::GetFrequency(double& hertz) {
    hertz = settings_.frequency;
}

void CEmulatedInstrument::SetCwFrequency(double hertz, int32_t /*driverFlag*/) {
    settings_.cwFrequency = hertz;
}

void CEmulatedInstrument::SetOutputState(int16_t state, int32_t /*driverFlag*/) {
    settings_.outputState = state;
}

void CEmulatedInstrument::GetOutputState(int16_t& state) {
    state = settings_.outputState;
}

void CEmulatedInstrument::SetOutputAmplitudeMode(int16_t mode, int32_t /*driverFlag*/) {
    settings_.outputAmplitudeMode = mode;
}

void CEmulatedInstrument::GetOutputAmplitudeMode(int16_t& mode) {
    mode = settings_.outputAmplitudeMode;
}

void CEmulatedInstrument::SetRampPolarity(int16_t index, int32_t /*driverFlag*/) {
    settings_.rampPolarity = index;
}

void CEmulatedInstrument::GetRampPolarity(int16_t& index) {
    index = settings_.rampPolarity;
}

void CEmulatedInstrument::SetPmUnits(int16_t index, int32_t /*driverFlag*/) {
    settings_.pmUnits = index;
}

void CEmulatedInstrument::GetPmUnits(int16_t& index) {
    index = settings_.pmUnits;
}

void CEmulatedInstrument::SetPmDeviation(double deviation, int32_t /*driverFlag*/) {
    settings_.pmDeviation = deviation;
}

void CEmulatedInstrument::GetPmDeviation(double& deviation) {
    deviation = settings_.pmDeviation;
}

void CEmulatedInstrument::SetPmState(int16_t index, int32_t /*driverFlag*/) {
    settings_.pmState = index;
}

void CEmulatedInstrument::GetPmState(int16_t& index) {
    index = settings_.pmState;
}

void CEmulatedInstrument::SetPmSource(int16_t index, int32_t /*driverFlag*/) {
    settings_.pmSource = index;
}

void CEmulatedInstrument::GetPmSource(int16_t& index) {
    index = settings_.pmSource;
}

void CEmulatedInstrument::SetSweepSpacing(int16_t index, int32_t /*driverFlag*/) {
    settings_.sweepSpacing = index;
}

void CEmulatedInstrument::GetSweepSpacing(int16_t& index) {
    index = settings_.sweepSpacing;
}

void CEmulatedInstrument::SetAmplitude(double amplitude, int32_t /*driverFlag*/) {
    settings_.amplitude = amplitude;
}

void CEmulatedInstrument::GetAmplitude(double& amplitude) {
    amplitude = settings_.amplitude;
}

void CEmulatedInstrument::SetOffset(double volts, int32_t /*driverFlag*/) {
    settings_.offset = volts;
}

void CEmulatedInstrument::GetOffset(double& volts) {
    volts = settings_.offset;
}

void CEmulatedInstrument::SetOutput2Offset(double volts, int32_t /*driverFlag*/) {
    settings_.output2Offset = volts;
}

void CEmulatedInstrument::GetOutput2Offset(double& volts) {
    volts = settings_.output2Offset;
}

void CEmulatedInstrument::SetVoltageUnits(int16_t index, int32_t /*driverFlag*/) {
    settings_.voltageUnits = index;
}

void CEmulatedInstrument::GetVoltageUnits(int16_t& index) {
    index = settings_.voltageUnits;
}

void CEmulatedInstrument::GetStartFrequency(double& hertz) {
    hertz = settings_.startFrequency;
}

void CEmulatedInstrument::GetStopFrequency(double& hertz) {
    hertz = settings_.stopFrequency;
}

void CEmulatedInstrument::GetCenterFrequency(double& hertz) {
    hertz = settings_.centerFrequency;
}

void CEmulatedInstrument::GetSpanFrequency(double& hertz) {
    hertz = settings_.spanFrequency;
}

void CEmulatedInstrument::SetFrequencyRange(int16_t range, int32_t /*driverFlag*/) {
    settings_.frequencyRange = range;
}

void CEmulatedInstrument::GetFrequencyRange(int16_t& range) {
    range = settings_.frequencyRange;
}

void CEmulatedInstrument::SetSweepTime(double seconds, int32_t /*driverFlag*/) {
    settings_.sweepTime = seconds;
}

void CEmulatedInstrument::GetSweepTime(double& seconds) {
    seconds = settings_.sweepTime;
}

void CEmulatedInstrument::SetSweepDirection(int16_t index, int32_t /*driverFlag*/) {
    settings_.sweepDirection = index;
}

void CEmulatedInstrument::GetSweepDirection(int16_t& index) {
    index = settings_.sweepDirection;
}

void CEmulatedInstrument::SetReferenceSource(int16_t index, int32_t /*driverFlag*/) {
    settings_.referenceSource = index;
}

void CEmulatedInstrument::GetReferenceSource(int16_t& index) {
    index = settings_.referenceSource;
}

void CEmulatedInstrument::SetExternalReferenceFrequency(double hertz, int32_t /*driverFlag*/) {
    settings_.externalReferenceFrequency = hertz;
}

void CEmulatedInstrument::GetExternalReferenceFrequency(double& hertz) {
    hertz = settings_.externalReferenceFrequency;
}

void CEmulatedInstrument::SetAmState(int16_t state, int32_t /*driverFlag*/) {
    settings_.amState = state;
}

void CEmulatedInstrument::GetAmState(int16_t& state) {
    state = settings_.amState;
}

void CEmulatedInstrument::SetPmEnable(int16_t enable, int32_t /*driverFlag*/) {
    settings_.pmEnable = enable;
}

void CEmulatedInstrument::GetPmEnable(int16_t& enable) {
    enable = settings_.pmEnable;
}

void CEmulatedInstrument::SetOutputImpedance(int16_t index, int32_t /*driverFlag*/) {
    settings_.outputImpedance = index;
}

void CEmulatedInstrument::GetOutputImpedance(int16_t& index) {
    index = settings_.outputImpedance;
}

void CEmulatedInstrument::SetOutputLoad(int16_t index, int32_t /*driverFlag*/) {
    settings_.outputLoad = index;
}

void CEmulatedInstrument::GetOutputLoad(int16_t& index) {
    index = settings_.outputLoad;
}

void CEmulatedInstrument::SetFskSource(int16_t index, int32_t /*driverFlag*/) {
    settings_.fskSource = index;
}

void CEmulatedInstrument::GetFskSource(int16_t& index) {
    index = settings_.fskSource;
}

void CEmulatedInstrument::SetOutputFilter(int16_t index, int32_t /*driverFlag*/) {
    settings_.outputFilter = index;
}

void CEmulatedInstrument::GetOutputFilter(int16_t& index) {
    index = settings_.outputFilter;
}

void CEmulatedInstrument::SetInput1Impedance(int16_t index, int32_t /*driverFlag*/) {
    settings_.input1Impedance = index;
}

void CEmulatedInstrument::GetInput1Impedance(int16_t& index) {
    index = settings_.input1Impedance;
}

void CEmulatedInstrument::SetInput2Impedance(int16_t index, int32_t /*driverFlag*/) {
    settings_.input2Impedance = index;
}

void CEmulatedInstrument::GetInput2Impedance(int16_t& index) {
    index = settings_.input2Impedance;
}

void CEmulatedInstrument::SetOutput2Impedance(int16_t index, int32_t /*driverFlag*/) {
    settings_.output2Impedance = index;
}

void CEmulatedInstrument::GetOutput2Impedance(int16_t& index) {
    index = settings_.output2Impedance;
}

void CEmulatedInstrument::SetOutput3Impedance(int16_t index, int32_t /*driverFlag*/) {
    settings_.output3Impedance = index;
}

void CEmulatedInstrument::GetOutput3Impedance(int16_t& index) {
    index = settings_.output3Impedance;
}

void CEmulatedInstrument::SetOutput4Impedance(int16_t index, int32_t /*driverFlag*/) {
    settings_.output4Impedance = index;
}

void CEmulatedInstrument::GetOutput4Impedance(int16_t& index) {
    index = settings_.output4Impedance;
}

void CEmulatedInstrument::SetOutput2Attenuation(int16_t index, int32_t /*driverFlag*/) {
    settings_.output2Attenuation = index;
}

void CEmulatedInstrument::GetOutput2Attenuation(int16_t& index) {
    index = settings_.output2Attenuation;
}

void CEmulatedInstrument::SetInput1Attenuation(int16_t decibels, int32_t /*driverFlag*/) {
    settings_.input1Attenuation = decibels;
}

void CEmulatedInstrument::GetInput1Attenuation(int16_t& decibels) {
    decibels = settings_.input1Attenuation;
}

void CEmulatedInstrument::SetInput2Attenuation(int16_t decibels, int32_t /*driverFlag*/) {
    settings_.input2Attenuation = decibels;
}

void CEmulatedInstrument::GetInput2Attenuation(int16_t& decibels) {
    decibels = settings_.input2Attenuation;
}

void CEmulatedInstrument::SetOutput2State(int16_t state, int32_t /*driverFlag*/) {
    settings_.output2State = state;
}

void CEmulatedInstrument::GetOutput2State(int16_t& state) {
    state = settings_.output2State;
}

void CEmulatedInstrument::SetStartFrequency(double hertz, int16_t editMode,
                                            int32_t /*driverFlag*/) {
    settings_.startFrequency = hertz;
    CoupleSweepFrequencies(editMode);
}

void CEmulatedInstrument::SetStopFrequency(double hertz, int16_t editMode, int32_t /*driverFlag*/) {
    settings_.stopFrequency = hertz;
    CoupleSweepFrequencies(editMode);
}

void CEmulatedInstrument::SetCenterFrequency(double hertz, int16_t editMode,
                                             int32_t /*driverFlag*/) {
    settings_.centerFrequency = hertz;
    CoupleSweepFrequencies(editMode);
}

void CEmulatedInstrument::SetSpanFrequency(double hertz, int16_t editMode, int32_t /*driverFlag*/) {
    settings_.spanFrequency = hertz;
    CoupleSweepFrequencies(editMode);
}

void CEmulatedInstrument::CoupleSweepFrequencies(int16_t editMode) {
    // No clamping and no ordering check: a stop below the start gives a negative span, as the
    // operator asked for it.
    double& start = settings_.startFrequency;
    double& stop = settings_.stopFrequency;
    double& center = settings_.centerFrequency;
    double& span = settings_.spanFrequency;
    switch (editMode) {
    case FrequencyEditModeCode::kStartStop: // start and stop kept
        center = (start + stop) * 0.5;
        span = stop - start;
        break;
    case FrequencyEditModeCode::kStartCenter: // start and center kept
        stop = (center - start) * 2 + start;
        span = stop - start;
        break;
    case FrequencyEditModeCode::kStartSpan: // start and span kept
        stop = start + span;
        center = span * 0.5 + start;
        break;
    case FrequencyEditModeCode::kCenterSpan: // center and span kept
        start = center - span * 0.5;
        stop = span * 0.5 + center;
        break;
    case FrequencyEditModeCode::kCenterStop: // center and stop kept
        start = stop - (stop - center) * 2;
        span = (stop - center) * 2;
        break;
    case FrequencyEditModeCode::kStopSpan: // stop and span kept
        start = stop - span;
        center = stop - span * 0.5;
        break;
    default:
        break;
    }
}

void CEmulatedInstrument::GetAmplitudeMax(double& amplitude) {
    amplitude = kAmplitudeMax;
}

void CEmulatedInstrument::GetAmplitudeMin(double& amplitude) {
    amplitude = kAmplitudeMin;
}

void CEmulatedInstrument::GetFrequencyMin(double& hertz) {
    hertz = kFrequencyMin;
}

void CEmulatedInstrument::GetFrequencyMax(double& hertz) {
    hertz = kFrequencyMax;
}

void CEmulatedInstrument::GetSweepTimeMin(double& seconds) {
    seconds = kSweepTimeMin;
}

void CEmulatedInstrument::GetSweepTimeMax(double& seconds) {
    seconds = kSweepTimeMax;
}

void CEmulatedInstrument::GetOffsetMin(double& volts) {
    volts = kOffsetMin;
}

void CEmulatedInstrument::GetOffsetMax(double& volts) {
    volts = kOffsetMax;
}

void CEmulatedInstrument::GetStopFrequencyLimit(double& maximum, double& minimum) {
    maximum = kSweepFrequencyMax;
    minimum = kSweepFrequencyMin;
}

void CEmulatedInstrument::GetStartFrequencyLimit(double& maximum, double& minimum) {
    maximum = kSweepFrequencyMax;
    minimum = kSweepFrequencyMin;
}

void CEmulatedInstrument::GetCenterFrequencyLimit(double& maximum, double& minimum) {
    maximum = kSweepFrequencyMax;
    minimum = kSweepFrequencyMin;
}

void CEmulatedInstrument::GetSpanFrequencyLimit(double& maximum, double& minimum) {
    maximum = kSweepFrequencyMax;
    minimum = kSweepFrequencyMin;
}
