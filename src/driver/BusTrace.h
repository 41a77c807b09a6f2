// The process's one I/O trace callback, and the timing of one VISA call for it. The transport
// is the only reporter, so every write and read appears once.
#pragma once

#include "kvx2260.h"

#include <chrono>
#include <string_view>

namespace k2260::driver {

void SetTraceCallback(kvx2260_trace_callback callback, void* context);

// Started before a VISA call, reported after it; costs nothing while no callback is set.
class TracedCall {
public:
    TracedCall();
    bool Active() const { return active_; }
    void Report(ViSession vi, ViInt32 direction, std::string_view data, ViStatus status) const;

private:
    bool active_;
    std::chrono::system_clock::time_point wallStart_{};
    std::chrono::steady_clock::time_point start_{};
};

} // namespace k2260::driver
