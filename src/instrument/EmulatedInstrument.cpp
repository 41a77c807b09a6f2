/*
 * Stands in for the instrument in memory: a setter writes its value into m_settings and the
 * matching getter reads it back, with no bus traffic and no range check. The four sweep
 * frequencies are the exception, since setting one of them also runs CoupleSweepFrequencies, which
 * recomputes others so that start, stop, center and span agree. The limit getters answer the
 * constants below and ignore the settings, and the status getters answer a fixed 0. Reset replaces
 * the whole settings block at once.
 */
#include "instrument/EmulatedInstrument.h"

namespace {

// Fixed ranges of the emulated module; they follow no setting.
constexpr double kAmplitudeMax = 5.12;
// The amplitude range is signed and symmetric about zero, so a negative amplitude lies within it.
// These limits are only reported to callers; SetAmplitude stores what it is given.
constexpr double kAmplitudeMin = -5.12;
constexpr double kFrequencyMax = 60000000;
// Above zero, unlike the sweep minimum below: 0 Hz lies outside the plain frequency range but
// inside the sweep range.
constexpr double kFrequencyMin = 0.000001;
// Sweeps have their own, lower ceiling: 10.7 MHz against 60 MHz for the plain frequency. The four
// sweep limit getters share this pair.
constexpr double kSweepFrequencyMax = 10700000;
constexpr double kSweepFrequencyMin = 0;
constexpr double kSweepTimeMax = 1000000;
constexpr double kSweepTimeMin = 0;
constexpr double kOffsetMax = 5;
constexpr double kOffsetMin = -5;

} // namespace

CEmulatedInstrument::~CEmulatedInstrument() = default;

// Assigns a freshly built Settings, so a field added to that struct later is reset too without a
// change here. The sweep frequencies return to their initial values directly, without going
// through the coupling.
void CEmulatedInstrument::Reset() {
    m_settings = Settings{};
}

void CEmulatedInstrument::QueryOperationComplete(int16_t& complete) {
    complete = 0;
}

// Nothing in the emulation records a status event, so the answer does not depend on earlier calls.
void CEmulatedInstrument::ReadStatusByte(int16_t& statusByte) {
    statusByte = 0;
}

// Setters finish their work before they return, so no operation is ever left running for this to
// report.
void CEmulatedInstrument::GetOperationCondition(int16_t& running) {
    running = 0;
}

// The index is stored unchecked and comes back from GetFunction unchanged. The driver flag is
// ignored here and in the other setters: it affects no stored value, and there is no instrument
// exchange for it to act on.
void CEmulatedInstrument::SetFunction(int16_t index, int32_t /*driverFlag*/) {
    m_settings.function = index;
}

void CEmulatedInstrument::GetFunction(int16_t& index) {
    index = m_settings.function;
}

void CEmulatedInstrument::SetFrequencyMode(int16_t index, int32_t /*driverFlag*/) {
    m_settings.frequencyMode = index;
}

void CEmulatedInstrument::GetFrequencyMode(int16_t& index) {
    index = m_settings.frequencyMode;
}

void CEmulatedInstrument::SetFrequency(double hertz, int32_t /*driverFlag*/) {
    m_settings.frequency = hertz;
}

void CEmulatedInstrument::GetFrequency(double& hertz) {
    hertz = m_settings.frequency;
}

// Kept in a field of its own: GetFrequency goes on answering what SetFrequency stored. With 1000
// set there and 2000 here, GetFrequency still gives 1000.
void CEmulatedInstrument::SetCwFrequency(double hertz, int32_t /*driverFlag*/) {
    m_settings.cwFrequency = hertz;
}

// The state is not reduced to 0 or 1; whatever number is passed is what GetOutputState returns.
void CEmulatedInstrument::SetOutputState(int16_t state, int32_t /*driverFlag*/) {
    m_settings.outputState = state;
}

void CEmulatedInstrument::GetOutputState(int16_t& state) {
    state = m_settings.outputState;
}

void CEmulatedInstrument::SetOutputAmplitudeMode(int16_t mode, int32_t /*driverFlag*/) {
    m_settings.outputAmplitudeMode = mode;
}

void CEmulatedInstrument::GetOutputAmplitudeMode(int16_t& mode) {
    mode = m_settings.outputAmplitudeMode;
}

void CEmulatedInstrument::SetRampPolarity(int16_t index, int32_t /*driverFlag*/) {
    m_settings.rampPolarity = index;
}

void CEmulatedInstrument::GetRampPolarity(int16_t& index) {
    index = m_settings.rampPolarity;
}

// Changes the unit index alone. The stored deviation is not converted, so a caller that switches
// units must send the deviation again if its number should change.
void CEmulatedInstrument::SetPmUnits(int16_t index, int32_t /*driverFlag*/) {
    m_settings.pmUnits = index;
}

void CEmulatedInstrument::GetPmUnits(int16_t& index) {
    index = m_settings.pmUnits;
}

void CEmulatedInstrument::SetPmDeviation(double deviation, int32_t /*driverFlag*/) {
    m_settings.pmDeviation = deviation;
}

void CEmulatedInstrument::GetPmDeviation(double& deviation) {
    deviation = m_settings.pmDeviation;
}

// Separate from the field SetPmEnable writes; setting either one leaves the other as it was.
void CEmulatedInstrument::SetPmState(int16_t index, int32_t /*driverFlag*/) {
    m_settings.pmState = index;
}

void CEmulatedInstrument::GetPmState(int16_t& index) {
    index = m_settings.pmState;
}

void CEmulatedInstrument::SetPmSource(int16_t index, int32_t /*driverFlag*/) {
    m_settings.pmSource = index;
}

void CEmulatedInstrument::GetPmSource(int16_t& index) {
    index = m_settings.pmSource;
}

void CEmulatedInstrument::SetSweepSpacing(int16_t index, int32_t /*driverFlag*/) {
    m_settings.sweepSpacing = index;
}

void CEmulatedInstrument::GetSweepSpacing(int16_t& index) {
    index = m_settings.sweepSpacing;
}

void CEmulatedInstrument::SetAmplitude(double amplitude, int32_t /*driverFlag*/) {
    m_settings.amplitude = amplitude;
}

void CEmulatedInstrument::GetAmplitude(double& amplitude) {
    amplitude = m_settings.amplitude;
}

void CEmulatedInstrument::SetOffset(double volts, int32_t /*driverFlag*/) {
    m_settings.offset = volts;
}

void CEmulatedInstrument::GetOffset(double& volts) {
    volts = m_settings.offset;
}

void CEmulatedInstrument::SetOutput2Offset(double volts, int32_t /*driverFlag*/) {
    m_settings.output2Offset = volts;
}

void CEmulatedInstrument::GetOutput2Offset(double& volts) {
    volts = m_settings.output2Offset;
}

void CEmulatedInstrument::SetVoltageUnits(int16_t index, int32_t /*driverFlag*/) {
    m_settings.voltageUnits = index;
}

void CEmulatedInstrument::GetVoltageUnits(int16_t& index) {
    index = m_settings.voltageUnits;
}

// May differ from the last value given to SetStartFrequency, because a later edit of stop, center
// or span can recompute the start. The same holds for the three getters that follow.
void CEmulatedInstrument::GetStartFrequency(double& hertz) {
    hertz = m_settings.startFrequency;
}

void CEmulatedInstrument::GetStopFrequency(double& hertz) {
    hertz = m_settings.stopFrequency;
}

void CEmulatedInstrument::GetCenterFrequency(double& hertz) {
    hertz = m_settings.centerFrequency;
}

void CEmulatedInstrument::GetSpanFrequency(double& hertz) {
    hertz = m_settings.spanFrequency;
}

// Stored for reading back only; the limits that GetFrequencyMin and GetFrequencyMax answer stay
// the same for every range.
void CEmulatedInstrument::SetFrequencyRange(int16_t range, int32_t /*driverFlag*/) {
    m_settings.frequencyRange = range;
}

void CEmulatedInstrument::GetFrequencyRange(int16_t& range) {
    range = m_settings.frequencyRange;
}

void CEmulatedInstrument::SetSweepTime(double seconds, int32_t /*driverFlag*/) {
    m_settings.sweepTime = seconds;
}

void CEmulatedInstrument::GetSweepTime(double& seconds) {
    seconds = m_settings.sweepTime;
}

void CEmulatedInstrument::SetSweepDirection(int16_t index, int32_t /*driverFlag*/) {
    m_settings.sweepDirection = index;
}

void CEmulatedInstrument::GetSweepDirection(int16_t& index) {
    index = m_settings.sweepDirection;
}

void CEmulatedInstrument::SetReferenceSource(int16_t index, int32_t /*driverFlag*/) {
    m_settings.referenceSource = index;
}

void CEmulatedInstrument::GetReferenceSource(int16_t& index) {
    index = m_settings.referenceSource;
}

void CEmulatedInstrument::SetExternalReferenceFrequency(double hertz, int32_t /*driverFlag*/) {
    m_settings.externalReferenceFrequency = hertz;
}

void CEmulatedInstrument::GetExternalReferenceFrequency(double& hertz) {
    hertz = m_settings.externalReferenceFrequency;
}

void CEmulatedInstrument::SetAmState(int16_t state, int32_t /*driverFlag*/) {
    m_settings.amState = state;
}

void CEmulatedInstrument::GetAmState(int16_t& state) {
    state = m_settings.amState;
}

void CEmulatedInstrument::SetPmEnable(int16_t enable, int32_t /*driverFlag*/) {
    m_settings.pmEnable = enable;
}

void CEmulatedInstrument::GetPmEnable(int16_t& enable) {
    enable = m_settings.pmEnable;
}

void CEmulatedInstrument::SetOutputImpedance(int16_t index, int32_t /*driverFlag*/) {
    m_settings.outputImpedance = index;
}

void CEmulatedInstrument::GetOutputImpedance(int16_t& index) {
    index = m_settings.outputImpedance;
}

// Has no effect on the stored amplitude or offset, which are not rescaled for the load.
void CEmulatedInstrument::SetOutputLoad(int16_t index, int32_t /*driverFlag*/) {
    m_settings.outputLoad = index;
}

void CEmulatedInstrument::GetOutputLoad(int16_t& index) {
    index = m_settings.outputLoad;
}

void CEmulatedInstrument::SetFskSource(int16_t index, int32_t /*driverFlag*/) {
    m_settings.fskSource = index;
}

void CEmulatedInstrument::GetFskSource(int16_t& index) {
    index = m_settings.fskSource;
}

void CEmulatedInstrument::SetOutputFilter(int16_t index, int32_t /*driverFlag*/) {
    m_settings.outputFilter = index;
}

void CEmulatedInstrument::GetOutputFilter(int16_t& index) {
    index = m_settings.outputFilter;
}

void CEmulatedInstrument::SetInput1Impedance(int16_t index, int32_t /*driverFlag*/) {
    m_settings.input1Impedance = index;
}

void CEmulatedInstrument::GetInput1Impedance(int16_t& index) {
    index = m_settings.input1Impedance;
}

void CEmulatedInstrument::SetInput2Impedance(int16_t index, int32_t /*driverFlag*/) {
    m_settings.input2Impedance = index;
}

void CEmulatedInstrument::GetInput2Impedance(int16_t& index) {
    index = m_settings.input2Impedance;
}

void CEmulatedInstrument::SetOutput2Impedance(int16_t index, int32_t /*driverFlag*/) {
    m_settings.output2Impedance = index;
}

void CEmulatedInstrument::GetOutput2Impedance(int16_t& index) {
    index = m_settings.output2Impedance;
}

void CEmulatedInstrument::SetOutput3Impedance(int16_t index, int32_t /*driverFlag*/) {
    m_settings.output3Impedance = index;
}

void CEmulatedInstrument::GetOutput3Impedance(int16_t& index) {
    index = m_settings.output3Impedance;
}

void CEmulatedInstrument::SetOutput4Impedance(int16_t index, int32_t /*driverFlag*/) {
    m_settings.output4Impedance = index;
}

void CEmulatedInstrument::GetOutput4Impedance(int16_t& index) {
    index = m_settings.output4Impedance;
}

void CEmulatedInstrument::SetOutput2Attenuation(int16_t index, int32_t /*driverFlag*/) {
    m_settings.output2Attenuation = index;
}

void CEmulatedInstrument::GetOutput2Attenuation(int16_t& index) {
    index = m_settings.output2Attenuation;
}

// Stored as the plain number passed in, with no mapping to an index and no effect on any other
// setting.
void CEmulatedInstrument::SetInput1Attenuation(int16_t decibels, int32_t /*driverFlag*/) {
    m_settings.input1Attenuation = decibels;
}

void CEmulatedInstrument::GetInput1Attenuation(int16_t& decibels) {
    decibels = m_settings.input1Attenuation;
}

void CEmulatedInstrument::SetInput2Attenuation(int16_t decibels, int32_t /*driverFlag*/) {
    m_settings.input2Attenuation = decibels;
}

void CEmulatedInstrument::GetInput2Attenuation(int16_t& decibels) {
    decibels = m_settings.input2Attenuation;
}

void CEmulatedInstrument::SetOutput2State(int16_t state, int32_t /*driverFlag*/) {
    m_settings.output2State = state;
}

void CEmulatedInstrument::GetOutput2State(int16_t& state) {
    state = m_settings.output2State;
}

// The new value must be stored before the coupling runs, since the coupling reads it from
// m_settings. The edit mode should name a pair that includes the start (0, 1 or 2); under any of
// modes 3 to 5 the start is recomputed and the value just given is lost. With center 500 and span
// 200, setting start to 100 in mode 3 leaves start at 400.
void CEmulatedInstrument::SetStartFrequency(double hertz, int16_t editMode,
                                            int32_t /*driverFlag*/) {
    m_settings.startFrequency = hertz;
    CoupleSweepFrequencies(editMode);
}

// Modes 0, 4 and 5 keep the stop just stored; modes 1, 2 and 3 overwrite it from the other values.
void CEmulatedInstrument::SetStopFrequency(double hertz, int16_t editMode, int32_t /*driverFlag*/) {
    m_settings.stopFrequency = hertz;
    CoupleSweepFrequencies(editMode);
}

// Modes 1, 3 and 4 keep the center just stored; modes 0, 2 and 5 overwrite it.
void CEmulatedInstrument::SetCenterFrequency(double hertz, int16_t editMode,
                                             int32_t /*driverFlag*/) {
    m_settings.centerFrequency = hertz;
    CoupleSweepFrequencies(editMode);
}

// Modes 2, 3 and 5 keep the span just stored; modes 0, 1 and 4 overwrite it.
void CEmulatedInstrument::SetSpanFrequency(double hertz, int16_t editMode, int32_t /*driverFlag*/) {
    m_settings.spanFrequency = hertz;
    CoupleSweepFrequencies(editMode);
}

// Two of the four values fix the other two, through span = stop - start and center = the midpoint.
// The edit mode says which pair is kept. The locals are references, so each assignment changes
// m_settings directly and later lines see the new value.
void CEmulatedInstrument::CoupleSweepFrequencies(int16_t editMode) {
    // No clamping and no ordering check: a stop below the start gives a negative span, as the
    // operator asked for it.
    double& start = m_settings.startFrequency;
    double& stop = m_settings.stopFrequency;
    double& center = m_settings.centerFrequency;
    double& span = m_settings.spanFrequency;
    switch (editMode) {
    // Start 100 and stop 300 give center 200 and span 200. Start 300 and stop 100 give the same
    // center but span -200.
    case 0: // start and stop kept
        center = (start + stop) * 0.5;
        span = stop - start;
        break;
    // The stop lies as far above the center as the start lies below it: start 100 and center 200
    // give stop 300. The span is taken from the new stop, so it must be computed second.
    case 1: // start and center kept
        stop = (center - start) * 2 + start;
        span = stop - start;
        break;
    case 2: // start and span kept
        stop = start + span;
        center = span * 0.5 + start;
        break;
    // Half the span goes to each side: center 200 and span 200 give start 100 and stop 300.
    case 3: // center and span kept
        start = center - span * 0.5;
        stop = span * 0.5 + center;
        break;
    // Center 200 and stop 300 give a half span of 100, hence start 100 and span 200.
    case 4: // center and stop kept
        start = stop - (stop - center) * 2;
        span = (stop - center) * 2;
        break;
    case 5: // stop and span kept
        start = stop - span;
        center = stop - span * 0.5;
        break;
    // An unknown mode recomputes nothing: the value just set stays, and the other three may no
    // longer agree with it.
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

// The maximum comes first in all four limit getters. Both parameters are double references, so
// swapped arguments would still compile.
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

// The minimum of 0 is what is reported, not a bound on the stored span, which the coupling can
// make negative.
void CEmulatedInstrument::GetSpanFrequencyLimit(double& maximum, double& minimum) {
    maximum = kSweepFrequencyMax;
    minimum = kSweepFrequencyMin;
}
