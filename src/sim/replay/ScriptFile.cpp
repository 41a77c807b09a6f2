/*
 * Opens a script by path, accepts it only when the descriptor is a regular file, and feeds it to
 * an istream through a buffer refilled block by block.
 */
#include "replay/ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace k2260sim {

std::unique_ptr<ScriptFile> ScriptFile::Open(const std::string& path, std::string& error) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before it could be refused.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    // The open descriptor is examined rather than the path, so the file checked is the very one
    // that will be read.
    if (::fstat(fd.Get(), &info) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return nullptr;
    }
    return std::unique_ptr<ScriptFile>(new ScriptFile(std::move(fd)));
}

ScriptFile::Buffer::int_type ScriptFile::Buffer::underflow() {
    while (true) {
        const ssize_t count = ::read(fd.Get(), data, sizeof data);
        if (count > 0) {
            setg(data, data, data + count);
            return traits_type::to_int_type(data[0]);
        }
        if (count == 0) {
            return traits_type::eof();
        }
        // An interrupted read is simply repeated. The text is stored before the throw because the
        // stream swallows the exception and keeps only its bad state.
        if (errno != EINTR) {
            error = std::strerror(errno);
            throw std::runtime_error(error);
        }
    }
}

} // namespace k2260sim
