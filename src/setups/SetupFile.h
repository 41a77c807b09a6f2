#pragma once

#include <optional>
#include <string>
#include <string_view>

class CInstrument;

// Instrument setups as plain SCPI scripts: a first comment line naming the instrument and the
// date, then one "HEADER value" line per setting of the setups' table, in its order.
namespace setup {

// The script of what the instrument holds now. companion: the K2261 is there, so its settings
// are asked and written too. Raises CInstrumentError when the instrument fails; answers
// nothing, with the reason in problem, when it answers a value a setup cannot write back.
std::optional<std::string> ComposeSetup(CInstrument& instrument, bool companion,
                                        std::string_view identity, std::string_view date,
                                        std::string& problem);

// The first line the instrument would not take.
struct RecallStop {
    int lineNumber = 0; // from 1
    std::string line;
    std::string reason;
};

// Plays the script back line by line with error checking, skipping comments and blank lines;
// stops at the first line that holds more than one command or that the instrument refuses.
// Nothing when every line was taken.
std::optional<RecallStop> RecallSetup(CInstrument& instrument, std::string_view script,
                                      const std::string& timeOutText);

// "Line N (TEXT): REASON", TEXT being at most the first 80 characters of the line.
std::string DescribeStop(const RecallStop& stop);

} // namespace setup
