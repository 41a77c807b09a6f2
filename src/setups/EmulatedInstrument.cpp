/*
 * Keeps the state of an instrument that has no hardware behind it. Most setters and getters pass
 * through Store and Load, which find the field in settings_ by the operation's table row; a few
 * impedance, attenuation and filter calls name their field directly. Setting one of the four sweep
 * frequencies stores it first and then recomputes two of the four from the edit mode. SCPI lines
 * go to scpi_ together with this object, so *RST comes back into Reset, and refused lines wait in
 * the queue of scpi_ until QueryError takes them. The limit queries answer constants that the
 * setters do not consult.
 */
#include "setups/EmulatedInstrument.h"

#include "instrument/ErrorReport.h"
#include "instrument/InstrumentError.h"
#include "instrument/SettingCodes.h"

namespace {

// Fixed ranges of the emulated module; they follow no setting.
constexpr double kAmplitudeMax = 5.12;
// The limits are answers for callers that ask; nothing in this class compares a stored value with
// them.
constexpr double kAmplitudeMin = -5.12;
constexpr double kFrequencyMax = 60000000;
constexpr double kFrequencyMin = 0.000001;
// Shared by the start, stop, center and span limits. It is lower than kFrequencyMax: 10.7 MHz for
// a sweep against 60 MHz for the plain frequency.
constexpr double kSweepFrequencyMax = 10700000;
constexpr double kSweepFrequencyMin = 0;
constexpr double kSweepTimeMax = 1000000;
constexpr double kSweepTimeMin = 0;
constexpr double kOffsetMax = 5;
constexpr double kOffsetMin = -5;

} // namespace

CEmulatedInstrument::~CEmulatedInstrument() = default;

// Replaces the whole structure, so a field added to operations::Stored is reset too, to its own
// default. The SCPI error queue and lastStatus_ are not part of it and survive a reset.
void CEmulatedInstrument::Reset() {
    settings_ = operations::Stored{};
}

// Takes one error for each call, oldest first, so a caller drains the queue by repeating the call
// until the base class answers.
const char* CEmulatedInstrument::QueryError(int32_t& code) {
    std::string text;
    if (scpi_.TakeError(code, text)) {
        // The text is a local that ends with this call, so the returned pointer has to come from
        // SetResultText and not from the string itself.
        return SetResultText(text);
    }
    // Reached with code still untouched, since TakeError writes nothing when its queue is empty.
    return CInstrument::QueryError(code);
}

// The reply is emptied by Execute before anything else, so it holds no text from an earlier line
// even when this one is refused.
void CEmulatedInstrument::SendScpi(const char* line, std::string& reply) {
    // Cleared first, so that a line that succeeds does not leave the status of an earlier refusal
    // behind.
    lastStatus_ = 0;
    // A null line is replaced by an empty one because a string_view cannot be built from a null
    // pointer.
    if (!scpi_.Execute(*this, line != nullptr ? line : "", reply)) {
        // Set before the throw, so that the handler already finds the status. The code and text of
        // the refusal stay queued for QueryError.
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

// Run commands do nothing here, so there is no activity to report and no state is consulted.
void CEmulatedInstrument::GetOperationCondition(int16_t& running) {
    running = 0;
}

// Like the other setters, it ignores the driver flag and stores the index without checking that it
// names a known choice.
void CEmulatedInstrument::SetFunction(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetFunction, index);
}

// The value set is read back only as long as the rows of the set and get operations name the same
// field; the table decides that, not this class.
void CEmulatedInstrument::GetFunction(int16_t& index) {
    Load(operations::Op::kGetFunction, index);
}

void CEmulatedInstrument::SetFrequencyMode(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetFrequencyMode, index);
}

void CEmulatedInstrument::GetFrequencyMode(int16_t& index) {
    Load(operations::Op::kGetFrequencyMode, index);
}

// No range check: 100000000 is stored and kept although GetFrequencyMax answers 60000000.
void CEmulatedInstrument::SetFrequency(double hertz, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetFrequency, hertz);
}

void CEmulatedInstrument::GetFrequency(double& hertz) {
    Load(operations::Op::kGetFrequency, hertz);
}

// This class overrides no matching getter; the field that receives the value is the one its table
// row names.
void CEmulatedInstrument::SetCwFrequency(double hertz, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetCwFrequency, hertz);
}

void CEmulatedInstrument::SetOutputState(int16_t state, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetOutputState, state);
}

void CEmulatedInstrument::GetOutputState(int16_t& state) {
    Load(operations::Op::kGetOutputState, state);
}

void CEmulatedInstrument::SetOutputAmplitudeMode(int16_t mode, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetOutputAmplitudeMode, mode);
}

void CEmulatedInstrument::GetOutputAmplitudeMode(int16_t& mode) {
    Load(operations::Op::kGetOutputAmplitudeMode, mode);
}

void CEmulatedInstrument::SetRampPolarity(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetRampPolarity, index);
}

void CEmulatedInstrument::GetRampPolarity(int16_t& index) {
    Load(operations::Op::kGetRampPolarity, index);
}

// Changes the index alone. A deviation already stored keeps its number and is not converted to the
// new units.
void CEmulatedInstrument::SetPmUnits(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetPmUnits, index);
}

void CEmulatedInstrument::GetPmUnits(int16_t& index) {
    Load(operations::Op::kGetPmUnits, index);
}

void CEmulatedInstrument::SetPmDeviation(double deviation, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetPmDeviation, deviation);
}

void CEmulatedInstrument::GetPmDeviation(double& deviation) {
    Load(operations::Op::kGetPmDeviation, deviation);
}

void CEmulatedInstrument::SetPmState(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetPmState, index);
}

void CEmulatedInstrument::GetPmState(int16_t& index) {
    Load(operations::Op::kGetPmState, index);
}

void CEmulatedInstrument::SetPmSource(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetPmSource, index);
}

void CEmulatedInstrument::GetPmSource(int16_t& index) {
    Load(operations::Op::kGetPmSource, index);
}

void CEmulatedInstrument::SetSweepSpacing(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetSweepSpacing, index);
}

void CEmulatedInstrument::GetSweepSpacing(int16_t& index) {
    Load(operations::Op::kGetSweepSpacing, index);
}

// A value of 7.5 is kept as 7.5 although GetAmplitudeMax answers 5.12.
void CEmulatedInstrument::SetAmplitude(double amplitude, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetAmplitude, amplitude);
}

void CEmulatedInstrument::GetAmplitude(double& amplitude) {
    Load(operations::Op::kGetAmplitude, amplitude);
}

void CEmulatedInstrument::SetOffset(double volts, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetOffset, volts);
}

void CEmulatedInstrument::GetOffset(double& volts) {
    Load(operations::Op::kGetOffset, volts);
}

void CEmulatedInstrument::SetOutput2Offset(double volts, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetOutput2Offset, volts);
}

void CEmulatedInstrument::GetOutput2Offset(double& volts) {
    Load(operations::Op::kGetOutput2Offset, volts);
}

// Writes a single index, so stored amplitudes and offsets keep their numbers when the units
// change.
void CEmulatedInstrument::SetVoltageUnits(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetVoltageUnits, index);
}

void CEmulatedInstrument::GetVoltageUnits(int16_t& index) {
    Load(operations::Op::kGetVoltageUnits, index);
}

// May differ from the last value passed to SetStartFrequency, because setting another sweep
// frequency can recompute the start.
void CEmulatedInstrument::GetStartFrequency(double& hertz) {
    Load(operations::Op::kGetStartFrequency, hertz);
}

void CEmulatedInstrument::GetStopFrequency(double& hertz) {
    Load(operations::Op::kGetStopFrequency, hertz);
}

void CEmulatedInstrument::GetCenterFrequency(double& hertz) {
    Load(operations::Op::kGetCenterFrequency, hertz);
}

void CEmulatedInstrument::GetSpanFrequency(double& hertz) {
    Load(operations::Op::kGetSpanFrequency, hertz);
}

// Remembered only; the limit queries below answer the same constants whatever range is set.
void CEmulatedInstrument::SetFrequencyRange(int16_t range, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetFrequencyRange, range);
}

void CEmulatedInstrument::GetFrequencyRange(int16_t& range) {
    Load(operations::Op::kGetFrequencyRange, range);
}

void CEmulatedInstrument::SetSweepTime(double seconds, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetSweepTime, seconds);
}

void CEmulatedInstrument::GetSweepTime(double& seconds) {
    Load(operations::Op::kGetSweepTime, seconds);
}

void CEmulatedInstrument::SetSweepDirection(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetSweepDirection, index);
}

void CEmulatedInstrument::GetSweepDirection(int16_t& index) {
    Load(operations::Op::kGetSweepDirection, index);
}

void CEmulatedInstrument::SetReferenceSource(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetReferenceSource, index);
}

void CEmulatedInstrument::GetReferenceSource(int16_t& index) {
    Load(operations::Op::kGetReferenceSource, index);
}

void CEmulatedInstrument::SetExternalReferenceFrequency(double hertz, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetExternalReferenceFrequency, hertz);
}

void CEmulatedInstrument::GetExternalReferenceFrequency(double& hertz) {
    Load(operations::Op::kGetExternalReferenceFrequency, hertz);
}

void CEmulatedInstrument::SetAmState(int16_t state, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetAmState, state);
}

void CEmulatedInstrument::GetAmState(int16_t& state) {
    Load(operations::Op::kGetAmState, state);
}

// Has a table operation of its own, separate from that of SetPmState.
void CEmulatedInstrument::SetPmEnable(int16_t enable, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetPmEnable, enable);
}

void CEmulatedInstrument::GetPmEnable(int16_t& enable) {
    Load(operations::Op::kGetPmEnable, enable);
}

void CEmulatedInstrument::SetOutputImpedance(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetOutputImpedance, index);
}

void CEmulatedInstrument::GetOutputImpedance(int16_t& index) {
    Load(operations::Op::kGetOutputImpedance, index);
}

void CEmulatedInstrument::SetOutputLoad(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetOutputLoad, index);
}

void CEmulatedInstrument::GetOutputLoad(int16_t& index) {
    Load(operations::Op::kGetOutputLoad, index);
}

void CEmulatedInstrument::SetFskSource(int16_t index, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetFskSource, index);
}

void CEmulatedInstrument::GetFskSource(int16_t& index) {
    Load(operations::Op::kGetFskSource, index);
}

// From here to the output 2 attenuation the field is named directly instead of through a table
// row, so each setter and its getter must be changed together.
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

// Goes through the table again and takes decibels, whereas the output 2 attenuation above takes an
// index.
void CEmulatedInstrument::SetInput1Attenuation(int16_t decibels, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetInput1Attenuation, decibels);
}

void CEmulatedInstrument::GetInput1Attenuation(int16_t& decibels) {
    Load(operations::Op::kGetInput1Attenuation, decibels);
}

void CEmulatedInstrument::SetInput2Attenuation(int16_t decibels, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetInput2Attenuation, decibels);
}

void CEmulatedInstrument::GetInput2Attenuation(int16_t& decibels) {
    Load(operations::Op::kGetInput2Attenuation, decibels);
}

void CEmulatedInstrument::SetOutput2State(int16_t state, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetOutput2State, state);
}

void CEmulatedInstrument::GetOutput2State(int16_t& state) {
    Load(operations::Op::kGetOutput2State, state);
}

// The edit mode should name a pair that includes the start. With kCenterSpan, for example, the
// start just stored is at once overwritten by center - span / 2.
void CEmulatedInstrument::SetStartFrequency(double hertz, int16_t editMode,
                                            int32_t /*driverFlag*/) {
    // Stored before the coupling, which reads its inputs from settings_ and would otherwise work
    // with the old start.
    Store(operations::Op::kSetStartFrequency, hertz);
    CoupleSweepFrequencies(editMode);
}

void CEmulatedInstrument::SetStopFrequency(double hertz, int16_t editMode, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetStopFrequency, hertz);
    CoupleSweepFrequencies(editMode);
}

void CEmulatedInstrument::SetCenterFrequency(double hertz, int16_t editMode,
                                             int32_t /*driverFlag*/) {
    Store(operations::Op::kSetCenterFrequency, hertz);
    CoupleSweepFrequencies(editMode);
}

void CEmulatedInstrument::SetSpanFrequency(double hertz, int16_t editMode, int32_t /*driverFlag*/) {
    Store(operations::Op::kSetSpanFrequency, hertz);
    CoupleSweepFrequencies(editMode);
}

// The row holds a pointer to a member of Stored, and the member accesses bind tighter than .*, so
// the pointer is looked up first and then applied to settings_. The operation must have a row that
// names a double field; this is not checked.
void CEmulatedInstrument::Store(operations::Op op, double value) {
    settings_.*operations::Row(op).stored.real = value;
}

// An int16_t argument selects this overload because widening it to int is a promotion, which is
// preferred to a conversion to double. The cast back loses nothing for the setters here, as they
// all pass an int16_t.
void CEmulatedInstrument::Store(operations::Op op, int32_t value) {
    settings_.*operations::Row(op).stored.index = static_cast<int16_t>(value);
}

// The type of the out-parameter picks the overload: a double reads the row's real field, an
// int16_t its index field. Using the wrong type for an operation would follow the wrong member
// pointer.
void CEmulatedInstrument::Load(operations::Op op, double& value) const {
    value = settings_.*operations::Row(op).stored.real;
}

void CEmulatedInstrument::Load(operations::Op op, int16_t& value) const {
    value = settings_.*operations::Row(op).stored.index;
}

void CEmulatedInstrument::CoupleSweepFrequencies(int16_t editMode) {
    // No clamping and no ordering check: a stop below the start gives a negative span, as the
    // operator asked for it.
    double& start = settings_.startFrequency;
    // References into settings_, so each assignment below takes effect at once and later lines in
    // the same case see the new value.
    double& stop = settings_.stopFrequency;
    double& center = settings_.centerFrequency;
    double& span = settings_.spanFrequency;
    switch (editMode) {
    case FrequencyEditModeCode::kStartStop: // start and stop kept
        // Start 1000 and stop 3000 give center 2000 and span 2000. With the two swapped the center
        // is the same and the span is -2000.
        center = (start + stop) * 0.5;
        span = stop - start;
        break;
    case FrequencyEditModeCode::kStartCenter: // start and center kept
        // Must come before the span, which is taken from the new stop. Start 1000 and center 1500
        // give stop 2000, then span 1000.
        stop = (center - start) * 2 + start;
        span = stop - start;
        break;
    case FrequencyEditModeCode::kStartSpan: // start and span kept
        // Start 1000 and span 500 give stop 1500 and center 1250.
        stop = start + span;
        center = span * 0.5 + start;
        break;
    case FrequencyEditModeCode::kCenterSpan: // center and span kept
        // Center 2000 and span 1000 give start 1500 and stop 2500. A span wider than twice the
        // center gives a negative start: center 100 and span 1000 store -400.
        start = center - span * 0.5;
        stop = span * 0.5 + center;
        break;
    case FrequencyEditModeCode::kCenterStop: // center and stop kept
        // Center 2000 and stop 2600 are 600 apart, so the start becomes 1400 and the span 1200.
        start = stop - (stop - center) * 2;
        span = (stop - center) * 2;
        break;
    case FrequencyEditModeCode::kStopSpan: // stop and span kept
        // Stop 5000 and span 2000 give start 3000 and center 4000.
        start = stop - span;
        center = stop - span * 0.5;
        break;
    // An unknown mode recomputes nothing; only the frequency stored by the caller has changed, and
    // the other three may no longer agree with it.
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

// The maximum comes first and the minimum second. Both are double references, so swapped arguments
// would compile unnoticed.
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

// Answers a minimum of 0, although the coupling can leave a negative span in the settings.
void CEmulatedInstrument::GetSpanFrequencyLimit(double& maximum, double& minimum) {
    maximum = kSweepFrequencyMax;
    minimum = kSweepFrequencyMin;
}
