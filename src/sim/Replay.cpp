#include "Replay.h"

#include <string>
#include <string_view>

namespace k2260sim {

namespace {

// The longest line the socket would take; a longer one is reported as the socket reports it.
constexpr size_t kMaxLineLength = 64 * 1024;

bool CarriesNoCommand(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

} // namespace

int Replay(Device& device, std::istream& script, std::ostream& out) {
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
        if (line.size() > kMaxLineLength) {
            device.ReportInputOverrun();
        } else if (const auto reply = device.Execute(line)) {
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
