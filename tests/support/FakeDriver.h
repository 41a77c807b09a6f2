#pragma once

#include "instrument/DriverEntries.h"
#include "platform/dynlib/EntryResolver.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// One call that reached the fake driver or the fake VISA: the entry, the header (empty for the
// entries that take none), the argument as text (text arguments verbatim, numbers in their
// shortest decimal form, buffer sizes of queries) and the driver flag where the entry takes one.
struct DriverCall {
    std::string entry;
    std::string header;
    std::string argument;
    std::optional<int32_t> flag;

    bool operator==(const DriverCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DriverCall& call);

// Expected calls, written the way the driver receives them.
DriverCall Cmd(std::string header);
DriverCall CmdInt(std::string header, int32_t value, int32_t flag);
DriverCall CmdReal(std::string header, double value, int32_t flag);
DriverCall CmdString(std::string header, std::string argument, int32_t flag);
DriverCall Int16Query(std::string header);
DriverCall Real64Query(std::string header);
DriverCall StringQuery(std::string header, int32_t size);

// The session every fake entry expects.
inline constexpr ViSession kTestSession = 0x5A17;

// An in-process K2260 driver and VISA made of C functions over one shared state: every call is
// recorded, and statuses and replies are scripted by header (or by entry name for the entries
// without a header). Unscripted calls succeed with status 0 and write nothing.
class FakeDriver {
public:
    // The one state the C entries reach; Clear() before each test.
    static FakeDriver& Instance();
    void Clear();

    // Every driver entry under its name, and viWrite / viRead / viTerminate.
    dynlib::EntryTable driverEntries;
    dynlib::EntryTable visaEntries;

    std::vector<DriverCall> calls;
    // Calls made on any session other than kTestSession.
    int wrongSessionCalls = 0;

    // Status answered by header (or entry name); every query entry fails with queryStatus when
    // it is set.
    std::map<std::string, ViStatus> statuses;
    std::optional<ViStatus> queryStatus;

    // Replies by header (or entry name): numbers for the numeric queries, texts for the text
    // queries. Revision texts under "driver" and "firmware", the error code under
    // "kvx2260_error_query".
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;

    // What viRead delivers; the rest of its buffer is filled with '1' so that a scan past the
    // bytes read shows.
    std::string visaReply;

    // Runs inside kvx2260_reset, after the call has been recorded.
    std::function<void()> onReset;
    // Runs for every call right after it has been recorded, before its status is answered.
    std::function<void(const DriverCall&)> onCall;
    // viTerminate is not recorded among the calls (it comes from another thread than the call
    // it ends): it counts and runs onTerminate.
    int terminations = 0;
    std::function<void()> onTerminate;

private:
    FakeDriver();
};
