/*
 * Turns the program's arguments into options in two stages. TakeProgramOptions removes the trace
 * file and joins the other arguments into one line; ParseCommandLine then searches that line for
 * the resource and the switches. The search runs on a lower-case copy in which the start of each
 * word is found once and shared by the option and switch lookups.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string Uppered(std::string_view text) {
    std::string uppered(text);
    std::transform(uppered.begin(), uppered.end(), uppered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return uppered;
}

constexpr std::string_view kBlanks = " \t";

// Where each word of the line starts: at the beginning or after a blank.
std::vector<size_t> WordStarts(const std::string& line) {
    std::vector<size_t> starts;
    // After the last word find_first_of gives npos, and searching on from npos gives npos again,
    // which ends the loop. " /n  -r" yields 1 and 5.
    for (size_t at = line.find_first_not_of(kBlanks); at != std::string::npos;
         at = line.find_first_not_of(kBlanks, line.find_first_of(kBlanks, at))) {
        starts.push_back(at);
    }
    return starts;
}

std::string_view WordAt(const std::string& line, size_t start) {
    const size_t end = line.find_first_of(kBlanks, start);
    return std::string_view(line).substr(start, end == std::string::npos ? end : end - start);
}

// A switch is a word of its own, so a host name such as "k2260-rack" switches nothing.
bool HasSwitch(const std::string& line, const std::vector<size_t>& starts, char letter) {
    return std::any_of(starts.begin(), starts.end(), [&](size_t start) {
        const std::string_view word = WordAt(line, start);
        return word.size() == 2 && (word[0] == '/' || word[0] == '-') && word[1] == letter;
    });
}

// The first word starting with the option; the resource may follow it directly or after blanks.
std::optional<size_t> OptionAt(const std::string& line, const std::vector<size_t>& starts,
                               std::string_view option) {
    for (const size_t start : starts) {
        if (line.compare(start, option.size(), option) == 0) {
            return start;
        }
    }
    return std::nullopt;
}

// Skips the two characters of the option, then any blanks. Both "/avxi0" and "/a vxi0" give
// "vxi0"; an option with nothing behind it gives an empty string.
std::string WordAfter(const std::string& line, size_t optionAt) {
    const size_t start = line.find_first_not_of(kBlanks, optionAt + 2);
    if (start == std::string::npos) {
        return {};
    }
    return std::string(WordAt(line, start));
}

} // namespace

CommandLineOptions ParseCommandLine(std::string_view line) {
    const std::string lowered = Lowered(line);
    const std::vector<size_t> starts = WordStarts(lowered);
    CommandLineOptions options;
    std::optional<size_t> resourceAt = OptionAt(lowered, starts, "/a");
    if (!resourceAt) {
        resourceAt = OptionAt(lowered, starts, "-a");
    }
    if (resourceAt) {
        // The name is cut from the lower-case copy, so its own case is gone and upper case is the
        // one form passed on: "/A vxi0::8::Instr" gives "VXI0::8::INSTR".
        options.resource = Uppered(WordAfter(lowered, *resourceAt));
    }
    options.acceptAll = HasSwitch(lowered, starts, 'n');
    options.reset = HasSwitch(lowered, starts, 'r');
    return options;
}

ProgramOptions TakeProgramOptions(int argc, const char* const* argv) {
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--trace" && i + 1 < argc) {
            // Stepping i here consumes the file name, so it does not reach the command line as
            // well. A repeated option replaces the earlier name.
            options.traceFile = argv[++i];
            continue;
        }
        if (!options.commandLine.empty()) {
            options.commandLine += ' ';
        }
        options.commandLine += argument;
    }
    return options;
}
