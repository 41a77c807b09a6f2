/*
 * Works out which faults apply to a message and rewrites query replies. The constructor
 * upper-cases the headers of the switches once, so later lookups upper-case only the unit's header
 * and compare exactly. ForMessage() judges the whole message, while RewriteReply() handles one
 * unit.
 */
#include "options/FaultPlan.h"

#include "scpi/Mnemonic.h"

#include <algorithm>

namespace k2260sim {

namespace {

void UpperCaseAll(std::vector<std::string>& headers) {
    for (std::string& header : headers) {
        header = ToUpper(header);
    }
}

bool Lists(const std::vector<std::string>& headers, const std::string& header) {
    return std::find(headers.begin(), headers.end(), header) != headers.end();
}

} // namespace

FaultPlan::FaultPlan(FaultSwitches switches) : switches_(std::move(switches)) {
    for (auto& [header, ms] : switches_.replyDelayOn) {
        header = ToUpper(header);
    }
    UpperCaseAll(switches_.noReplyOn);
    UpperCaseAll(switches_.dropOn);
    UpperCaseAll(switches_.noLineEndOn);
    UpperCaseAll(switches_.garbageOn);
    UpperCaseAll(switches_.nanOn);
    // garbageOn and nanOn are left out because ForMessage() does not use them; RewriteReply()
    // tests those lists itself.
    anyHeaderSwitch_ = !switches_.replyDelayOn.empty() || !switches_.noReplyOn.empty() ||
                       !switches_.dropOn.empty() || !switches_.noLineEndOn.empty();
}

FaultPlan::MessageFaults FaultPlan::ForMessage(std::string_view message) const {
    MessageFaults faults;
    faults.silent = switches_.noReply;
    faults.delayMs = switches_.replyDelayMs;
    if (!anyHeaderSwitch_) {
        return faults; // a long list message is parsed once, by the device
    }
    // One matching unit is enough to drop, silence or strip the line end, and the longest delay
    // wins: a general delay of 100 with matches of 50 and 300 gives 300.
    for (const ProgramUnit& unit : ParseProgramMessage(message)) {
        const std::string header = ToUpper(unit.header);
        faults.drop = faults.drop || Lists(switches_.dropOn, header);
        faults.silent = faults.silent || Lists(switches_.noReplyOn, header);
        faults.lineEnd = faults.lineEnd && !Lists(switches_.noLineEndOn, header);
        for (const auto& [delayed, ms] : switches_.replyDelayOn) {
            if (delayed == header) {
                faults.delayMs = std::max(faults.delayMs, ms);
            }
        }
    }
    return faults;
}

void FaultPlan::RewriteReply(const ProgramUnit& unit, std::string& reply) const {
    if (switches_.garbageOn.empty() && switches_.nanOn.empty()) {
        return;
    }
    const std::string header = ToUpper(unit.header);
    // Garbage wins when a header is in both lists.
    if (Lists(switches_.garbageOn, header)) {
        reply = kGarbageReply;
    } else if (Lists(switches_.nanOn, header)) {
        reply = kNotANumberReply;
    }
}

// Without dropAfter this is false for any count; a dropAfter of 0 is already met at zero messages.
bool FaultPlan::DropsAfter(long messages) const {
    return switches_.dropAfter && messages >= *switches_.dropAfter;
}

} // namespace k2260sim
