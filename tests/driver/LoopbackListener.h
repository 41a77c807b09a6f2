// A listening socket on a free port of 127.0.0.1, for the stand-in instruments of the driver's
// tests and benchmark.
#pragma once

#include <cstdint>

namespace k2260::test {

struct LoopbackListener {
    int fd;
    std::uint16_t port;
};

// Throws std::runtime_error when no port can be had.
LoopbackListener ListenOnLoopback();

} // namespace k2260::test
