#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>

namespace {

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

bool Contains(const std::string& line, std::string_view option) {
    return line.find(option) != std::string::npos;
}

std::string WordAfter(const std::string& line, size_t optionAt) {
    const size_t start = line.find_first_not_of(" \t", optionAt + 2);
    if (start == std::string::npos) {
        return {};
    }
    const size_t end = line.find_first_of(" \t", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

CommandLineOptions ParseCommandLine(std::string_view line) {
    const std::string lowered = Lowered(line);
    CommandLineOptions options;
    size_t resourceAt = lowered.find("/a");
    if (resourceAt == std::string::npos) {
        resourceAt = lowered.find("-a");
    }
    if (resourceAt != std::string::npos) {
        options.resource = Uppered(WordAfter(lowered, resourceAt));
    }
    options.acceptAll = Contains(lowered, "/n") || Contains(lowered, "-n");
    options.reset = Contains(lowered, "/r") || Contains(lowered, "-r");
    return options;
}

std::string JoinArguments(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            line += ' ';
        }
        line += argv[i];
    }
    return line;
}
