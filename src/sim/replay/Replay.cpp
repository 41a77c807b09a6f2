#include "replay/Replay.h"

#include "bus/LineAssembler.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k2260sim {

namespace {

constexpr size_t kReadChunk = 64 * 1024;
constexpr size_t kQuotedLength = 200;

bool CarriesNoCommand(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

} // namespace

int Replay(Device& device, std::istream& script, std::ostream& out, size_t maxLineLength) {
    ErrorQueue& errors = device.Model().status.Errors();
    // Errors left by whatever ran before are not the script's.
    errors.Clear();
    LineAssembler assembler(maxLineLength);
    std::vector<AssembledLine> lines;
    std::string chunk(kReadChunk, '\0');
    long number = 0;
    bool ended = false;
    while (!ended) {
        script.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (script.bad()) {
            return kReplayUnreadable;
        }
        lines.clear();
        assembler.Feed(std::string_view(chunk.data(), static_cast<size_t>(script.gcount())), lines);
        ended = script.eof();
        if (ended) {
            assembler.Finish(lines);
        }
        for (const AssembledLine& line : lines) {
            ++number;
            if (!line.overlong && CarriesNoCommand(line.text)) {
                continue;
            }
            const std::optional<std::string> reply =
                line.overlong ? device.ExecuteOverrun(line.text) : device.Execute(line.text);
            if (reply) {
                out << *reply << '\n';
            }
            if (!errors.Empty()) {
                out << "line " << number << ": " << errors.Pop()
                    << " in: " << line.text.substr(0, kQuotedLength) << '\n';
                return 1;
            }
        }
    }
    return 0;
}

} // namespace k2260sim
