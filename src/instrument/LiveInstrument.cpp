/*
 * Drives the module through the driver's bound entries, plus a few direct VISA calls, and turns
 * negative statuses into CInstrumentError. Most public methods pick a row of the operations table
 * and hand it to a shared helper such as SendSetting, SendReal or QuerySetting. The helpers go
 * through OverBus to Guarded, which refuses work while the link is down, and on to Waited, which
 * runs the exchange; Check then stores the status or throws. remembered_ holds past settings:
 * senders write it before the exchange, and getters load it as their starting answer. Some
 * methods, such as Reset and QueryIdentity, drop the status instead.
 */
#include "instrument/LiveInstrument.h"

#include "instrument/InstrumentError.h"
#include "instrument/IoTrace.h"
#include "instrument/ScpiHeaders.h"
#include "instrument/ScpiLine.h"
#include "instrument/SettingCodes.h"
#include "platform/gui/BusWait.h"
#include "platform/gui/Services.h"
#include "platform/numbers/RealText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Calls a bound entry, or answers the missing-entry status in its place.
template <class Entry, class... Args>
ViStatus Call(Entry entry, Args... args) {
    return entry != nullptr ? entry(args...) : CLiveInstrument::kMissingEntryStatus;
}

// The driver's prototypes take their texts as ViString; it never writes to them.
ViString DriverText(const char* text) {
    return const_cast<ViString>(text);
}

// The text a driver left in a buffer: up to its first zero byte, never past the buffer.
std::string_view TextIn(const char* buffer, std::size_t size) {
    return {buffer, static_cast<std::size_t>(std::find(buffer, buffer + size, '\0') - buffer)};
}

// A number at the start of text in the C locale, after optional blanks and an optional '+' (the
// module writes "+1.00000000E+003"). value is left as it is when no number is there.
void ParseLeadingNumber(std::string_view text, double& value) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return;
    }
    text.remove_prefix(start);
    // from_chars accepts a minus sign but neither a leading plus nor blanks, so both are removed
    // first. front() is valid here because a character other than a blank was found.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double parsed = 0;
    // Parsing stops at the first character that does not belong to the number, so "1000,2000"
    // yields 1000. A lone "+" or a number out of double's range gives an error and leaves value
    // alone.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc()) {
        value = parsed;
    }
}

// The operation condition register's bit that is set while the generator runs.
constexpr int16_t kRunningBit = 256;
// The buffer of the FSK frequencies' reply.
constexpr std::size_t kFskFrequenciesReplySize = 50;
constexpr std::size_t kIdentityReplySize = 256;
constexpr ViUInt32 kOptionsReplySize = 100;
// The longest answer the console shows of a query the operator typed.
constexpr std::size_t kConsoleReplySize = 4096;
// QueryIdentity copies this text into a zeroed buffer without its terminator; being strictly
// shorter than the buffer leaves a zero byte behind it.
static_assert(std::string_view(CLiveInstrument::kIdentityUnavailable).size() < kIdentityReplySize);

} // namespace

// driver_ is filled by position, so the order of the Bind calls has to follow the order of its
// fields. An entry that is null is not rejected here; Call answers kMissingEntryStatus when it is
// used.
CLiveInstrument::CLiveInstrument(uint32_t session, const dynlib::EntryResolver& driver,
                                 const dynlib::EntryResolver& visa,
                                 std::function<int16_t()> currentFunctionCode)
    : CInstrument(session, 1),
      driver_{
          dynlib::Bind<driver::CmdEntry>(driver, "kvx2260_cmd"),
          dynlib::Bind<driver::CmdIntEntry>(driver, "kvx2260_cmdInt"),
          dynlib::Bind<driver::CmdInt16QueryEntry>(driver, "kvx2260_cmdInt16_Q"),
          dynlib::Bind<driver::CmdInt32QueryEntry>(driver, "kvx2260_cmdInt32_Q"),
          dynlib::Bind<driver::CmdRealEntry>(driver, "kvx2260_cmdReal"),
          dynlib::Bind<driver::CmdReal64QueryEntry>(driver, "kvx2260_cmdReal64_Q"),
          dynlib::Bind<driver::CmdReal32QueryEntry>(driver, "kvx2260_cmdReal32_Q"),
          dynlib::Bind<driver::CmdStringEntry>(driver, "kvx2260_cmdString"),
          dynlib::Bind<driver::CmdStringQueryEntry>(driver, "kvx2260_cmdString_Q"),
          dynlib::Bind<driver::OpcQueryEntry>(driver, "kvx2260_opc_Q"),
          dynlib::Bind<driver::ReadStatusByteEntry>(driver, "kvx2260_readStatusByte_Q"),
          dynlib::Bind<driver::ResetEntry>(driver, "kvx2260_reset"),
          dynlib::Bind<driver::CloseEntry>(driver, "kvx2260_close"),
          dynlib::Bind<driver::SelfTestEntry>(driver, "kvx2260_self_test"),
          dynlib::Bind<driver::ErrorQueryEntry>(driver, "kvx2260_error_query"),
          dynlib::Bind<driver::ErrorMessageEntry>(driver, "kvx2260_error_message"),
          dynlib::Bind<driver::RevisionQueryEntry>(driver, "kvx2260_revision_query"),
      },
      visaIo_(dynlib::Bind<driver::VisaWriteEntry>(visa, "viWrite"),
              dynlib::Bind<driver::VisaReadEntry>(visa, "viRead"), nullptr),
      terminate_(dynlib::Bind<driver::VisaTerminateEntry>(visa, "viTerminate")),
      currentFunctionCode_(std::move(currentFunctionCode)) {
    // FunctionIsDc calls this without testing it, so an empty one is turned away here. When the
    // constructor throws, the destructor does not run, so the driver's close is not called on the
    // session.
    if (!currentFunctionCode_) {
        throw std::invalid_argument("CLiveInstrument needs the current function code");
    }
}

// Closes without going through Guarded, so the close is tried even while the link is down, and its
// status is dropped rather than thrown out of a destructor.
CLiveInstrument::~CLiveInstrument() {
    Call(driver_.close, session_);
}

// The old session has to be closed before session_ is overwritten, as its number is lost
// afterwards. Remembered settings are kept across the change, while Reopened lifts a refusal left
// by a time-out or a lost connection.
void CLiveInstrument::ReattachSession(uint32_t session) {
    Call(driver_.close, session_);
    session_ = session;
    link_.Reopened();
}

// Puts the session in front of the arguments and runs the entry under Guarded. The lambda borrows
// the arguments by reference, so the exchange has to be over when Guarded returns.
template <class Entry, class... Args>
ViStatus CLiveInstrument::OverBus(Entry entry, Args... args) {
    return Guarded([&] { return Call(entry, session_, args...); });
}

// Runs an exchange only while the link is up and keeps remembered_ in step with the module.
// Senders store the new value before they come here; when the exchange takes the link down, that
// state is saved, and later refusals restore it. For example, a remembered setting sent as 2 that
// times out stays remembered as 2, because the module may have taken it; a following 3 is refused
// and the value goes back to 2.
template <class Exchange>
ViStatus CLiveInstrument::Guarded(Exchange exchange) {
    if (const int32_t refusal = link_.Refusal(); refusal != 0) {
        // A setting refused here never reached the module: the panels keep showing what it
        // last held, not what the operator typed meanwhile.
        remembered_ = rememberedWhenDown_;
        return refusal;
    }
    const ViStatus status = Waited(exchange);
    if (status == kBusyStatus) {
        return status; // nothing went over the bus
    }
    link_.Observe(status);
    // Refusal was 0 on entry, so a value here means this very exchange took the link down; the
    // snapshot is therefore taken once per outage.
    if (link_.Refusal() != 0) {
        rememberedWhenDown_ = remembered_;
    }
    return status;
}

// Runs the exchange directly when no services are set, otherwise through RunBusOperation, with a
// header to show and a way to cancel. status and cancelled are locals that the lambdas borrow, so
// none of them may run after RunBusOperation returns.
ViStatus CLiveInstrument::Waited(const std::function<ViStatus()>& exchange) {
    if (services_ == nullptr) {
        return exchange();
    }
    ViStatus status = VI_SUCCESS;
    bool cancelled = false;
    gui::BusWait wait;
    wait.header = [this] { return trace_ != nullptr ? trace_->PendingHeader() : std::string(); };
    // Without viTerminate there is no way to end a pending call, so no cancel is offered.
    if (terminate_ != nullptr) {
        wait.cancel = [this, &cancelled] {
            cancelled = true;
            terminate_(session_, VI_NULL, VI_NULL);
        };
    }
    const bool ran = services_->RunBusOperation(wait, [&] { status = exchange(); });
    // Events recorded on the bus thread are moved into the trace before the status is looked at,
    // so they are in place before a caller throws or starts another exchange.
    if (trace_ != nullptr) {
        trace_->FlushPending();
    }
    if (!ran) {
        return kBusyStatus;
    }
    // The operator gave up waiting: to the program that is a time-out, whatever ended the call.
    if (cancelled && status == VI_ERROR_ABORT) {
        // Guarded then hands the time-out to Observe like a real one. An exchange that finished
        // before the cancel reached it keeps its own status.
        status = VI_ERROR_TMO;
    }
    return status;
}

// --- Helpers -------------------------------------------------------------------------------------

void CLiveInstrument::Check(int32_t status) {
    // Zero and positive statuses both count as success and become the last status; a negative one
    // goes to Fail. Since a failure throws, whatever a caller assigns after Check is reached only
    // on success.
    if (status < 0) {
        Fail(status);
    }
    lastStatus_ = status;
}

void CLiveInstrument::Fail(int32_t status) {
    lastStatus_ = status;
    throw CInstrumentError();
}

void CLiveInstrument::SendCommand(const char* header) {
    Check(OverBus(driver_.cmd, DriverText(header)));
}

void CLiveInstrument::SendNumber(const char* header, int32_t number, int32_t driverFlag) {
    Check(OverBus(driver_.cmdInt, DriverText(header), number, driverFlag));
}

void CLiveInstrument::SendText(const char* header, const char* text, int32_t driverFlag) {
    // A null text fails here, before the link is consulted, so it neither reaches the driver nor
    // changes the link's state.
    if (text == nullptr) {
        Fail(kInvalidArgumentStatus);
    }
    Check(OverBus(driver_.cmdString, DriverText(header), DriverText(text), driverFlag));
}

// Stores the value, sends it, then applies the row's failure rule. The store has to come before
// OverBus: Guarded restores remembered_ when it refuses, and that would miss a value stored later.
void CLiveInstrument::SendReal(operations::Op op, double value, int32_t driverFlag) {
    const operations::Operation& row = operations::Row(op);
    if (row.remembered.real != nullptr) {
        remembered_.*row.remembered.real = value;
    }
    const ViStatus status = OverBus(driver_.cmdReal, DriverText(row.header), value,
                                    operations::FlagFor(row, driverFlag));
    // Rows with this rule report by status alone: a failure stays in lastStatus_ and no exception
    // is raised, so a caller that cares has to read the last status.
    if (row.failure == operations::FailureRule::kStatusOnly) {
        lastStatus_ = status;
        return;
    }
    Check(status);
}

// An enumerated index outside its table fails before anything is remembered or sent.
void CLiveInstrument::SendSetting(operations::Op op, int32_t value, int32_t driverFlag) {
    const operations::Operation& row = operations::Row(op);
    const int32_t flag = operations::FlagFor(row, driverFlag);
    const char* token = nullptr;
    if (row.argument == operations::Argument::kEnumerated) {
        token = tokens::SendToken(row.tokens, static_cast<int16_t>(value));
        if (token == nullptr) {
            Fail(kInvalidArgumentStatus);
        }
    }
    if (row.remembered.index != nullptr) {
        remembered_.*row.remembered.index = static_cast<int16_t>(value);
    }
    if (token != nullptr) {
        SendText(row.header, token, flag);
    } else {
        // The number goes out with all 32 bits, so a count above 32767 is sent whole; only a table
        // index or a remembered value is cut to 16 bits.
        SendNumber(row.header, value, flag);
    }
}

// Loads the remembered value, where the row has one, before asking the module. If the query
// throws, the caller's variable therefore already holds the last remembered setting.
void CLiveInstrument::QuerySetting(operations::Op op, int16_t& value) {
    const operations::Operation& row = operations::Row(op);
    if (row.remembered.index != nullptr) {
        value = remembered_.*row.remembered.index;
    }
    if (row.reply != operations::Reply::kEnumerated) {
        QueryNumber(row.header, value);
        return;
    }
    std::array<char, tokens::kFskSourceReplyBufferSize> reply{};
    // Limits the read to the local buffer even if a row asks for more. QueryText needs at least
    // one byte, so a row with an enumerated reply must give a size above 0.
    const std::size_t size = std::min(row.replyBufferSize, reply.size());
    QueryText(row.header, reply.data(), size);
    value = tokens::LookupReply(row.replies, reply.data(), size);
}

// Unlike SendSetting and SendReal this leaves remembered_ alone, so a text setting has no stored
// value to fall back on.
void CLiveInstrument::SendTextOf(operations::Op op, const char* text, int32_t driverFlag) {
    const operations::Operation& row = operations::Row(op);
    SendText(row.header, text, operations::FlagFor(row, driverFlag));
}

void CLiveInstrument::QueryReal(operations::Op op, double& value) {
    const operations::Operation& row = operations::Row(op);
    if (row.remembered.real != nullptr) {
        value = remembered_.*row.remembered.real;
    }
    QueryValue(row.header, value);
    // Reached only after a successful query. A row that sets fromAnswer must also name a real
    // member, since the pointer is used here without a test.
    if (row.remembered.fromAnswer) {
        remembered_.*row.remembered.real = value;
    }
}

// Does for a port described outside the operations table what SendSetting does for an enumerated
// row: token first, then the remembered index, then the bus. A null remembered pointer means
// nothing is stored.
void CLiveInstrument::SendIndex(const char* header, tokens::TokenList sendTokens, int16_t index,
                                int32_t driverFlag, int16_t* remembered) {
    const char* token = tokens::SendToken(sendTokens, index);
    if (token == nullptr) {
        Fail(kInvalidArgumentStatus);
    }
    if (remembered != nullptr) {
        *remembered = index;
    }
    SendText(header, token, driverFlag);
}

// The driver writes into a local that starts with the caller's value. number changes only after
// Check passes, so a failed query leaves it as it was, whatever the driver wrote.
void CLiveInstrument::QueryNumber(const char* header, int16_t& number) {
    ViInt16 answer = number;
    Check(OverBus(driver_.cmdInt16Query, DriverText(header), &answer));
    number = answer;
}

void CLiveInstrument::QueryValue(const char* header, double& value) {
    ViReal64 answer = value;
    Check(OverBus(driver_.cmdReal64Query, DriverText(header), &answer));
    value = answer;
}

// Leaves buffer zero-terminated in every case. The first byte is cleared so that a refused call
// yields an empty text, and the last byte is set before Check because Check may throw. size must
// be at least 1; with 50, byte 49 becomes the terminator.
void CLiveInstrument::QueryText(const char* header, char* buffer, std::size_t size) {
    buffer[0] = '\0';
    const ViStatus status =
        OverBus(driver_.cmdStringQuery, DriverText(header), static_cast<ViInt32>(size), buffer);
    buffer[size - 1] = '\0';
    Check(status);
}

void CLiveInstrument::QueryImpedance(const tokens::ImpedancePort& port, int16_t& index) {
    double answer = std::numeric_limits<double>::quiet_NaN();
    QueryValue(port.getHeader, answer);
    const int16_t found = tokens::LookupNumber(port.answers, answer);
    // An answer outside the table leaves index as the caller set it, which the impedance getters
    // use to keep the remembered index.
    if (found >= 0) {
        index = found;
    }
}

// Asks for the maximum first. When the second query fails, maximum already has its new value and
// minimum keeps its old one, so after an error the two need not belong together.
void CLiveInstrument::QueryLimits(const char* maximumHeader, const char* minimumHeader,
                                  double& maximum, double& minimum) {
    QueryValue(maximumHeader, maximum);
    QueryValue(minimumHeader, minimum);
}

bool CLiveInstrument::FunctionIsDc() const {
    return currentFunctionCode_() == FunctionCode::kDc;
}

// --- Housekeeping and status ---------------------------------------------------------------------

void CLiveInstrument::Reset() {
    // The remembered values go back first, so they hold even if the reset itself fails.
    remembered_ = Remembered{};
    // The status is dropped: Reset neither throws nor changes the last status. If the link is
    // down, Guarded refuses and puts the settings saved at the outage back over the defaults just
    // loaded, because the module was not reset.
    OverBus(driver_.reset);
}

// Answers null on any failure without throwing and without touching lastStatus_, so it can be
// called while another failure is being handled and that failure's status remains readable. code
// is written only on success.
const char* CLiveInstrument::QueryError(int32_t& code) {
    ViInt32 answer = 0;
    std::array<ViChar, driver::kTextSize> message{};
    if (OverBus(driver_.errorQuery, &answer, message.data()) < 0) {
        return nullptr;
    }
    code = answer;
    return SetResultText(TextIn(message.data(), message.size()));
}

// Calls the entry directly, not through Guarded, so a message can still be asked for while the
// link refuses work. The driver's status is ignored; if it writes nothing, the zeroed buffer gives
// an empty text.
const char* CLiveInstrument::GetErrorMessage(int32_t status) {
    if (driver_.errorMessage == nullptr) {
        return nullptr;
    }
    std::array<ViChar, driver::kTextSize> message{};
    driver_.errorMessage(session_, status, message.data());
    return SetResultText(TextIn(message.data(), message.size()));
}

// Two outcomes are kept apart: an exception means the call itself failed, while result carries the
// number the driver answered for the test. The message buffer ends with this call, so the returned
// pointer has to come from SetResultText.
const char* CLiveInstrument::SelfTest(int32_t& result) {
    ViInt16 answer = 0;
    std::array<ViChar, driver::kTextSize> message{};
    Check(OverBus(driver_.selfTest, &answer, message.data()));
    result = answer;
    return SetResultText(TextIn(message.data(), message.size()));
}

void CLiveInstrument::ClearStatus() {
    SendCommand(operations::Row(operations::Op::kClearStatus).header);
}

void CLiveInstrument::QueryOperationComplete(int16_t& complete) {
    ViInt16 answer = complete;
    Check(OverBus(driver_.opcQuery, &answer));
    complete = answer;
}

void CLiveInstrument::ReadStatusByte(int16_t& statusByte) {
    ViInt16 answer = statusByte;
    Check(OverBus(driver_.readStatusByte, &answer));
    statusByte = answer;
}

void CLiveInstrument::SetArmCountInfinite() {
    SendCommand(operations::Row(operations::Op::kSetArmCountInfinite).header);
}

void CLiveInstrument::SetSweepCountInfinite() {
    SendCommand(operations::Row(operations::Op::kSetSweepCountInfinite).header);
}

void CLiveInstrument::SetSweepTriggerSource(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetSweepTriggerSource, index, driverFlag);
}

void CLiveInstrument::SetSweepTriggerTimer(double seconds, int32_t driverFlag) {
    SendReal(operations::Op::kSetSweepTriggerTimer, seconds, driverFlag);
}

// --- Function and fixed frequency ----------------------------------------------------------------

void CLiveInstrument::SetFunction(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetFunction, index, driverFlag);
}

void CLiveInstrument::GetFunction(int16_t& index) {
    QuerySetting(operations::Op::kGetFunction, index);
}

void CLiveInstrument::SetUserFunction(const char* waveformName, int32_t driverFlag) {
    SendTextOf(operations::Op::kSetUserFunction, waveformName, driverFlag);
}

void CLiveInstrument::SetFrequencyMode(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetFrequencyMode, index, driverFlag);
}

void CLiveInstrument::GetFrequencyMode(int16_t& index) {
    QuerySetting(operations::Op::kGetFrequencyMode, index);
}

// A DC waveform has no frequency to set: nothing is sent and 0 is remembered.
void CLiveInstrument::SetFrequency(double hertz, int32_t driverFlag) {
    if (FunctionIsDc()) {
        remembered_.frequency = 0;
        return;
    }
    SendReal(operations::Op::kSetFrequency, hertz, driverFlag);
}

void CLiveInstrument::GetFrequency(double& hertz) {
    if (FunctionIsDc()) {
        // Read back without a query. The value is 0 once SetFrequency has run with DC; until then
        // it is whatever was remembered before.
        hertz = remembered_.frequency;
        return;
    }
    QueryReal(operations::Op::kGetFrequency, hertz);
}

void CLiveInstrument::SetCwFrequency(double hertz, int32_t driverFlag) {
    SendReal(operations::Op::kSetCwFrequency, hertz, driverFlag);
}

// --- Segments, sequences and frequency lists -----------------------------------------------------

void CLiveInstrument::SelectSequence(const char* sequenceName, int32_t driverFlag) {
    SendTextOf(operations::Op::kSelectSequence, sequenceName, driverFlag);
}

// No name is sent, so what goes away depends on the selection the module holds from an earlier
// SelectSequence.
void CLiveInstrument::DeleteSelectedSequence() {
    SendCommand(operations::Row(operations::Op::kDeleteSelectedSequence).header);
}

void CLiveInstrument::DefineSequence(int16_t entries, int32_t driverFlag) {
    SendSetting(operations::Op::kDefineSequence, entries, driverFlag);
}

void CLiveInstrument::SelectSegment(const char* segmentName, int32_t driverFlag) {
    SendTextOf(operations::Op::kSelectSegment, segmentName, driverFlag);
}

// The caller's buffer must hold kCatalogBufferSize bytes. The size is not passed in, and QueryText
// writes a zero into the last of those bytes however short the reply is.
void CLiveInstrument::GetSegmentCatalog(char* buffer) {
    QueryText(operations::Row(operations::Op::kGetSegmentCatalog).header, buffer,
              kCatalogBufferSize);
}

void CLiveInstrument::GetSequenceCatalog(char* buffer) {
    QueryText(operations::Row(operations::Op::kGetSequenceCatalog).header, buffer,
              kCatalogBufferSize);
}

void CLiveInstrument::SetSequenceDwellCounts(const char* list, int32_t driverFlag) {
    SendTextOf(operations::Op::kSetSequenceDwellCounts, list, driverFlag);
}

void CLiveInstrument::SetSequenceSegments(const char* list, int32_t driverFlag) {
    SendTextOf(operations::Op::kSetSequenceSegments, list, driverFlag);
}

void CLiveInstrument::DefineSegment(int32_t points, int32_t driverFlag) {
    SendSetting(operations::Op::kDefineSegment, points, driverFlag);
}

void CLiveInstrument::SetFrequencyListPoints(const char* list, int32_t driverFlag) {
    SendTextOf(operations::Op::kSetFrequencyListPoints, list, driverFlag);
}

void CLiveInstrument::SetFrequencyListFormat(const char* format, int32_t driverFlag) {
    SendTextOf(operations::Op::kSetFrequencyListFormat, format, driverFlag);
}

void CLiveInstrument::SetSegmentVoltages(const char* list, int32_t driverFlag) {
    SendTextOf(operations::Op::kSetSegmentVoltages, list, driverFlag);
}

void CLiveInstrument::DeleteSelectedSegment() {
    SendCommand(operations::Row(operations::Op::kDeleteSelectedSegment).header);
}

// --- Output, ramp and phase modulation -----------------------------------------------------------

void CLiveInstrument::SetOutputState(int16_t state, int32_t driverFlag) {
    SendSetting(operations::Op::kSetOutputState, state, driverFlag);
}

void CLiveInstrument::GetOutputState(int16_t& state) {
    QuerySetting(operations::Op::kGetOutputState, state);
}

void CLiveInstrument::SetOutputAmplitudeMode(int16_t mode, int32_t driverFlag) {
    SendSetting(operations::Op::kSetOutputAmplitudeMode, mode, driverFlag);
}

void CLiveInstrument::GetOutputAmplitudeMode(int16_t& mode) {
    QuerySetting(operations::Op::kGetOutputAmplitudeMode, mode);
}

void CLiveInstrument::SetRampPolarity(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetRampPolarity, index, driverFlag);
}

void CLiveInstrument::GetRampPolarity(int16_t& index) {
    QuerySetting(operations::Op::kGetRampPolarity, index);
}

void CLiveInstrument::SetPmUnits(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetPmUnits, index, driverFlag);
}

void CLiveInstrument::GetPmUnits(int16_t& index) {
    QuerySetting(operations::Op::kGetPmUnits, index);
}

void CLiveInstrument::SetPmDeviation(double deviation, int32_t driverFlag) {
    SendReal(operations::Op::kSetPmDeviation, deviation, driverFlag);
}

void CLiveInstrument::GetPmDeviation(double& deviation) {
    QueryReal(operations::Op::kGetPmDeviation, deviation);
}

void CLiveInstrument::SetPmState(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetPmState, index, driverFlag);
}

void CLiveInstrument::GetPmState(int16_t& index) {
    QuerySetting(operations::Op::kGetPmState, index);
}

void CLiveInstrument::SetPmSource(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetPmSource, index, driverFlag);
}

void CLiveInstrument::GetPmSource(int16_t& index) {
    QuerySetting(operations::Op::kGetPmSource, index);
}

void CLiveInstrument::SetSweepSpacing(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetSweepSpacing, index, driverFlag);
}

void CLiveInstrument::GetSweepSpacing(int16_t& index) {
    QuerySetting(operations::Op::kGetSweepSpacing, index);
}

// --- Levels --------------------------------------------------------------------------------------

void CLiveInstrument::SetAmplitude(double amplitude, int32_t driverFlag) {
    SendReal(operations::Op::kSetAmplitude, amplitude, driverFlag);
}

void CLiveInstrument::GetAmplitude(double& amplitude) {
    QueryReal(operations::Op::kGetAmplitude, amplitude);
}

void CLiveInstrument::SetOffset(double volts, int32_t driverFlag) {
    SendReal(operations::Op::kSetOffset, volts, driverFlag);
}

void CLiveInstrument::GetOffset(double& volts) {
    QueryReal(operations::Op::kGetOffset, volts);
}

void CLiveInstrument::SetOutput2Offset(double volts, int32_t driverFlag) {
    SendReal(operations::Op::kSetOutput2Offset, volts, driverFlag);
}

void CLiveInstrument::GetOutput2Offset(double& volts) {
    QueryReal(operations::Op::kGetOutput2Offset, volts);
}

void CLiveInstrument::SetVoltageUnits(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetVoltageUnits, index, driverFlag);
}

void CLiveInstrument::GetVoltageUnits(int16_t& index) {
    QuerySetting(operations::Op::kGetVoltageUnits, index);
}

// --- Sweep ---------------------------------------------------------------------------------------

void CLiveInstrument::SetStartFrequency(double hertz, int16_t /*editMode*/, int32_t driverFlag) {
    // The edit mode has no effect in the four sweep frequency setters: start, stop, center and
    // span send the same command whatever it is.
    SendReal(operations::Op::kSetStartFrequency, hertz, driverFlag);
}

void CLiveInstrument::GetStartFrequency(double& hertz) {
    QueryReal(operations::Op::kGetStartFrequency, hertz);
}

void CLiveInstrument::SetStopFrequency(double hertz, int16_t /*editMode*/, int32_t driverFlag) {
    SendReal(operations::Op::kSetStopFrequency, hertz, driverFlag);
}

void CLiveInstrument::GetStopFrequency(double& hertz) {
    QueryReal(operations::Op::kGetStopFrequency, hertz);
}

void CLiveInstrument::SetCenterFrequency(double hertz, int16_t /*editMode*/, int32_t driverFlag) {
    SendReal(operations::Op::kSetCenterFrequency, hertz, driverFlag);
}

void CLiveInstrument::GetCenterFrequency(double& hertz) {
    QueryReal(operations::Op::kGetCenterFrequency, hertz);
}

void CLiveInstrument::SetSpanFrequency(double hertz, int16_t /*editMode*/, int32_t driverFlag) {
    SendReal(operations::Op::kSetSpanFrequency, hertz, driverFlag);
}

void CLiveInstrument::GetSpanFrequency(double& hertz) {
    QueryReal(operations::Op::kGetSpanFrequency, hertz);
}

void CLiveInstrument::SetFrequencyRange(int16_t range, int32_t driverFlag) {
    SendSetting(operations::Op::kSetFrequencyRange, range, driverFlag);
}

void CLiveInstrument::GetFrequencyRange(int16_t& range) {
    QuerySetting(operations::Op::kGetFrequencyRange, range);
}

void CLiveInstrument::SetSweepTime(double seconds, int32_t driverFlag) {
    SendReal(operations::Op::kSetSweepTime, seconds, driverFlag);
}

void CLiveInstrument::GetSweepTime(double& seconds) {
    QueryReal(operations::Op::kGetSweepTime, seconds);
}

void CLiveInstrument::SetSweepDirection(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetSweepDirection, index, driverFlag);
}

void CLiveInstrument::GetSweepDirection(int16_t& index) {
    QuerySetting(operations::Op::kGetSweepDirection, index);
}

// --- Run control ---------------------------------------------------------------------------------

// Only a generator that is not running yet is started.
void CLiveInstrument::Initiate() {
    int16_t running = 0;
    GetOperationCondition(running);
    // GetOperationCondition answers exactly 0 or 1. If it fails it throws, so a generator in an
    // unknown state is not started.
    if (running != 1) {
        SendCommand(scpi::kInitiate);
    }
}

void CLiveInstrument::Abort() {
    SendCommand(operations::Row(operations::Op::kAbort).header);
}

// --- Reference oscillator and modulation enables -------------------------------------------------

void CLiveInstrument::SetReferenceSource(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetReferenceSource, index, driverFlag);
}

void CLiveInstrument::GetReferenceSource(int16_t& index) {
    QuerySetting(operations::Op::kGetReferenceSource, index);
}

void CLiveInstrument::SetExternalReferenceFrequency(double hertz, int32_t driverFlag) {
    SendReal(operations::Op::kSetExternalReferenceFrequency, hertz, driverFlag);
}

void CLiveInstrument::GetExternalReferenceFrequency(double& hertz) {
    QueryReal(operations::Op::kGetExternalReferenceFrequency, hertz);
}

void CLiveInstrument::SetAmState(int16_t state, int32_t driverFlag) {
    SendSetting(operations::Op::kSetAmState, state, driverFlag);
}

void CLiveInstrument::GetAmState(int16_t& state) {
    QuerySetting(operations::Op::kGetAmState, state);
}

void CLiveInstrument::SetPmEnable(int16_t enable, int32_t driverFlag) {
    SendSetting(operations::Op::kSetPmEnable, enable, driverFlag);
}

void CLiveInstrument::GetPmEnable(int16_t& enable) {
    QuerySetting(operations::Op::kGetPmEnable, enable);
}

// --- Limits --------------------------------------------------------------------------------------

void CLiveInstrument::GetAmplitudeMax(double& amplitude) {
    QueryReal(operations::Op::kGetAmplitudeMax, amplitude);
}

void CLiveInstrument::GetAmplitudeMin(double& amplitude) {
    QueryReal(operations::Op::kGetAmplitudeMin, amplitude);
}

void CLiveInstrument::GetFrequencyMin(double& hertz) {
    QueryReal(operations::Op::kGetFrequencyMin, hertz);
}

void CLiveInstrument::GetFrequencyMax(double& hertz) {
    QueryReal(operations::Op::kGetFrequencyMax, hertz);
}

void CLiveInstrument::GetStopFrequencyLimit(double& maximum, double& minimum) {
    QueryLimits(scpi::kGetStopFrequencyMax, scpi::kGetStopFrequencyMin, maximum, minimum);
}

void CLiveInstrument::GetStartFrequencyLimit(double& maximum, double& minimum) {
    QueryLimits(scpi::kGetStartFrequencyMax, scpi::kGetStartFrequencyMin, maximum, minimum);
}

void CLiveInstrument::GetCenterFrequencyLimit(double& maximum, double& minimum) {
    QueryLimits(scpi::kGetCenterFrequencyMax, scpi::kGetCenterFrequencyMin, maximum, minimum);
}

void CLiveInstrument::GetSpanFrequencyLimit(double& maximum, double& minimum) {
    QueryLimits(scpi::kGetSpanFrequencyMax, scpi::kGetSpanFrequencyMin, maximum, minimum);
}

void CLiveInstrument::GetSweepTimeMin(double& seconds) {
    QueryReal(operations::Op::kGetSweepTimeMin, seconds);
}

void CLiveInstrument::GetSweepTimeMax(double& seconds) {
    QueryReal(operations::Op::kGetSweepTimeMax, seconds);
}

void CLiveInstrument::GetOffsetMin(double& volts) {
    QueryReal(operations::Op::kGetOffsetMin, volts);
}

void CLiveInstrument::GetOffsetMax(double& volts) {
    QueryReal(operations::Op::kGetOffsetMax, volts);
}

// --- Output port, FSK and filter -----------------------------------------------------------------

void CLiveInstrument::SetOutputImpedance(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetOutputImpedance, index, driverFlag);
}

void CLiveInstrument::GetOutputImpedance(int16_t& index) {
    QuerySetting(operations::Op::kGetOutputImpedance, index);
}

void CLiveInstrument::SetOutputLoad(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetOutputLoad, index, driverFlag);
}

void CLiveInstrument::GetOutputLoad(int16_t& index) {
    QuerySetting(operations::Op::kGetOutputLoad, index);
}

void CLiveInstrument::SetFskSource(int16_t index, int32_t driverFlag) {
    SendSetting(operations::Op::kSetFskSource, index, driverFlag);
}

void CLiveInstrument::GetFskSource(int16_t& index) {
    QuerySetting(operations::Op::kGetFskSource, index);
}

// In the shortest exact form, as the trace records it, sent with driver flag 1 whatever the
// caller gave.
void CLiveInstrument::SetFskFrequencies(double hertz1, double hertz2, int32_t /*driverFlag*/) {
    // The temporary string lives until the end of this statement, which keeps the pointer valid
    // for the whole exchange.
    SendText(scpi::kSetFskFrequencies, FormatRealPair(hertz1, hertz2).c_str(), 1);
}

// Value 1 is the number at the start of the reply, value 2 the number after its first comma;
// a value the reply does not hold is left as it is.
void CLiveInstrument::GetFskFrequencies(double& hertz1, double& hertz2) {
    std::array<char, kFskFrequenciesReplySize> reply{};
    QueryText(scpi::kGetFskFrequencies, reply.data(), reply.size());
    const std::string_view text = TextIn(reply.data(), reply.size());
    // For example "+1.00000000E+003,+2.00000000E+003" gives 1000 and 2000. That reply is 33
    // characters long and fits the 50-byte buffer with its terminator.
    ParseLeadingNumber(text, hertz1);
    const std::size_t comma = text.find(',');
    if (comma != std::string_view::npos) {
        ParseLeadingNumber(text.substr(comma + 1), hertz2);
    }
}

void CLiveInstrument::SetOutputFilter(int16_t index, int32_t driverFlag) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(tokens::kOutputFilterChoices)) {
        Fail(kInvalidArgumentStatus);
    }
    const tokens::OutputFilterChoice& choice =
        tokens::kOutputFilterChoices[static_cast<std::size_t>(index)];
    // The corner frequency goes out before the state, so the filter does not switch on with the
    // previous corner. A choice without a frequency token sends only the state, and a failed
    // frequency throws before the state is sent.
    if (choice.frequencyToken != nullptr) {
        SendText(scpi::kSetOutputFilterFrequency, choice.frequencyToken, driverFlag);
    }
    SendText(scpi::kSetOutputFilterState, choice.stateToken, driverFlag);
}

// The state answers 0 or 1; only a filter that is on has a corner frequency worth asking.
void CLiveInstrument::GetOutputFilter(int16_t& index) {
    double answer = std::numeric_limits<double>::quiet_NaN();
    QueryValue(scpi::kGetOutputFilterState, answer);
    if (answer == static_cast<double>(OnOffCode::kOn)) {
        QueryValue(scpi::kGetOutputFilterFrequency, answer);
    }
    // At this point answer is either the state, 0 for off, or the corner frequency that replaced
    // it, so one table can serve both cases. No match leaves index unchanged.
    const int16_t found = tokens::LookupNumber(tokens::kOutputFilterAnswers, answer);
    if (found >= 0) {
        index = found;
    }
}

void CLiveInstrument::GetOperationCondition(int16_t& running) {
    int16_t condition = 0;
    QueryNumber(scpi::kGetOperationCondition, condition);
    // A condition of 272, which is 256 + 16, gives 1; a condition of 16 gives 0. The other bits
    // are ignored.
    running = (condition & kRunningBit) != 0 ? 1 : 0;
}

// --- Companion module ----------------------------------------------------------------------------

void CLiveInstrument::SetInput1Impedance(int16_t index, int32_t driverFlag) {
    // The member's address goes along so that SendIndex can store the index once its token is
    // found and before the exchange, where Guarded may still undo it. The other impedance setters
    // work the same way.
    SendIndex(tokens::kInput1Impedance.setHeader, tokens::kInput1Impedance.sendTokens, index,
              driverFlag, &remembered_.input1Impedance);
}

void CLiveInstrument::SetInput2Impedance(int16_t index, int32_t driverFlag) {
    SendIndex(tokens::kInput2Impedance.setHeader, tokens::kInput2Impedance.sendTokens, index,
              driverFlag, &remembered_.input2Impedance);
}

void CLiveInstrument::SetOutput2Impedance(int16_t index, int32_t driverFlag) {
    SendIndex(tokens::kOutput2Impedance.setHeader, tokens::kOutput2Impedance.sendTokens, index,
              driverFlag, &remembered_.output2Impedance);
}

void CLiveInstrument::SetOutput3Impedance(int16_t index, int32_t driverFlag) {
    SendIndex(tokens::kOutput3Impedance.setHeader, tokens::kOutput3Impedance.sendTokens, index,
              driverFlag, &remembered_.output3Impedance);
}

void CLiveInstrument::SetOutput4Impedance(int16_t index, int32_t driverFlag) {
    SendIndex(tokens::kOutput4Impedance.setHeader, tokens::kOutput4Impedance.sendTokens, index,
              driverFlag, &remembered_.output4Impedance);
}

void CLiveInstrument::GetInput1Impedance(int16_t& index) {
    // Loaded first, so the remembered index remains if the query throws or the answer is not in
    // the table. The other impedance getters follow the same order.
    index = remembered_.input1Impedance;
    QueryImpedance(tokens::kInput1Impedance, index);
}

void CLiveInstrument::GetInput2Impedance(int16_t& index) {
    index = remembered_.input2Impedance;
    QueryImpedance(tokens::kInput2Impedance, index);
}

void CLiveInstrument::GetOutput2Impedance(int16_t& index) {
    index = remembered_.output2Impedance;
    QueryImpedance(tokens::kOutput2Impedance, index);
}

void CLiveInstrument::GetOutput3Impedance(int16_t& index) {
    index = remembered_.output3Impedance;
    QueryImpedance(tokens::kOutput3Impedance, index);
}

void CLiveInstrument::GetOutput4Impedance(int16_t& index) {
    index = remembered_.output4Impedance;
    QueryImpedance(tokens::kOutput4Impedance, index);
}

void CLiveInstrument::SetOutput2Attenuation(int16_t index, int32_t driverFlag) {
    // The index counts steps and the command takes the product, so index 0 sends 0 and index 2
    // sends twice the step. Nothing is remembered for this setting.
    SendNumber(scpi::kSetOutput2Attenuation, int32_t{index} * tokens::kOutput2AttenuationStep,
               driverFlag);
}

void CLiveInstrument::GetOutput2Attenuation(int16_t& index) {
    int16_t decibels = 0;
    QueryNumber(scpi::kGetOutput2Attenuation, decibels);
    // Integer division undoes the setter's multiplication and drops a remainder, so a positive
    // answer between two steps reads as the lower index.
    index = static_cast<int16_t>(decibels / tokens::kOutput2AttenuationStep);
}

void CLiveInstrument::SetInput1Attenuation(int16_t decibels, int32_t driverFlag) {
    SendSetting(operations::Op::kSetInput1Attenuation, decibels, driverFlag);
}

void CLiveInstrument::SetInput2Attenuation(int16_t decibels, int32_t driverFlag) {
    SendSetting(operations::Op::kSetInput2Attenuation, decibels, driverFlag);
}

void CLiveInstrument::GetInput1Attenuation(int16_t& decibels) {
    QuerySetting(operations::Op::kGetInput1Attenuation, decibels);
}

void CLiveInstrument::GetInput2Attenuation(int16_t& decibels) {
    QuerySetting(operations::Op::kGetInput2Attenuation, decibels);
}

void CLiveInstrument::SetOutput2State(int16_t state, int32_t driverFlag) {
    SendSetting(operations::Op::kSetOutput2State, state, driverFlag);
}

void CLiveInstrument::GetOutput2State(int16_t& state) {
    QuerySetting(operations::Op::kGetOutput2State, state);
}

// --- Identity and options ------------------------------------------------------------------------

// Written and read straight through VISA on the driver's session; the statuses do not matter,
// only the bytes that arrived: a '1' before the reply's end or first line feed.
int32_t CLiveInstrument::QueryOptions() {
    // viWrite is given a count, so the six bytes are sent without a terminator. kQueryOptions must
    // hold at least six bytes, since memcpy does not look for its end.
    std::array<ViByte, 6> query{};
    std::memcpy(query.data(), scpi::kQueryOptions, query.size());
    ViUInt32 written = 0;
    // Guarded is used rather than OverBus, because these calls do not use the driver's entries. If
    // the write takes the link down, the read below is refused at once and does not wait for a
    // second time-out.
    Guarded([&] {
        return visaIo_.Write(session_, query.data(), static_cast<ViUInt32>(query.size()), &written);
    });

    std::array<ViByte, kOptionsReplySize> reply{};
    ViUInt32 count = 0;
    Guarded([&] { return visaIo_.Read(session_, reply.data(), kOptionsReplySize, &count); });
    // count stays 0 when the read was refused, and the answer is then 0. Otherwise "0,1" followed
    // by a line feed gives 1, while a '1' that comes after the line feed is not seen.
    for (ViUInt32 i = 0; i < std::min(count, kOptionsReplySize); ++i) {
        if (reply[i] == '\0' || reply[i] == '\n') {
            return 0;
        }
        if (reply[i] == '1') {
            return 1;
        }
    }
    return 0;
}

const char* CLiveInstrument::QueryIdentity() {
    std::array<ViChar, kIdentityReplySize> reply{};
    // The fallback text is in the buffer before the call, so it is what the caller gets when the
    // link refuses or the entry is missing. The status is dropped: a failed query does not throw
    // here and leaves the last status alone.
    std::memcpy(reply.data(), kIdentityUnavailable, std::strlen(kIdentityUnavailable));
    OverBus(driver_.cmdStringQuery, DriverText(scpi::kQueryIdentity),
            static_cast<ViInt32>(reply.size()), reply.data());
    return SetResultText(TextIn(reply.data(), reply.size()));
}

const char* CLiveInstrument::GetDriverRevision() {
    return QueryRevision(0);
}

const char* CLiveInstrument::GetFirmwareRevision() {
    return QueryRevision(1);
}

// The driver answers both revisions in one call, so each getter makes the whole exchange and picks
// its text: 0 is the driver's, 1 the firmware's. which must be 0 or 1, as it indexes a two-element
// array. Even the driver's own revision therefore needs a link that is up.
const char* CLiveInstrument::QueryRevision(std::size_t which) {
    std::array<std::array<ViChar, driver::kTextSize>, 2> revisions{};
    Check(OverBus(driver_.revisionQuery, revisions[0].data(), revisions[1].data()));
    return SetResultText(TextIn(revisions[which].data(), revisions[which].size()));
}

void CLiveInstrument::SendScpi(const char* line, std::string& reply) {
    // Cleared first, so a refused line, a plain command or a failed exchange does not leave an
    // earlier reply behind.
    reply.clear();
    if (line == nullptr || scpi_line::Refusal(line)) {
        Fail(kInvalidArgumentStatus);
    }
    // The driver needs zero-terminated text, and the trimmed part may end before the line's own
    // terminator, so it is copied into a string.
    const std::string sent(scpi_line::Trimmed(line));
    if (!scpi_line::IsQuery(sent)) {
        SendCommand(sent.c_str());
        return;
    }
    // A query's answer shows even when the instrument also queued an error for it.
    std::vector<char> buffer(kConsoleReplySize, '\0');
    const ViStatus status = OverBus(driver_.cmdStringQuery, DriverText(sent.c_str()),
                                    static_cast<ViInt32>(buffer.size()), buffer.data());
    buffer.back() = '\0';
    reply = TextIn(buffer.data(), buffer.size());
    // Takes off every trailing line end character, so "1\r\n" and "1\n\n" both become "1".
    while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) {
        reply.pop_back();
    }
    Check(status);
}
