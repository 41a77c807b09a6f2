/*
 * Keeps one process-wide callback with its context behind a mutex, and an atomic flag beside them
 * so that an untraced call costs one load and no lock. A TracedCall reads the flag and both clocks
 * when it is constructed, before the I/O. Report then takes the elapsed time, copies the sink
 * under the lock and hands one event to the callback.
 */
#include "BusTrace.h"

#include <atomic>
#include <mutex>

namespace k2260::driver {
namespace {

struct Sink {
    kvx2260_trace_callback callback = nullptr;
    void* context = nullptr;
};

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Sink& TheSink() {
    static Sink sink;
    return sink;
}

std::atomic<bool>& Installed() {
    static std::atomic<bool> active{false};
    return active;
}

} // namespace

void SetTraceCallback(kvx2260_trace_callback callback, void* context) {
    std::lock_guard lock(SinkMutex());
    TheSink() = Sink{callback, context};
    Installed().store(callback != nullptr, std::memory_order_release);
}

TracedCall::TracedCall() : active_(Installed().load(std::memory_order_acquire)) {
    if (active_) {
        wallStart_ = std::chrono::system_clock::now();
        start_ = std::chrono::steady_clock::now();
    }
}

void TracedCall::Report(ViSession vi, ViInt32 direction, std::string_view data,
                        ViStatus status) const {
    if (!active_) {
        return;
    }
    // Taken before the lock, so a wait for the mutex is not counted as bus time.
    const auto duration = std::chrono::steady_clock::now() - start_;
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = TheSink();
    }
    // Called outside the lock: the callback may itself set or remove the callback.
    if (!sink.callback) {
        // The callback was removed after this call had started.
        return;
    }
    const kvx2260_trace_event event{
        vi,
        direction,
        data.data(),
        static_cast<ViUInt32>(data.size()),
        std::chrono::duration<double>(wallStart_.time_since_epoch()).count(),
        std::chrono::duration<double>(duration).count(),
        status,
    };
    sink.callback(&event, sink.context);
}

} // namespace k2260::driver
