/*
 * Wraps another instrument object, passes calls on to it and writes the matching SCPI traffic into
 * an I/O trace. The trace lines are rebuilt from the arguments and results of the calls, not
 * captured from the bus. Setters record first and forward second, so a command stays in the trace
 * even if the inner call throws. Typed queries forward first, because their answer is needed for
 * the entry; one that throws leaves no entry. Text comes from the operation table through Record
 * and Answer, or is composed in place where one call stands for several messages or has no table
 * row here.
 */
#include "instrument/TracedInstrument.h"

#include "instrument/IoTrace.h"
#include "instrument/OperationTable.h"
#include "instrument/ScpiHeaders.h"
#include "instrument/ScpiLine.h"
#include "instrument/TokenTables.h"
#include "platform/numbers/RealText.h"

#include <charconv>
#include <iterator>
#include <string_view>

namespace {

using operations::Message;
using operations::Op;

// Gives the trace a string even when the index has no token. SendToken returns nullptr outside the
// table, and building a std::string from nullptr is undefined behaviour, so that case becomes
// empty text. With the input impedance tokens, index 2 gives 1E6 and index 3 gives an empty
// string.
std::string TokenOf(tokens::TokenList tokens, int16_t index) {
    const char* token = tokens::SendToken(tokens, index);
    return token != nullptr ? token : "";
}

} // namespace

// The inner instrument must not be null, since it is dereferenced at once for its session and live
// flag. The base class is initialised before any member, so both reads happen while the parameter
// still owns the object; only then does the move into inner_ empty it.
CTracedInstrument::CTracedInstrument(std::unique_ptr<CInstrument> inner, CIoTrace& trace)
    : CInstrument(inner->GetSession(), inner->GetLiveFlag()), inner_(std::move(inner)),
      trace_(trace) {}

CTracedInstrument::~CTracedInstrument() = default;

// All outgoing entries pass through here, so direction and clock are set in one place. The clock
// is read at the moment of recording: before the inner call for a setter, after it for a typed
// query.
void CTracedInstrument::Write(const std::string& message) {
    trace_.Record(TraceDirection::kWrite, message, TraceClock(), 0.0, 0);
}

// Builds a command entry from the operation's table row: the header comes from the row and the
// argument text from the row and the value together. Value is deduced from the caller, so an
// int16_t index, an int32_t count, a double and a string_view each reach ArgumentText with their
// own type. Commands without an argument pass an empty string_view. It only records; the caller
// must still forward the call.
template <class Value>
void CTracedInstrument::Record(Op op, Value value) {
    const operations::Operation& row = operations::Row(op);
    Write(Message(row.header, operations::ArgumentText(row, value)));
}

// The counterpart of Record for queries. Call it after the inner query has filled in the value,
// because the reply text is derived from that value; calling it earlier would trace whatever the
// caller's variable held before.
template <class Value>
void CTracedInstrument::Answer(Op op, Value value) {
    const operations::Operation& row = operations::Row(op);
    Exchange(row.header, operations::ReplyText(row, value));
}

// Records a query and its answer as two entries, the write always ahead of the read. Both are
// stamped after the inner call has returned, so the gap between them does not measure how long the
// instrument took to reply.
void CTracedInstrument::Exchange(const std::string& query, const std::string& answer) {
    Write(Message(query, ""));
    trace_.Record(TraceDirection::kRead, answer, TraceClock(), 0.0, 0);
}

// The answer is put together as the number, a comma and the text in double quotes: code -113 with
// the text Undefined header becomes -113,"Undefined header". A null text is traced as an empty
// pair of quotes, while the caller still receives the null pointer itself.
const char* CTracedInstrument::QueryError(int32_t& code) {
    const char* text = inner_->QueryError(code);
    Exchange("SYST:ERR?", std::to_string(code) + ",\"" + (text != nullptr ? text : "") + "\"");
    return text;
}

// Adds nothing to the trace, and neither do the error message, the revision getters, the action
// and link state calls or the session change below. Code that compares the trace with the calls
// made must expect these to be absent.
int32_t CTracedInstrument::GetLastStatus() const {
    return inner_->GetLastStatus();
}

const char* CTracedInstrument::GetErrorMessage(int32_t status) {
    return inner_->GetErrorMessage(status);
}

// Only the numeric result goes into the trace; the text is handed back to the caller without being
// recorded.
const char* CTracedInstrument::SelfTest(int32_t& result) {
    const char* text = inner_->SelfTest(result);
    Exchange("*TST?", std::to_string(result));
    return text;
}

int32_t CTracedInstrument::QueryOptions() {
    const int32_t option = inner_->QueryOptions();
    Exchange(scpi::kQueryOptions, std::to_string(option));
    return option;
}

// The null check guards the conversion to std::string only. The returned pointer is the inner
// instrument's own, so its lifetime is decided there and not by this wrapper.
const char* CTracedInstrument::QueryIdentity() {
    const char* text = inner_->QueryIdentity();
    Exchange(scpi::kQueryIdentity, text != nullptr ? text : "");
    return text;
}

const char* CTracedInstrument::GetDriverRevision() {
    return inner_->GetDriverRevision();
}

const char* CTracedInstrument::GetFirmwareRevision() {
    return inner_->GetFirmwareRevision();
}

// Forwarded without any state being kept here. Together with LinkLost and TakeFailureReport it
// leaves failure tracking to the inner instrument, so there is no second copy that could disagree
// with it.
void CTracedInstrument::BeginAction() {
    inner_->BeginAction();
}

bool CTracedInstrument::LinkLost() const {
    return inner_->LinkLost();
}

bool CTracedInstrument::TakeFailureReport(int32_t status) {
    return inner_->TakeFailureReport(status);
}

void CTracedInstrument::ReattachSession(uint32_t session) {
    inner_->ReattachSession(session);
}

// Traces a free-form line. The write entry is made before the line is sent, so unlike the typed
// queries a query typed here is already in the trace while its reply is awaited, and it stays
// there if the inner call throws.
void CTracedInstrument::SendScpi(const char* line, std::string& reply) {
    // A null line becomes empty text, as a string_view cannot be built from a null pointer. The
    // view points into the caller's characters and is used again after the send, so line must stay
    // valid and unchanged throughout the call. Only the trace gets the trimmed text; the inner
    // instrument gets the original pointer.
    const std::string_view sent = scpi_line::Trimmed(line != nullptr ? line : "");
    Write(std::string(sent));
    inner_->SendScpi(line, reply);
    // The header alone decides whether a reply is recorded: FREQ? MAX counts as a query, FREQ 5000
    // does not. For a command, whatever reply holds after the call is left out of the trace.
    if (scpi_line::IsQuery(sent)) {
        trace_.Record(TraceDirection::kRead, reply, TraceClock(), 0.0, 0);
    }
}

void CTracedInstrument::Reset() {
    Write("*RST");
    inner_->Reset();
}

// The empty string_view stands for a command that takes no argument. The same form is used for the
// infinite counts, the two deletions and Abort.
void CTracedInstrument::ClearStatus() {
    Record(Op::kClearStatus, std::string_view());
    inner_->ClearStatus();
}

// The result is an output parameter, so the inner call has to come first; the traced answer is the
// plain decimal form of the int16_t.
void CTracedInstrument::QueryOperationComplete(int16_t& complete) {
    inner_->QueryOperationComplete(complete);
    Exchange("*OPC?", std::to_string(complete));
}

void CTracedInstrument::ReadStatusByte(int16_t& statusByte) {
    inner_->ReadStatusByte(statusByte);
    Exchange("*STB?", std::to_string(statusByte));
}

void CTracedInstrument::SetArmCountInfinite() {
    Record(Op::kSetArmCountInfinite, std::string_view());
    inner_->SetArmCountInfinite();
}

void CTracedInstrument::SetSweepCountInfinite() {
    Record(Op::kSetSweepCountInfinite, std::string_view());
    inner_->SetSweepCountInfinite();
}

// The driver flag is passed on but never traced, here and in the other setters that take one. Two
// calls that differ only in that flag therefore leave the same text in the trace.
void CTracedInstrument::SetSweepTriggerSource(int16_t index, int32_t driverFlag) {
    Record(Op::kSetSweepTriggerSource, index);
    inner_->SetSweepTriggerSource(index, driverFlag);
}

void CTracedInstrument::SetSweepTriggerTimer(double seconds, int32_t driverFlag) {
    Record(Op::kSetSweepTriggerTimer, seconds);
    inner_->SetSweepTriggerTimer(seconds, driverFlag);
}

void CTracedInstrument::SetFunction(int16_t index, int32_t driverFlag) {
    Record(Op::kSetFunction, index);
    inner_->SetFunction(index, driverFlag);
}

void CTracedInstrument::GetFunction(int16_t& index) {
    inner_->GetFunction(index);
    Answer(Op::kGetFunction, index);
}

// A null name is traced as empty text, since string_view would otherwise measure the length of a
// null pointer. The inner instrument still receives the null itself, so the substitution affects
// the trace only. The other setters that take a name or a list work the same way.
void CTracedInstrument::SetUserFunction(const char* waveformName, int32_t driverFlag) {
    Record(Op::kSetUserFunction, std::string_view(waveformName != nullptr ? waveformName : ""));
    inner_->SetUserFunction(waveformName, driverFlag);
}

void CTracedInstrument::SetFrequencyMode(int16_t index, int32_t driverFlag) {
    Record(Op::kSetFrequencyMode, index);
    inner_->SetFrequencyMode(index, driverFlag);
}

void CTracedInstrument::GetFrequencyMode(int16_t& index) {
    inner_->GetFrequencyMode(index);
    Answer(Op::kGetFrequencyMode, index);
}

void CTracedInstrument::SetFrequency(double hertz, int32_t driverFlag) {
    Record(Op::kSetFrequency, hertz);
    inner_->SetFrequency(hertz, driverFlag);
}

void CTracedInstrument::GetFrequency(double& hertz) {
    inner_->GetFrequency(hertz);
    Answer(Op::kGetFrequency, hertz);
}

void CTracedInstrument::SetCwFrequency(double hertz, int32_t driverFlag) {
    Record(Op::kSetCwFrequency, hertz);
    inner_->SetCwFrequency(hertz, driverFlag);
}

void CTracedInstrument::SelectSequence(const char* sequenceName, int32_t driverFlag) {
    Record(Op::kSelectSequence, std::string_view(sequenceName != nullptr ? sequenceName : ""));
    inner_->SelectSequence(sequenceName, driverFlag);
}

// The command carries no name. Which sequence it concerns can be read only from an earlier
// selection, so the order of trace entries matters when a session is followed from the trace.
void CTracedInstrument::DeleteSelectedSequence() {
    Record(Op::kDeleteSelectedSequence, std::string_view());
    inner_->DeleteSelectedSequence();
}

void CTracedInstrument::DefineSequence(int16_t entries, int32_t driverFlag) {
    Record(Op::kDefineSequence, entries);
    inner_->DefineSequence(entries, driverFlag);
}

void CTracedInstrument::SelectSegment(const char* segmentName, int32_t driverFlag) {
    Record(Op::kSelectSegment, std::string_view(segmentName != nullptr ? segmentName : ""));
    inner_->SelectSegment(segmentName, driverFlag);
}

// The buffer is read back as a C string, so it must not be null and must hold a terminating zero
// once the inner call returns. No size is passed along: the caller has to provide enough room for
// whatever the inner instrument writes.
void CTracedInstrument::GetSegmentCatalog(char* buffer) {
    inner_->GetSegmentCatalog(buffer);
    Answer(Op::kGetSegmentCatalog, std::string_view(buffer));
}

void CTracedInstrument::GetSequenceCatalog(char* buffer) {
    inner_->GetSequenceCatalog(buffer);
    Answer(Op::kGetSequenceCatalog, std::string_view(buffer));
}

void CTracedInstrument::SetSequenceDwellCounts(const char* list, int32_t driverFlag) {
    Record(Op::kSetSequenceDwellCounts, std::string_view(list != nullptr ? list : ""));
    inner_->SetSequenceDwellCounts(list, driverFlag);
}

void CTracedInstrument::SetSequenceSegments(const char* list, int32_t driverFlag) {
    Record(Op::kSetSequenceSegments, std::string_view(list != nullptr ? list : ""));
    inner_->SetSequenceSegments(list, driverFlag);
}

// The point count is an int32_t, unlike the int16_t entry count of DefineSequence, and goes to
// Record unnarrowed, so counts above 32767 keep their value in the trace.
void CTracedInstrument::DefineSegment(int32_t points, int32_t driverFlag) {
    Record(Op::kDefineSegment, points);
    inner_->DefineSegment(points, driverFlag);
}

void CTracedInstrument::SetFrequencyListPoints(const char* list, int32_t driverFlag) {
    Record(Op::kSetFrequencyListPoints, std::string_view(list != nullptr ? list : ""));
    inner_->SetFrequencyListPoints(list, driverFlag);
}

void CTracedInstrument::SetFrequencyListFormat(const char* format, int32_t driverFlag) {
    Record(Op::kSetFrequencyListFormat, std::string_view(format != nullptr ? format : ""));
    inner_->SetFrequencyListFormat(format, driverFlag);
}

// The list is handed to the trace as it stands. This wrapper neither parses nor shortens it, so a
// long waveform reaches Record at its full length.
void CTracedInstrument::SetSegmentVoltages(const char* list, int32_t driverFlag) {
    Record(Op::kSetSegmentVoltages, std::string_view(list != nullptr ? list : ""));
    inner_->SetSegmentVoltages(list, driverFlag);
}

void CTracedInstrument::DeleteSelectedSegment() {
    Record(Op::kDeleteSelectedSegment, std::string_view());
    inner_->DeleteSelectedSegment();
}

void CTracedInstrument::SetOutputState(int16_t state, int32_t driverFlag) {
    Record(Op::kSetOutputState, state);
    inner_->SetOutputState(state, driverFlag);
}

void CTracedInstrument::GetOutputState(int16_t& state) {
    inner_->GetOutputState(state);
    Answer(Op::kGetOutputState, state);
}

void CTracedInstrument::SetOutputAmplitudeMode(int16_t mode, int32_t driverFlag) {
    Record(Op::kSetOutputAmplitudeMode, mode);
    inner_->SetOutputAmplitudeMode(mode, driverFlag);
}

void CTracedInstrument::GetOutputAmplitudeMode(int16_t& mode) {
    inner_->GetOutputAmplitudeMode(mode);
    Answer(Op::kGetOutputAmplitudeMode, mode);
}

void CTracedInstrument::SetRampPolarity(int16_t index, int32_t driverFlag) {
    Record(Op::kSetRampPolarity, index);
    inner_->SetRampPolarity(index, driverFlag);
}

void CTracedInstrument::GetRampPolarity(int16_t& index) {
    inner_->GetRampPolarity(index);
    Answer(Op::kGetRampPolarity, index);
}

void CTracedInstrument::SetPmUnits(int16_t index, int32_t driverFlag) {
    Record(Op::kSetPmUnits, index);
    inner_->SetPmUnits(index, driverFlag);
}

void CTracedInstrument::GetPmUnits(int16_t& index) {
    inner_->GetPmUnits(index);
    Answer(Op::kGetPmUnits, index);
}

// The number is recorded without its unit and without conversion. Whether 90 means degrees or
// radians depends on the PM units setting, which is a separate command with its own trace entry.
void CTracedInstrument::SetPmDeviation(double deviation, int32_t driverFlag) {
    Record(Op::kSetPmDeviation, deviation);
    inner_->SetPmDeviation(deviation, driverFlag);
}

void CTracedInstrument::GetPmDeviation(double& deviation) {
    inner_->GetPmDeviation(deviation);
    Answer(Op::kGetPmDeviation, deviation);
}

// The PM state and the PM enable further down are separate operations with their own table rows.
// Swapping the two would still compile, as both take an int16_t, but would trace and send a
// different setting.
void CTracedInstrument::SetPmState(int16_t index, int32_t driverFlag) {
    Record(Op::kSetPmState, index);
    inner_->SetPmState(index, driverFlag);
}

void CTracedInstrument::GetPmState(int16_t& index) {
    inner_->GetPmState(index);
    Answer(Op::kGetPmState, index);
}

void CTracedInstrument::SetPmSource(int16_t index, int32_t driverFlag) {
    Record(Op::kSetPmSource, index);
    inner_->SetPmSource(index, driverFlag);
}

void CTracedInstrument::GetPmSource(int16_t& index) {
    inner_->GetPmSource(index);
    Answer(Op::kGetPmSource, index);
}

void CTracedInstrument::SetSweepSpacing(int16_t index, int32_t driverFlag) {
    Record(Op::kSetSweepSpacing, index);
    inner_->SetSweepSpacing(index, driverFlag);
}

void CTracedInstrument::GetSweepSpacing(int16_t& index) {
    inner_->GetSweepSpacing(index);
    Answer(Op::kGetSweepSpacing, index);
}

// As with the PM deviation, the unit is not part of the entry. The same number can mean volts peak
// to peak or dBm, depending on the voltage units in force.
void CTracedInstrument::SetAmplitude(double amplitude, int32_t driverFlag) {
    Record(Op::kSetAmplitude, amplitude);
    inner_->SetAmplitude(amplitude, driverFlag);
}

void CTracedInstrument::GetAmplitude(double& amplitude) {
    inner_->GetAmplitude(amplitude);
    Answer(Op::kGetAmplitude, amplitude);
}

void CTracedInstrument::SetOffset(double volts, int32_t driverFlag) {
    Record(Op::kSetOffset, volts);
    inner_->SetOffset(volts, driverFlag);
}

void CTracedInstrument::GetOffset(double& volts) {
    inner_->GetOffset(volts);
    Answer(Op::kGetOffset, volts);
}

void CTracedInstrument::SetOutput2Offset(double volts, int32_t driverFlag) {
    Record(Op::kSetOutput2Offset, volts);
    inner_->SetOutput2Offset(volts, driverFlag);
}

void CTracedInstrument::GetOutput2Offset(double& volts) {
    inner_->GetOutput2Offset(volts);
    Answer(Op::kGetOutput2Offset, volts);
}

void CTracedInstrument::SetVoltageUnits(int16_t index, int32_t driverFlag) {
    Record(Op::kSetVoltageUnits, index);
    inner_->SetVoltageUnits(index, driverFlag);
}

void CTracedInstrument::GetVoltageUnits(int16_t& index) {
    inner_->GetVoltageUnits(index);
    Answer(Op::kGetVoltageUnits, index);
}

// The edit mode is forwarded but does not appear in the trace, which shows only the frequency. The
// stop, center and span setters treat it the same way, so the pair of values being edited has to
// be inferred from the commands themselves.
void CTracedInstrument::SetStartFrequency(double hertz, int16_t editMode, int32_t driverFlag) {
    Record(Op::kSetStartFrequency, hertz);
    inner_->SetStartFrequency(hertz, editMode, driverFlag);
}

void CTracedInstrument::GetStartFrequency(double& hertz) {
    inner_->GetStartFrequency(hertz);
    Answer(Op::kGetStartFrequency, hertz);
}

void CTracedInstrument::SetStopFrequency(double hertz, int16_t editMode, int32_t driverFlag) {
    Record(Op::kSetStopFrequency, hertz);
    inner_->SetStopFrequency(hertz, editMode, driverFlag);
}

void CTracedInstrument::GetStopFrequency(double& hertz) {
    inner_->GetStopFrequency(hertz);
    Answer(Op::kGetStopFrequency, hertz);
}

void CTracedInstrument::SetCenterFrequency(double hertz, int16_t editMode, int32_t driverFlag) {
    Record(Op::kSetCenterFrequency, hertz);
    inner_->SetCenterFrequency(hertz, editMode, driverFlag);
}

void CTracedInstrument::GetCenterFrequency(double& hertz) {
    inner_->GetCenterFrequency(hertz);
    Answer(Op::kGetCenterFrequency, hertz);
}

void CTracedInstrument::SetSpanFrequency(double hertz, int16_t editMode, int32_t driverFlag) {
    Record(Op::kSetSpanFrequency, hertz);
    inner_->SetSpanFrequency(hertz, editMode, driverFlag);
}

void CTracedInstrument::GetSpanFrequency(double& hertz) {
    inner_->GetSpanFrequency(hertz);
    Answer(Op::kGetSpanFrequency, hertz);
}

void CTracedInstrument::SetFrequencyRange(int16_t range, int32_t driverFlag) {
    Record(Op::kSetFrequencyRange, range);
    inner_->SetFrequencyRange(range, driverFlag);
}

void CTracedInstrument::GetFrequencyRange(int16_t& range) {
    inner_->GetFrequencyRange(range);
    Answer(Op::kGetFrequencyRange, range);
}

void CTracedInstrument::SetSweepTime(double seconds, int32_t driverFlag) {
    Record(Op::kSetSweepTime, seconds);
    inner_->SetSweepTime(seconds, driverFlag);
}

void CTracedInstrument::GetSweepTime(double& seconds) {
    inner_->GetSweepTime(seconds);
    Answer(Op::kGetSweepTime, seconds);
}

void CTracedInstrument::SetSweepDirection(int16_t index, int32_t driverFlag) {
    Record(Op::kSetSweepDirection, index);
    inner_->SetSweepDirection(index, driverFlag);
}

void CTracedInstrument::GetSweepDirection(int16_t& index) {
    inner_->GetSweepDirection(index);
    Answer(Op::kGetSweepDirection, index);
}

// The header is written as it is, with no table row and no argument. The entry comes before the
// inner call, so it precedes anything recorded once the generator has been started.
void CTracedInstrument::Initiate() {
    Write(scpi::kInitiate);
    inner_->Initiate();
}

void CTracedInstrument::Abort() {
    Record(Op::kAbort, std::string_view());
    inner_->Abort();
}

void CTracedInstrument::SetReferenceSource(int16_t index, int32_t driverFlag) {
    Record(Op::kSetReferenceSource, index);
    inner_->SetReferenceSource(index, driverFlag);
}

void CTracedInstrument::GetReferenceSource(int16_t& index) {
    inner_->GetReferenceSource(index);
    Answer(Op::kGetReferenceSource, index);
}

void CTracedInstrument::SetExternalReferenceFrequency(double hertz, int32_t driverFlag) {
    Record(Op::kSetExternalReferenceFrequency, hertz);
    inner_->SetExternalReferenceFrequency(hertz, driverFlag);
}

void CTracedInstrument::GetExternalReferenceFrequency(double& hertz) {
    inner_->GetExternalReferenceFrequency(hertz);
    Answer(Op::kGetExternalReferenceFrequency, hertz);
}

void CTracedInstrument::SetAmState(int16_t state, int32_t driverFlag) {
    Record(Op::kSetAmState, state);
    inner_->SetAmState(state, driverFlag);
}

void CTracedInstrument::GetAmState(int16_t& state) {
    inner_->GetAmState(state);
    Answer(Op::kGetAmState, state);
}

void CTracedInstrument::SetPmEnable(int16_t enable, int32_t driverFlag) {
    Record(Op::kSetPmEnable, enable);
    inner_->SetPmEnable(enable, driverFlag);
}

void CTracedInstrument::GetPmEnable(int16_t& enable) {
    inner_->GetPmEnable(enable);
    Answer(Op::kGetPmEnable, enable);
}

void CTracedInstrument::GetAmplitudeMax(double& amplitude) {
    inner_->GetAmplitudeMax(amplitude);
    Answer(Op::kGetAmplitudeMax, amplitude);
}

void CTracedInstrument::GetAmplitudeMin(double& amplitude) {
    inner_->GetAmplitudeMin(amplitude);
    Answer(Op::kGetAmplitudeMin, amplitude);
}

void CTracedInstrument::GetFrequencyMin(double& hertz) {
    inner_->GetFrequencyMin(hertz);
    Answer(Op::kGetFrequencyMin, hertz);
}

void CTracedInstrument::GetFrequencyMax(double& hertz) {
    inner_->GetFrequencyMax(hertz);
    Answer(Op::kGetFrequencyMax, hertz);
}

// One call stands for two queries, so two exchanges are recorded, the maximum before the minimum.
// Both parameters are doubles in that same order, and swapping them would compile while tracing
// each limit under the other's header. The start, center and span limits below follow the same
// pattern.
void CTracedInstrument::GetStopFrequencyLimit(double& maximum, double& minimum) {
    inner_->GetStopFrequencyLimit(maximum, minimum);
    Exchange(scpi::kGetStopFrequencyMax, FormatReal(maximum));
    Exchange(scpi::kGetStopFrequencyMin, FormatReal(minimum));
}

void CTracedInstrument::GetStartFrequencyLimit(double& maximum, double& minimum) {
    inner_->GetStartFrequencyLimit(maximum, minimum);
    Exchange(scpi::kGetStartFrequencyMax, FormatReal(maximum));
    Exchange(scpi::kGetStartFrequencyMin, FormatReal(minimum));
}

void CTracedInstrument::GetCenterFrequencyLimit(double& maximum, double& minimum) {
    inner_->GetCenterFrequencyLimit(maximum, minimum);
    Exchange(scpi::kGetCenterFrequencyMax, FormatReal(maximum));
    Exchange(scpi::kGetCenterFrequencyMin, FormatReal(minimum));
}

void CTracedInstrument::GetSpanFrequencyLimit(double& maximum, double& minimum) {
    inner_->GetSpanFrequencyLimit(maximum, minimum);
    Exchange(scpi::kGetSpanFrequencyMax, FormatReal(maximum));
    Exchange(scpi::kGetSpanFrequencyMin, FormatReal(minimum));
}

void CTracedInstrument::GetSweepTimeMin(double& seconds) {
    inner_->GetSweepTimeMin(seconds);
    Answer(Op::kGetSweepTimeMin, seconds);
}

void CTracedInstrument::GetSweepTimeMax(double& seconds) {
    inner_->GetSweepTimeMax(seconds);
    Answer(Op::kGetSweepTimeMax, seconds);
}

void CTracedInstrument::GetOffsetMin(double& volts) {
    inner_->GetOffsetMin(volts);
    Answer(Op::kGetOffsetMin, volts);
}

void CTracedInstrument::GetOffsetMax(double& volts) {
    inner_->GetOffsetMax(volts);
    Answer(Op::kGetOffsetMax, volts);
}

void CTracedInstrument::SetOutputImpedance(int16_t index, int32_t driverFlag) {
    Record(Op::kSetOutputImpedance, index);
    inner_->SetOutputImpedance(index, driverFlag);
}

void CTracedInstrument::GetOutputImpedance(int16_t& index) {
    inner_->GetOutputImpedance(index);
    Answer(Op::kGetOutputImpedance, index);
}

void CTracedInstrument::SetOutputLoad(int16_t index, int32_t driverFlag) {
    Record(Op::kSetOutputLoad, index);
    inner_->SetOutputLoad(index, driverFlag);
}

void CTracedInstrument::GetOutputLoad(int16_t& index) {
    inner_->GetOutputLoad(index);
    Answer(Op::kGetOutputLoad, index);
}

// Index 0 is the external input and 1 to 8 are the TTL trigger lines, so the index is one higher
// than the line number: index 3 means TTLT2.
void CTracedInstrument::SetFskSource(int16_t index, int32_t driverFlag) {
    Record(Op::kSetFskSource, index);
    inner_->SetFskSource(index, driverFlag);
}

void CTracedInstrument::GetFskSource(int16_t& index) {
    inner_->GetFskSource(index);
    Answer(Op::kGetFskSource, index);
}

// Both frequencies travel in a single command, so they form one argument: 1000 and 2000 are traced
// as 1000,2000. FormatReal ignores the user's locale, so a decimal comma can never be confused
// with the separator.
void CTracedInstrument::SetFskFrequencies(double hertz1, double hertz2, int32_t driverFlag) {
    Write(Message(scpi::kSetFskFrequencies, FormatRealPair(hertz1, hertz2)));
    inner_->SetFskFrequencies(hertz1, hertz2, driverFlag);
}

void CTracedInstrument::GetFskFrequencies(double& hertz1, double& hertz2) {
    inner_->GetFskFrequencies(hertz1, hertz2);
    Exchange(scpi::kGetFskFrequencies, FormatRealPair(hertz1, hertz2));
}

// One index can stand for two commands, the corner frequency and then the state. Index 1 is traced
// as MIN followed by state 1, index 2 as MAX followed by state 1, and index 0 as state 0 alone. An
// index outside the table leaves no entry but is still forwarded, so the inner instrument decides
// what to do with it.
void CTracedInstrument::SetOutputFilter(int16_t index, int32_t driverFlag) {
    if (index >= 0 && static_cast<std::size_t>(index) < std::size(tokens::kOutputFilterChoices)) {
        const tokens::OutputFilterChoice& choice =
            tokens::kOutputFilterChoices[static_cast<std::size_t>(index)];
        // Off has no frequency token, and its null pointer must not reach Message.
        if (choice.frequencyToken != nullptr) {
            Write(Message(scpi::kSetOutputFilterFrequency, choice.frequencyToken));
        }
        Write(Message(scpi::kSetOutputFilterState, choice.stateToken));
    }
    inner_->SetOutputFilter(index, driverFlag);
}

// Rebuilds up to two exchanges from the one index. Index 1 gives state 1 and then 250000; index 2
// gives state 1 and then 1e+07, because the shortest form of ten million uses an exponent. Index 0
// gives state 0 only.
void CTracedInstrument::GetOutputFilter(int16_t& index) {
    inner_->GetOutputFilter(index);
    Exchange(scpi::kGetOutputFilterState, index > 0 ? "1" : "0");
    // The upper bound keeps the array access inside the table.
    if (index > 0 && static_cast<std::size_t>(index) < std::size(tokens::kOutputFilterAnswers)) {
        Exchange(scpi::kGetOutputFilterFrequency,
                 FormatReal(tokens::kOutputFilterAnswers[static_cast<std::size_t>(index)]));
    }
}

// The inner call delivers only a running flag, so the register value is reconstructed: 1 becomes
// 256, which is 1 shifted left by 8, and anything else becomes 0. Other bits of the real register
// never show in this entry.
void CTracedInstrument::GetOperationCondition(int16_t& running) {
    inner_->GetOperationCondition(running);
    // The condition register's bit 8 is set while the generator runs.
    Exchange(scpi::kGetOperationCondition, std::to_string(running == 1 ? 256 : 0));
}

// The port table supplies both header and token, so index 0 is traced with argument 50. An index
// outside the table gives an empty argument and is still forwarded. The four setters below differ
// only in the port they use.
void CTracedInstrument::SetInput1Impedance(int16_t index, int32_t driverFlag) {
    Write(Message(tokens::kInput1Impedance.setHeader,
                  TokenOf(tokens::kInput1Impedance.sendTokens, index)));
    inner_->SetInput1Impedance(index, driverFlag);
}

void CTracedInstrument::SetInput2Impedance(int16_t index, int32_t driverFlag) {
    Write(Message(tokens::kInput2Impedance.setHeader,
                  TokenOf(tokens::kInput2Impedance.sendTokens, index)));
    inner_->SetInput2Impedance(index, driverFlag);
}

// This port's table starts with 0 ohm, so its indices are shifted against the others: index 1
// means 50 ohm here but 75 ohm on the inputs and on outputs 3 and 4.
void CTracedInstrument::SetOutput2Impedance(int16_t index, int32_t driverFlag) {
    Write(Message(tokens::kOutput2Impedance.setHeader,
                  TokenOf(tokens::kOutput2Impedance.sendTokens, index)));
    inner_->SetOutput2Impedance(index, driverFlag);
}

void CTracedInstrument::SetOutput3Impedance(int16_t index, int32_t driverFlag) {
    Write(Message(tokens::kOutput3Impedance.setHeader,
                  TokenOf(tokens::kOutput3Impedance.sendTokens, index)));
    inner_->SetOutput3Impedance(index, driverFlag);
}

void CTracedInstrument::SetOutput4Impedance(int16_t index, int32_t driverFlag) {
    Write(Message(tokens::kOutput4Impedance.setHeader,
                  TokenOf(tokens::kOutput4Impedance.sendTokens, index)));
    inner_->SetOutput4Impedance(index, driverFlag);
}

// Turns the index back into the number the instrument would answer: 0 gives 50 and 2 gives 1e+06.
// An index outside the list, such as the -1 that LookupNumber returns for an unknown value, is
// traced as an empty answer. The range test must come before the access, because a span does not
// check its subscript. The other impedance getters do the same with their own lists.
void CTracedInstrument::GetInput1Impedance(int16_t& index) {
    inner_->GetInput1Impedance(index);
    Exchange(tokens::kInput1Impedance.getHeader,
             index >= 0 && static_cast<std::size_t>(index) < tokens::kInput1Impedance.answers.size()
                 ? FormatReal(tokens::kInput1Impedance.answers[static_cast<std::size_t>(index)])
                 : std::string());
}

void CTracedInstrument::GetInput2Impedance(int16_t& index) {
    inner_->GetInput2Impedance(index);
    Exchange(tokens::kInput2Impedance.getHeader,
             index >= 0 && static_cast<std::size_t>(index) < tokens::kInput2Impedance.answers.size()
                 ? FormatReal(tokens::kInput2Impedance.answers[static_cast<std::size_t>(index)])
                 : std::string());
}

// Index 0 is a real value here and is traced as 0, which differs from the empty answer given for
// an index outside the list.
void CTracedInstrument::GetOutput2Impedance(int16_t& index) {
    inner_->GetOutput2Impedance(index);
    Exchange(tokens::kOutput2Impedance.getHeader,
             index >= 0 &&
                     static_cast<std::size_t>(index) < tokens::kOutput2Impedance.answers.size()
                 ? FormatReal(tokens::kOutput2Impedance.answers[static_cast<std::size_t>(index)])
                 : std::string());
}

void CTracedInstrument::GetOutput3Impedance(int16_t& index) {
    inner_->GetOutput3Impedance(index);
    Exchange(tokens::kOutput3Impedance.getHeader,
             index >= 0 &&
                     static_cast<std::size_t>(index) < tokens::kOutput3Impedance.answers.size()
                 ? FormatReal(tokens::kOutput3Impedance.answers[static_cast<std::size_t>(index)])
                 : std::string());
}

void CTracedInstrument::GetOutput4Impedance(int16_t& index) {
    inner_->GetOutput4Impedance(index);
    Exchange(tokens::kOutput4Impedance.getHeader,
             index >= 0 &&
                     static_cast<std::size_t>(index) < tokens::kOutput4Impedance.answers.size()
                 ? FormatReal(tokens::kOutput4Impedance.answers[static_cast<std::size_t>(index)])
                 : std::string());
}

// The caller passes a step count while the trace shows decibels: index 2 is recorded as 40. The
// product is an int32_t, so even the largest int16_t index cannot overflow it. No range check is
// made, and the inner instrument gets the index, not the decibels.
void CTracedInstrument::SetOutput2Attenuation(int16_t index, int32_t driverFlag) {
    Write(Message(scpi::kSetOutput2Attenuation,
                  std::to_string(int32_t{index} * tokens::kOutput2AttenuationStep)));
    inner_->SetOutput2Attenuation(index, driverFlag);
}

// Applies the same factor as the setter, so a value that was set and read back appears as the same
// number in both entries.
void CTracedInstrument::GetOutput2Attenuation(int16_t& index) {
    inner_->GetOutput2Attenuation(index);
    Exchange(scpi::kGetOutput2Attenuation,
             std::to_string(int32_t{index} * tokens::kOutput2AttenuationStep));
}

// The inputs take decibels directly, unlike output 2 with its step index, so the value is recorded
// without scaling.
void CTracedInstrument::SetInput1Attenuation(int16_t decibels, int32_t driverFlag) {
    Record(Op::kSetInput1Attenuation, decibels);
    inner_->SetInput1Attenuation(decibels, driverFlag);
}

void CTracedInstrument::SetInput2Attenuation(int16_t decibels, int32_t driverFlag) {
    Record(Op::kSetInput2Attenuation, decibels);
    inner_->SetInput2Attenuation(decibels, driverFlag);
}

void CTracedInstrument::GetInput1Attenuation(int16_t& decibels) {
    inner_->GetInput1Attenuation(decibels);
    Answer(Op::kGetInput1Attenuation, decibels);
}

void CTracedInstrument::GetInput2Attenuation(int16_t& decibels) {
    inner_->GetInput2Attenuation(decibels);
    Answer(Op::kGetInput2Attenuation, decibels);
}

// Output 2 has its own operation, separate from the main output's state, so the trace tells the
// two outputs apart by header.
void CTracedInstrument::SetOutput2State(int16_t state, int32_t driverFlag) {
    Record(Op::kSetOutput2State, state);
    inner_->SetOutput2State(state, driverFlag);
}

void CTracedInstrument::GetOutput2State(int16_t& state) {
    inner_->GetOutput2State(state);
    Answer(Op::kGetOutput2State, state);
}
