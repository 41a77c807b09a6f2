// What the fault switches of the command line do to one program message: close the link
// instead, answer late, answer nothing, leave the line end off, or answer a query with garbage
// or with SCPI's not-a-number. Header switches compare each unit's header as received,
// case-insensitively; every switch given is honoured, and they combine.
#pragma once

#include "scpi/ProgramMessage.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace k2260sim {

struct FaultSwitches {
    int replyDelayMs = 0;                                  // before every reply
    std::vector<std::pair<std::string, int>> replyDelayOn; // header, milliseconds
    bool noReply = false;                                  // execute queries, answer nothing
    std::vector<std::string> noReplyOn;
    std::optional<long> dropAfter; // close a connection once it had this many messages
    std::vector<std::string> dropOn;
    std::vector<std::string> noLineEndOn;
    std::vector<std::string> garbageOn;
    std::vector<std::string> nanOn;
};

// The reply of a query under --garbage-on and under --nan-on.
inline constexpr std::string_view kGarbageReply = "#@!GARBAGE\x7F!@#";
inline constexpr std::string_view kNotANumberReply = "9.91E+37";

class FaultPlan {
public:
    explicit FaultPlan(FaultSwitches switches);

    struct MessageFaults {
        bool drop = false; // close the connection instead of executing the message
        bool silent = false;
        bool lineEnd = true;
        int delayMs = 0;
    };
    MessageFaults ForMessage(std::string_view message) const;
    // The reply a query unit sends under the switches (its own one, garbage or not-a-number).
    void RewriteReply(const ProgramUnit& unit, std::string& reply) const;
    // Whether a connection that has had this many messages is closed now.
    bool DropsAfter(long messages) const;

private:
    FaultSwitches switches_;
    bool anyHeaderSwitch_ = false;
};

} // namespace k2260sim
