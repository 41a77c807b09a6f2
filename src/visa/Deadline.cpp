/*
 * Turns a VISA time-out into a fixed steady-clock instant, and that back into poll() timeouts.
 */
#include "Deadline.h"

#include "visa.h"

#include <algorithm>
#include <climits>

namespace k2260::visa {

Deadline Deadline::After(ViUInt32 milliseconds) {
    Deadline deadline;
    if (milliseconds == VI_TMO_INFINITE) {
        deadline.infinite_ = true;
    } else {
        deadline.at_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    }
    return deadline;
}

int Deadline::PollTimeout() const {
    if (infinite_) {
        return -1;
    }
    // Rounded up: 0.4 ms left gives 1, not a 0 that would make poll() return at once before the
    // instant has passed.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(at_ - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
}

} // namespace k2260::visa
