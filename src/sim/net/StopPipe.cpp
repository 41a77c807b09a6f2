/*
 * Wakes a poll() loop through a pipe: Signal() writes a byte that nothing here reads back, so the
 * read end stays readable and later Wait() calls also answer false.
 */
#include "net/StopPipe.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace k2260sim {

StopPipe::StopPipe() {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        read_.Reset(fds[0]);
        write_.Reset(fds[1]);
    }
}

void StopPipe::Signal() const {
    const char byte = 's';
    [[maybe_unused]] const auto written = ::write(write_.Get(), &byte, 1);
}

bool StopPipe::Wait(std::vector<pollfd>& fds, int timeoutMs) const {
    if (::poll(fds.data(), fds.size(), timeoutMs) < 0) {
        if (errno != EINTR) {
            return false;
        }
        // An interrupted poll() reports no events, so older revents are cleared before the test
        // below can read them.
        for (pollfd& entry : fds) {
            entry.revents = 0;
        }
    }
    return (fds[0].revents & POLLIN) == 0;
}

} // namespace k2260sim
