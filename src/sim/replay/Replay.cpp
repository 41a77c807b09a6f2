#include "replay/Replay.h"

#include <optional>
#include <string>
#include <string_view>

namespace k2260sim {

namespace {

// As much of an overlong line as the socket keeps to answer its last query.
constexpr size_t kOverrunTail = 256;

bool CarriesNoCommand(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

} // namespace

int Replay(Device& device, std::istream& script, std::ostream& out, size_t maxLineLength) {
    ErrorQueue& errors = device.Model().status.Errors();
    // Errors left by whatever ran before are not the script's.
    errors.Clear();
    std::string line;
    long number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (CarriesNoCommand(line)) {
            continue;
        }
        const std::optional<std::string> reply =
            line.size() > maxLineLength
                ? device.ExecuteOverrun(std::string_view(line).substr(line.size() - kOverrunTail))
                : device.Execute(line);
        if (reply) {
            out << *reply << '\n';
        }
        if (!errors.Empty()) {
            out << "line " << number << ": " << errors.Pop() << " in: " << line.substr(0, 200)
                << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace k2260sim
