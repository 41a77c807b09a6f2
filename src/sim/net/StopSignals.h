// SIGTERM and SIGINT as a stop request to the servers: the handler writes a byte to each stop
// descriptor published before it was installed. It keeps errno, and it touches nothing but
// lock-free atomics and write(), so it is safe on any thread at any moment; the descriptors
// stay published until the handlers that use them are gone.
#pragma once

#include <csignal>
#include <vector>

namespace k2260sim {

class StopSignals {
public:
    static constexpr int kMaxTargets = 4;

    // Publishes the descriptors (at most kMaxTargets) and installs the handler.
    explicit StopSignals(const std::vector<int>& stopDescriptors);
    // Puts the earlier handlers back first, then withdraws the descriptors.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

} // namespace k2260sim
