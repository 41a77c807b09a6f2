/*
 * Writes the instrument's state as a script and plays such a script back. Saving walks the
 * settings table and asks the instrument for each value through ReadSettingArgument; recalling
 * sends the text lines themselves through SendScpi, without consulting the table. Recall undoes
 * nothing: the lines before the one it stops at stay in force.
 */
#include "setups/SetupFile.h"

#include "instrument/Instrument.h"
#include "instrument/InstrumentError.h"
#include "instrument/InstrumentFailure.h"
#include "instrument/ScpiLine.h"
#include "instrument/SettingCodes.h"
#include "setups/SetupTable.h"

namespace setup {

namespace {

// A message box shows no more of the offending line than this: a recalled file may hold a line
// of any length.
constexpr std::size_t kQuotedLineLength = 80;

std::string JoinedReasons(const std::vector<std::string>& reasons) {
    std::string joined;
    for (const std::string& reason : reasons) {
        joined += (joined.empty() ? "" : "; ") + reason;
    }
    return joined.empty() ? "the instrument refused it" : joined;
}

} // namespace

std::optional<std::string> ComposeSetup(CInstrument& instrument, bool companion,
                                        std::string_view identity, std::string_view date,
                                        std::string& problem) {
    std::string script = "# " + std::string(identity) + " " + std::string(date) + "\n";
    for (const SettingRow& row : SettingRows()) {
        if (row.companion && !companion) {
            continue;
        }
        // The function is asked only for rows marked this way, which are left out of the script
        // while it is DC.
        if (row.skipWhileDc) {
            int16_t function = -1;
            instrument.GetFunction(function);
            if (function == FunctionCode::kDc) {
                continue;
            }
        }
        // An empty problem beside a missing argument means there is nothing to write, as for the
        // filter's corner while the filter is off. Text left over from earlier would turn that
        // into a failure.
        problem.clear();
        const auto argument = ReadSettingArgument(instrument, row, &problem);
        if (!argument) {
            if (!problem.empty()) {
                return std::nullopt;
            }
            continue;
        }
        script += std::string(row.header) + " " + *argument + "\n";
    }
    return script;
}

std::optional<RecallStop> RecallSetup(CInstrument& instrument, std::string_view script,
                                      const std::string& timeOutText) {
    int lineNumber = 0;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        // Comments and blank lines count too, so the number is the line's place in the file.
        ++lineNumber;
        // Files written on Windows end their lines with CR LF.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (scpi_line::IsCommentOrBlank(line)) {
            continue;
        }
        // Filled in before sending, so either way of stopping can return it; the copy also gives
        // SendScpi the terminating null a view lacks.
        RecallStop stop{lineNumber, std::string(scpi_line::Trimmed(line)), {}};
        if (const auto refusal = scpi_line::Refusal(line)) {
            stop.reason = *refusal;
            return stop;
        }
        std::string reply;
        try {
            instrument.SendScpi(stop.line.c_str(), reply);
        } catch (const CInstrumentError&) {
            stop.reason = JoinedReasons(
                failure::Describe(instrument, instrument.GetLastStatus(), timeOutText));
            return stop;
        }
    }
    return std::nullopt;
}

std::string DescribeStop(const RecallStop& stop) {
    const std::string_view line = std::string_view(stop.line).substr(0, kQuotedLineLength);
    return "Line " + std::to_string(stop.lineNumber) + " (" + std::string(line) +
           "): " + stop.reason;
}

} // namespace setup
