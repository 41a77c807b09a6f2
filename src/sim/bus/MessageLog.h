// The --log file: every received message as one line, and the simulator's own notes as lines
// that start with "# " (a comment to --replay). One writer for every transport, so that no two
// lines mix.
#pragma once

#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace k2260sim {

class MessageLog {
public:
    // Appends to `path`; answers what failed, or nothing.
    std::optional<std::string> Open(const std::string& path);

    // Nothing is written while no log is open.
    void Message(std::string_view text);
    void Note(std::string_view text);

private:
    void WriteLine(std::string_view prefix, std::string_view text);

    std::mutex mutex_;
    std::ofstream file_;
};

} // namespace k2260sim
