/*
 * Runs one SCPI line against an instrument and keeps the errors of refused lines. Execute splits
 * the line into header and argument and sends it to Query or Command, which first try the common
 * commands they know and then look the header up in the settings table. A refusal queues a code
 * with its text and returns false. The queue is emptied from the front by TakeError, either for
 * the error query or for the instrument's own QueryError, so an error read one way is gone for the
 * other.
 */
#include "setups/EmulatedScpi.h"

#include "instrument/Instrument.h"
#include "instrument/ScpiLine.h"
#include "setups/ScpiHeaderPattern.h"
#include "setups/SetupTable.h"

namespace {

// The standard's numbers and texts for what the emulation refuses.
constexpr int32_t kUndefinedHeader = -113;
constexpr int32_t kIllegalParameterValue = -224;
constexpr int32_t kParameterNotAllowed = -108;
constexpr int32_t kMissingParameter = -109;
constexpr int32_t kQueueOverflow = -350;

// A header as the table and the common commands name it: without a leading ':'.
std::string_view Rooted(std::string_view header) {
    // ":SYST:ERR" becomes "SYST:ERR"; a single colon is removed, and an empty header passes
    // through.
    if (!header.empty() && header.front() == ':') {
        header.remove_prefix(1);
    }
    return header;
}

} // namespace

bool CEmulatedScpi::Execute(CInstrument& instrument, std::string_view line, std::string& reply) {
    // Commands and refused lines therefore leave an empty reply.
    reply.clear();
    const std::string_view header = scpi_line::Header(line);
    const std::string_view argument = scpi_line::Argument(line);
    if (scpi_line::IsQuery(line)) {
        if (!argument.empty()) {
            Queue(kParameterNotAllowed, "Parameter not allowed");
            return false;
        }
        // Drops the question mark that ends a query header, since the patterns and the table are
        // matched without it.
        return Query(instrument, header.substr(0, header.size() - 1), reply);
    }
    return Command(instrument, header, argument);
}

bool CEmulatedScpi::Query(CInstrument& instrument, std::string_view header, std::string& reply) {
    const std::string_view name = Rooted(header);
    if (scpi_header::Matches("*IDN", name)) {
        reply = kIdentity;
        return true;
    }
    if (scpi_header::Matches("*OPC", name)) {
        reply = "1";
        return true;
    }
    if (scpi_header::Matches("SYSTem:ERRor[:NEXT]", name)) {
        int32_t code = 0;
        std::string text = "No error";
        // Its result can be ignored: an empty queue leaves both defaults in place and the reply
        // reads 0,"No error". After an unknown header it reads -113,"Undefined header".
        TakeError(code, text);
        reply = std::to_string(code) + ",\"" + text + "\"";
        return true;
    }
    const setup::SettingRow* row = setup::FindSettingRow(name);
    if (row == nullptr) {
        Queue(kUndefinedHeader, "Undefined header");
        return false;
    }
    std::string problem;
    const auto argument = setup::ReadSettingArgument(instrument, *row, &problem);
    // The filter's corner while it is off reads as its upper corner, where *RST leaves it.
    reply = argument ? *argument : (problem.empty() ? "MAX" : "");
    return true;
}

bool CEmulatedScpi::Command(CInstrument& instrument, std::string_view header,
                            std::string_view argument) {
    const std::string_view name = Rooted(header);
    if (scpi_header::Matches("*RST", name) || scpi_header::Matches("*CLS", name)) {
        if (!argument.empty()) {
            Queue(kParameterNotAllowed, "Parameter not allowed");
            return false;
        }
        // The two commands do not overlap: *RST leaves the queued errors, and *CLS leaves the
        // settings.
        if (scpi_header::Matches("*RST", name)) {
            instrument.Reset();
        } else {
            errors_.clear();
        }
        return true;
    }
    const setup::SettingRow* row = setup::FindSettingRow(name);
    if (row == nullptr) {
        Queue(kUndefinedHeader, "Undefined header");
        return false;
    }
    if (argument.empty()) {
        Queue(kMissingParameter, "Missing parameter");
        return false;
    }
    if (!setup::WriteSettingArgument(instrument, *row, argument)) {
        Queue(kIllegalParameterValue, "Illegal parameter value");
        return false;
    }
    return true;
}

void CEmulatedScpi::Queue(int32_t code, std::string text) {
    // The last slot is reserved for the overflow entry. With a capacity of 4, three errors are
    // kept, the fourth is replaced by the overflow, and later ones are dropped.
    if (errors_.size() + 1 >= kQueueCapacity) {
        // The standard's rule: a full queue keeps its oldest entries and ends with an overflow.
        if (errors_.size() < kQueueCapacity) {
            errors_.push_back({kQueueOverflow, "Queue overflow"});
        }
        return;
    }
    errors_.push_back({code, std::move(text)});
}

// On an empty queue code and text stay as the caller set them, which the error query relies on for
// its defaults.
bool CEmulatedScpi::TakeError(int32_t& code, std::string& text) {
    if (errors_.empty()) {
        return false;
    }
    code = errors_.front().code;
    // Moved out before pop_front, which destroys the entry.
    text = std::move(errors_.front().text);
    errors_.pop_front();
    return true;
}
