#pragma once

#include <string>
#include <string_view>
#include <vector>

class CInstrument;

// One exchange of the SCPI console: the line the operator typed goes to the instrument through
// the program's own session, and what comes back is shown under it.
namespace console {

struct Exchange {
    bool sent = false;               // false: refused before anything went to the instrument
    std::vector<std::string> answer; // the reply of a query, or the reason for a refusal
    std::vector<std::string> errors; // what failed, then every error the instrument queued
};

// Checks the line, sends it, then empties the instrument's error queue into errors.
Exchange Send(CInstrument& instrument, std::string_view line, const std::string& timeOutText);

} // namespace console
