// The script file of --replay: only a regular file is taken (a device such as /dev/zero or a
// FIFO could stream for ever or block), and a read failure is kept to be reported, never
// taken for the end of the file.
#pragma once

#include "net/UniqueFd.h"

#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>

namespace k2260sim {

class ScriptFile {
public:
    // The open file, or nothing with what was wrong in `error`.
    static std::unique_ptr<ScriptFile> Open(const std::string& path, std::string& error);

    // Goes bad when a read fails.
    std::istream& Stream() { return stream_; }
    // What the failed read met; empty while none failed.
    const std::string& Error() const { return buffer_.error; }

private:
    // Reads the descriptor; a failed read throws, which the stream turns into its bad state.
    struct Buffer : std::streambuf {
        explicit Buffer(UniqueFd file) : fd(std::move(file)) {}
        int_type underflow() override;
        UniqueFd fd;
        char data[64 * 1024];
        std::string error;
    };

    explicit ScriptFile(UniqueFd fd) : buffer_(std::move(fd)), stream_(&buffer_) {}

    Buffer buffer_;
    std::istream stream_;
};

} // namespace k2260sim
