// How a server's poll() loop is told to stop, from another thread or a signal handler: a
// byte in a non-blocking pipe whose read end the loop polls first.
#pragma once

#include "net/UniqueFd.h"

#include <poll.h>
#include <vector>

namespace k2260sim {

class StopPipe {
public:
    StopPipe();

    bool Valid() const { return read_.Valid(); }
    // The entry to put first among the descriptors a loop polls.
    pollfd Entry() const { return {read_.Get(), POLLIN, 0}; }
    // Async-signal-safe.
    void Signal() const;
    // What Signal() writes to, for a signal handler that keeps no pointer to this object.
    int WriteEnd() const { return write_.Get(); }
    // Polls `fds`, whose first entry is Entry(); false once the pipe was signalled or poll()
    // failed for good. An interrupted wait answers true with no events.
    bool Wait(std::vector<pollfd>& fds, int timeoutMs) const;

private:
    UniqueFd read_;
    UniqueFd write_;
};

} // namespace k2260sim
