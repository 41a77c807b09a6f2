#include "lists/ListFileIo.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The error number is a parameter so that a caller can save errno before its cleaning up changes
// it.
ListFileResult Failed(int error) {
    return {false, std::strerror(error)};
}

// Closes the descriptor when the scope ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now; false (errno set) when the close reports a failure of the writes before it.
    bool Close() {
        const int fd = fd_;
        // Cleared before the close, so that the destructor does not close the same number again,
        // which might by then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take fewer bytes than offered; the loop goes on from the first byte not yet
        // taken. An interrupted call (EINTR) is simply repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a save replaces: a link's target, so the link stays a link.
std::string SaveTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // With a null buffer realpath allocates the result, which must be freed here once it is
        // copied.
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            std::string target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
}

// A new file gets what the creation of an ordinary file would give it.
mode_t NewFileMode() {
    // The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The temporary file sits in the target's own folder because rename cannot cross file systems.
// "/data/a.txt" gives "/data/.a.txt.XXXXXX", and a bare "a.txt" gives ".a.txt.XXXXXX"; mkstemp
// replaces the six X.
std::string TemporaryTemplate(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

} // namespace

ListFileResult ReadListFile(const std::string& path, std::string& text) {
    return ReadBoundedFile(path, text, kMaxListFileBytes);
}

ListFileResult ReadBoundedFile(const std::string& path, std::string& text, std::size_t maxBytes) {
    text.clear();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        return Failed(errno);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        return Failed(errno);
    }
    // A fifo or device could keep the program waiting or reading for ever.
    if (S_ISDIR(info.st_mode)) {
        return Failed(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return {false, "not a regular file"};
    }
    // The buffer starts at the file's size and one byte more (so that a file beyond the bound
    // shows as one), and grows should the file grow while it is read.
    const std::size_t bound = maxBytes + 1;
    std::vector<char> buffer(
        std::min(bound, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1));
    std::size_t done = 0;
    for (;;) {
        if (done == buffer.size()) {
            if (buffer.size() >= bound) {
                break;
            }
            buffer.resize(std::min(bound, buffer.size() * 2));
        }
        const ssize_t n = ::read(file.Get(), buffer.data() + done, buffer.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Failed(errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    text.assign(buffer.data(), done);
    return {true, {}};
}

ListFileResult WriteListFile(const std::string& path, const std::string& text) {
    const std::string target = SaveTarget(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) {
        return Failed(EISDIR);
    }
    std::string temporary = TemporaryTemplate(target);
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.Get() < 0) {
        return Failed(errno);
    }
    // The mask drops the file type bits: 0100640 becomes 0640. The mode must be set because
    // mkstemp creates the file for its owner alone.
    const mode_t mode = existed ? (old.st_mode & 07777) : NewFileMode();
    // The order matters: the data is flushed and the close checked before the rename, so the
    // target's name never passes to a file whose writing failed. The first failing step skips the
    // rest.
    const bool written = ::fchmod(file.Get(), mode) == 0 && WriteAll(file.Get(), text) &&
                         ::fsync(file.Get()) == 0 && file.Close() &&
                         ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        // Saved first, since unlink may overwrite errno and the caller would be given the wrong
        // reason.
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failed(error);
    }
    return {true, {}};
}
