/*
 * Plays the instrument driver and three VISA calls in memory: the application resolves these
 * functions by name and calls them as it would the real ones. A fake first passes its call to
 * Record, which logs it, runs the test's hook and picks the status; then it fills the output from
 * the scripted numbers and texts. viTerminate alone bypasses the log. Everything is kept in the
 * one FakeDriver instance, which a test scripts before the calls and inspects after them.
 */
#include "support/FakeDriver.h"

#include "platform/numbers/RealText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The entries are plain functions without a context argument, so they can reach their state only
// through the single instance.
FakeDriver& State() {
    return FakeDriver::Instance();
}

// Records the call and answers its scripted status.
ViStatus Record(ViSession vi, DriverCall call, bool isQuery) {
    FakeDriver& fake = State();
    // A call on a wrong session is counted but still logged and answered, so the test sees the
    // count and the application runs on.
    if (vi != kTestSession) {
        ++fake.wrongSessionCalls;
    }
    // The key is taken before the call is moved into the log. It is the header, or the entry name
    // for calls without one, and the statuses are looked up by it.
    const std::string key = call.header.empty() ? call.entry : call.header;
    fake.calls.push_back(std::move(call));
    if (fake.onCall) {
        // The hook runs before the status and the output are looked up, so it can change what this
        // very call answers. It gets a reference into calls, which ends if the hook clears them.
        fake.onCall(fake.calls.back());
    }
    // queryStatus beats the status scripted for a single header, but applies only to calls logged
    // as queries; a reset or a self-test is not affected.
    if (isQuery && fake.queryStatus) {
        return *fake.queryStatus;
    }
    const auto scripted = fake.statuses.find(key);
    return scripted == fake.statuses.end() ? 0 : scripted->second;
}

// Null means that nothing is scripted; the caller then leaves the output untouched. The lookup
// uses find, as indexing the map would add an entry of 0.
const double* Number(const std::string& key) {
    const auto found = State().numbers.find(key);
    return found == State().numbers.end() ? nullptr : &found->second;
}

const std::string* Text(const std::string& key) {
    const auto found = State().texts.find(key);
    return found == State().texts.end() ? nullptr : &found->second;
}

// Copies a scripted text into a driver buffer of size characters, terminated, as a driver does.
void CopyText(const std::string* text, ViChar* buffer, std::size_t size) {
    if (text != nullptr && size > 0) {
        // One place is kept for the terminator: "A.02.00" in a buffer of 4 becomes "A.0". The test
        // for size > 0 above keeps size - 1 from wrapping round.
        const std::size_t length = std::min(text->size(), size - 1);
        std::memcpy(buffer, text->data(), length);
        buffer[length] = '\0';
    }
}

ViStatus FakeCmd(ViSession vi, ViString header) {
    return Record(vi, Cmd(header), false);
}

ViStatus FakeCmdInt(ViSession vi, ViString header, ViInt32 value, ViInt32 flag) {
    return Record(vi, CmdInt(header, value, flag), false);
}

ViStatus FakeCmdInt16Query(ViSession vi, ViString header, ViPInt16 value) {
    const ViStatus status = Record(vi, Int16Query(header), true);
    // A scripted number that is no 16-bit integer is a reply the driver would refuse.
    const double* answer = Number(header);
    // 40000 is out of range and leaves *value as it was, while 256.7 is cut to 256. The conversion
    // of a double outside the range would be undefined.
    if (answer != nullptr && *answer >= INT16_MIN && *answer <= INT16_MAX) {
        *value = static_cast<ViInt16>(*answer);
    }
    return status;
}

// Logs the query and answers a status, but writes no value, even when a number is scripted for the
// header.
ViStatus FakeCmdInt32Query(ViSession vi, ViString header, ViPInt32 /*value*/) {
    return Record(vi, {"kvx2260_cmdInt32_Q", header, "", std::nullopt}, true);
}

ViStatus FakeCmdReal(ViSession vi, ViString header, ViReal64 value, ViInt32 flag) {
    return Record(vi, CmdReal(header, value, flag), false);
}

ViStatus FakeCmdReal64Query(ViSession vi, ViString header, ViPReal64 value) {
    const ViStatus status = Record(vi, Real64Query(header), true);
    if (const double* answer = Number(header)) {
        *value = *answer;
    }
    return status;
}

ViStatus FakeCmdReal32Query(ViSession vi, ViString header, ViPReal32 /*value*/) {
    return Record(vi, {"kvx2260_cmdReal32_Q", header, "", std::nullopt}, true);
}

ViStatus FakeCmdString(ViSession vi, ViString header, ViString argument, ViInt32 flag) {
    return Record(vi, CmdString(header, argument, flag), false);
}

ViStatus FakeCmdStringQuery(ViSession vi, ViString header, ViInt32 size, ViChar reply[]) {
    const ViStatus status = Record(vi, StringQuery(header, size), true);
    // The text is copied whatever the status, so a scripted failure can still come with a filled
    // buffer.
    CopyText(Text(header), reply, static_cast<std::size_t>(size));
    return status;
}

// Shared by the two queries that send no header; the entry name is the key for both status and
// number. The scripted number must fit 16 bits, as it is converted without a check.
ViStatus FakeSessionQuery(ViSession vi, const char* entry, ViPInt16 value) {
    const ViStatus status = Record(vi, {entry, "", "", std::nullopt}, true);
    if (const double* answer = Number(entry)) {
        *value = static_cast<ViInt16>(*answer);
    }
    return status;
}

ViStatus FakeOpcQuery(ViSession vi, ViPInt16 complete) {
    return FakeSessionQuery(vi, "kvx2260_opc_Q", complete);
}

ViStatus FakeReadStatusByte(ViSession vi, ViPInt16 statusByte) {
    return FakeSessionQuery(vi, "kvx2260_readStatusByte_Q", statusByte);
}

ViStatus FakeReset(ViSession vi) {
    const ViStatus status = Record(vi, {"kvx2260_reset", "", "", std::nullopt}, false);
    // The hook runs after the reset is logged, so a test can put the scripted replies back to
    // their reset values there.
    if (State().onReset) {
        State().onReset();
    }
    return status;
}

ViStatus FakeClose(ViSession vi) {
    return Record(vi, {"kvx2260_close", "", "", std::nullopt}, false);
}

// Status, result and message share one key, "kvx2260_self_test", in three separate maps.
ViStatus FakeSelfTest(ViSession vi, ViPInt16 result, ViChar message[]) {
    const ViStatus status = Record(vi, {"kvx2260_self_test", "", "", std::nullopt}, false);
    if (const double* answer = Number("kvx2260_self_test")) {
        *result = static_cast<ViInt16>(*answer);
    }
    CopyText(Text("kvx2260_self_test"), message, driver::kTextSize);
    return status;
}

ViStatus FakeErrorQuery(ViSession vi, ViPInt32 code, ViChar message[]) {
    const ViStatus status = Record(vi, {"kvx2260_error_query", "", "", std::nullopt}, false);
    if (const double* answer = Number("kvx2260_error_query")) {
        *code = static_cast<ViInt32>(*answer);
    }
    CopyText(Text("kvx2260_error_query"), message, driver::kTextSize);
    return status;
}

ViStatus FakeErrorMessage(ViSession vi, ViStatus status, ViChar message[]) {
    // The status asked about is logged as the argument, so a test can tell which one was looked
    // up; answer is the status of the look-up itself.
    const ViStatus answer =
        Record(vi, {"kvx2260_error_message", "", std::to_string(status), std::nullopt}, false);
    CopyText(Text("kvx2260_error_message"), message, driver::kTextSize);
    return answer;
}

ViStatus FakeRevisionQuery(ViSession vi, ViChar driverRevision[], ViChar firmwareRevision[]) {
    const ViStatus status = Record(vi, {"kvx2260_revision_query", "", "", std::nullopt}, false);
    // The two texts have keys of their own, "driver" and "firmware", while the status is scripted
    // under the entry name.
    CopyText(Text("driver"), driverRevision, driver::kTextSize);
    CopyText(Text("firmware"), firmwareRevision, driver::kTextSize);
    return status;
}

ViStatus FakeViWrite(ViSession vi, ViBuf buffer, ViUInt32 count, ViPUInt32 written) {
    // The length comes from count, as a VISA buffer need not be terminated and may hold zero
    // bytes.
    const std::string bytes(reinterpret_cast<const char*>(buffer), count);
    const ViStatus status = Record(vi, {"viWrite", "", bytes, std::nullopt}, false);
    *written = count;
    return status;
}

// Terminating a job leaves no entry in calls and succeeds whatever is scripted. A session, degree
// or job id other than the expected one adds to wrongSessionCalls.
ViStatus FakeViTerminate(ViSession vi, ViUInt16 degree, ViUInt32 jobId) {
    FakeDriver& fake = State();
    if (vi != kTestSession || degree != VI_NULL || jobId != VI_NULL) {
        ++fake.wrongSessionCalls;
    }
    ++fake.terminations;
    if (fake.onTerminate) {
        fake.onTerminate();
    }
    return VI_SUCCESS;
}

ViStatus FakeViRead(ViSession vi, ViPBuf buffer, ViUInt32 count, ViPUInt32 read) {
    const ViStatus status = Record(vi, {"viRead", "", std::to_string(count), std::nullopt}, false);
    const std::string& reply = State().visaReply;
    const ViUInt32 length = std::min<ViUInt32>(count, static_cast<ViUInt32>(reply.size()));
    // The whole buffer is filled with the digit 1 first, so code that reads past the returned
    // length gets wrong digits instead of a handy zero. With the reply "0,1\n" and a count of 8,
    // the buffer holds "0,1\n1111" and *read is 4. The reply is not used up: a second read gets it
    // again.
    std::memset(buffer, '1', count);
    std::memcpy(buffer, reply.data(), length);
    *read = length;
    return status;
}

// The explicit entry type makes a fake whose signature differs from the driver's a compile error.
template <class Entry>
void AddEntry(dynlib::EntryTable& table, const char* name, Entry entry) {
    table.Add(name, entry);
}

} // namespace

// Makes a failed comparison readable: CmdInt("OUTP:STAT", 1, 0) prints as
// kvx2260_cmdInt("OUTP:STAT", "1", flag 0). Calls without a flag end after the argument.
std::ostream& operator<<(std::ostream& out, const DriverCall& call) {
    out << call.entry << "(\"" << call.header << "\", \"" << call.argument << "\"";
    if (call.flag) {
        out << ", flag " << *call.flag;
    }
    return out << ")";
}

// This and the builders below make the logged call and can make a test's expected one, so both get
// the same entry name and the same argument text.
DriverCall Cmd(std::string header) {
    return {"kvx2260_cmd", std::move(header), "", std::nullopt};
}

DriverCall CmdInt(std::string header, int32_t value, int32_t flag) {
    return {"kvx2260_cmdInt", std::move(header), std::to_string(value), flag};
}

DriverCall CmdReal(std::string header, double value, int32_t flag) {
    // The value is kept as text, so two reals count as equal when FormatReal writes them alike.
    return {"kvx2260_cmdReal", std::move(header), FormatReal(value), flag};
}

DriverCall CmdString(std::string header, std::string argument, int32_t flag) {
    return {"kvx2260_cmdString", std::move(header), std::move(argument), flag};
}

DriverCall Int16Query(std::string header) {
    return {"kvx2260_cmdInt16_Q", std::move(header), "", std::nullopt};
}

DriverCall Real64Query(std::string header) {
    return {"kvx2260_cmdReal64_Q", std::move(header), "", std::nullopt};
}

DriverCall StringQuery(std::string header, int32_t size) {
    return {"kvx2260_cmdString_Q", std::move(header), std::to_string(size), std::nullopt};
}

FakeDriver& FakeDriver::Instance() {
    // Built on first use and kept until the process ends, so the function pointers and scripts
    // stay reachable from any test.
    static FakeDriver fake;
    return fake;
}

// Resets the scripts, hooks, counters and log, but not the two entry tables, which only the
// constructor fills.
void FakeDriver::Clear() {
    calls.clear();
    wrongSessionCalls = 0;
    statuses.clear();
    queryStatus.reset();
    numbers.clear();
    texts.clear();
    visaReply.clear();
    onReset = nullptr;
    onCall = nullptr;
    terminations = 0;
    onTerminate = nullptr;
}

namespace {

// The session-opening entries the application binds when it opens the driver session.

ViStatus FakeInit(ViRsrc resource, ViBoolean idQuery, ViBoolean reset, ViPSession vi) {
    *vi = kTestSession;
    // The session is handed out whatever the scripted status. The idQuery value is logged as the
    // argument and reset as the flag.
    return Record(kTestSession, {"kvx2260_init", resource, std::to_string(idQuery), int32_t{reset}},
                  false);
}

ViStatus FakeTimeOut(ViSession vi, ViInt32 milliseconds) {
    return Record(vi, {"kvx2260_timeOut", "", std::to_string(milliseconds), std::nullopt}, false);
}

ViStatus FakeErrorQueryDetect(ViSession vi, ViBoolean on) {
    return Record(vi, {"kvx2260_errorQueryDetect", "", std::to_string(on), std::nullopt}, false);
}

} // namespace

// The names must match those the application resolves. Driver and VISA entries go into separate
// tables, because the application loads them through separate loaders.
FakeDriver::FakeDriver() {
    AddEntry<driver::InitEntry>(driverEntries, "kvx2260_init", FakeInit);
    AddEntry<driver::TimeOutEntry>(driverEntries, "kvx2260_timeOut", FakeTimeOut);
    AddEntry<driver::ErrorQueryDetectEntry>(driverEntries, "kvx2260_errorQueryDetect",
                                            FakeErrorQueryDetect);
    AddEntry<driver::CmdEntry>(driverEntries, "kvx2260_cmd", FakeCmd);
    AddEntry<driver::CmdIntEntry>(driverEntries, "kvx2260_cmdInt", FakeCmdInt);
    AddEntry<driver::CmdInt16QueryEntry>(driverEntries, "kvx2260_cmdInt16_Q", FakeCmdInt16Query);
    AddEntry<driver::CmdInt32QueryEntry>(driverEntries, "kvx2260_cmdInt32_Q", FakeCmdInt32Query);
    AddEntry<driver::CmdRealEntry>(driverEntries, "kvx2260_cmdReal", FakeCmdReal);
    AddEntry<driver::CmdReal64QueryEntry>(driverEntries, "kvx2260_cmdReal64_Q", FakeCmdReal64Query);
    AddEntry<driver::CmdReal32QueryEntry>(driverEntries, "kvx2260_cmdReal32_Q", FakeCmdReal32Query);
    AddEntry<driver::CmdStringEntry>(driverEntries, "kvx2260_cmdString", FakeCmdString);
    AddEntry<driver::CmdStringQueryEntry>(driverEntries, "kvx2260_cmdString_Q", FakeCmdStringQuery);
    AddEntry<driver::OpcQueryEntry>(driverEntries, "kvx2260_opc_Q", FakeOpcQuery);
    AddEntry<driver::ReadStatusByteEntry>(driverEntries, "kvx2260_readStatusByte_Q",
                                          FakeReadStatusByte);
    AddEntry<driver::ResetEntry>(driverEntries, "kvx2260_reset", FakeReset);
    AddEntry<driver::CloseEntry>(driverEntries, "kvx2260_close", FakeClose);
    AddEntry<driver::SelfTestEntry>(driverEntries, "kvx2260_self_test", FakeSelfTest);
    AddEntry<driver::ErrorQueryEntry>(driverEntries, "kvx2260_error_query", FakeErrorQuery);
    AddEntry<driver::ErrorMessageEntry>(driverEntries, "kvx2260_error_message", FakeErrorMessage);
    AddEntry<driver::RevisionQueryEntry>(driverEntries, "kvx2260_revision_query",
                                         FakeRevisionQuery);
    AddEntry<driver::VisaWriteEntry>(visaEntries, "viWrite", FakeViWrite);
    AddEntry<driver::VisaReadEntry>(visaEntries, "viRead", FakeViRead);
    AddEntry<driver::VisaTerminateEntry>(visaEntries, "viTerminate", FakeViTerminate);
}
