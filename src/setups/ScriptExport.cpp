#include "setups/ScriptExport.h"

#include "instrument/ScpiLine.h"

#include <string_view>
#include <vector>

namespace {

// The program message's units, split at the ';' outside quoted strings.
std::vector<std::string_view> Units(std::string_view message) {
    std::vector<std::string_view> units;
    char quote = '\0';
    std::size_t start = 0;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (quote != '\0') {
            quote = c == quote ? '\0' : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            units.push_back(scpi_line::Trimmed(message.substr(start, i - start)));
            start = i + 1;
        }
    }
    units.push_back(scpi_line::Trimmed(message.substr(start)));
    return units;
}

// A unit after the first that names neither a common command nor the root continues the
// previous unit's path: on a line of its own it would mean something else.
bool StandsAlone(std::string_view unit) {
    return !unit.empty() && (unit.front() == '*' || unit.front() == ':');
}

} // namespace

std::string ScriptFromTrace(const std::deque<TraceEntry>& entries, bool queriesAsComments) {
    std::string script = "# SCPI script from the Corvena K2260 front panel's I/O trace\n";
    for (const TraceEntry& entry : entries) {
        if (entry.direction != TraceDirection::kWrite || entry.Failed()) {
            continue;
        }
        std::vector<std::string_view> units = Units(entry.text);
        if (units.size() > 1 && units.back() == "*ESR?") {
            units.pop_back();
        }
        bool splits = true;
        for (std::size_t i = 1; i < units.size(); ++i) {
            splits = splits && StandsAlone(units[i]);
        }
        if (!splits) {
            units = {scpi_line::Trimmed(entry.text)};
        }
        for (const std::string_view unit : units) {
            if (unit.empty()) {
                continue;
            }
            if (scpi_line::IsQuery(unit)) {
                if (queriesAsComments) {
                    script += "# " + std::string(unit) + "\n";
                }
            } else {
                script += std::string(unit) + "\n";
            }
        }
    }
    return script;
}
