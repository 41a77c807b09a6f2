#include "net/StopSignals.h"

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace k2260sim {

namespace {

std::atomic<int> g_targets[StopSignals::kMaxTargets] = {-1, -1, -1, -1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int) {
    const int savedErrno = errno;
    for (const std::atomic<int>& target : g_targets) {
        const int fd = target.load();
        if (fd >= 0) {
            const char byte = 's';
            [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
        }
    }
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals(const std::vector<int>& stopDescriptors) {
    int slot = 0;
    for (const int fd : stopDescriptors) {
        if (slot < kMaxTargets) {
            g_targets[slot++].store(fd);
        }
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    // A handler that began on another thread before the lines above may still be writing: the
    // caller joins its other threads first and closes the descriptors only after this.
    for (std::atomic<int>& target : g_targets) {
        target.store(-1);
    }
}

} // namespace k2260sim
