#include "replay/Replay.h"

#include "bus/LineAssembler.h"

#include <algorithm>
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

// Takes what the stream holds, up to the chunk's size, into the chunk; nothing at its end.
// False when the read failed. Only bytes the buffer already holds are copied, so none that
// came before a failure are lost with it.
bool ReadSome(std::istream& script, std::string& chunk, size_t& count) {
    std::streambuf* source = script.rdbuf();
    try {
        if (source == nullptr || source->sgetc() == std::streambuf::traits_type::eof()) {
            count = 0;
            return source != nullptr;
        }
        const std::streamsize available =
            std::clamp<std::streamsize>(source->in_avail(), 1, std::ssize(chunk));
        count = static_cast<size_t>(source->sgetn(chunk.data(), available));
        return true;
    } catch (...) {
        script.setstate(std::ios::badbit);
        count = 0;
        return false;
    }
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
        size_t count = 0;
        // The lines that came whole before a failed read still run; the one it cut does not.
        const bool unreadable = !ReadSome(script, chunk, count);
        ended = unreadable || count == 0;
        lines.clear();
        assembler.Feed(std::string_view(chunk.data(), count), lines);
        if (ended && !unreadable) {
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
        if (unreadable) {
            return kReplayUnreadable;
        }
    }
    return 0;
}

} // namespace k2260sim
