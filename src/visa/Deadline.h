// The point in time an I/O operation must give up by (VI_TMO_INFINITE: never).
#pragma once

#include "visatype.h"

#include <chrono>

namespace k2260::visa {

class Deadline {
public:
    static Deadline After(ViUInt32 milliseconds);

    bool Infinite() const { return infinite_; }
    bool Expired() const { return !infinite_ && std::chrono::steady_clock::now() >= at_; }
    // The timeout argument for poll(): -1 when infinite, 0 once expired.
    int PollTimeout() const;

private:
    std::chrono::steady_clock::time_point at_{};
    bool infinite_ = false;
};

} // namespace k2260::visa
