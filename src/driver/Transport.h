// The driver's only view of the bus: send one message, read one reply, poll the status byte.
// Framing, error checks and parsing live above it, once.
#pragma once

#include "visatype.h"

#include <string>
#include <string_view>

namespace k2260::driver {

struct Reply {
    // The reply up to its terminator (kept), at most kMaxKept bytes of it.
    std::string text;
    // A longer reply is read to its end all the same, so the next operation stays in step;
    // then `overflowed` is set and `tail` keeps its last bytes, where a chained *ESR? answer is.
    bool overflowed = false;
    std::string tail;

    static constexpr std::size_t kMaxKept = 64 * 1024;
    static constexpr std::size_t kTailSize = 64;
};

class Transport {
public:
    virtual ~Transport() = default;
    // `message` is sent with a line feed added.
    virtual ViStatus Send(std::string_view message) = 0;
    virtual ViStatus Receive(Reply& reply) = 0;
    virtual ViStatus ReadStatusByte(ViUInt16& statusByte) = 0;
};

} // namespace k2260::driver
