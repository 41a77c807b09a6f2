// The driver's only view of the bus: send one message, read one reply, poll the status byte.
// Framing, error checks and parsing live above it, once.
#pragma once

#include "visatype.h"

#include <string>
#include <string_view>

namespace k2260::driver {

// One message as the transport writes it. A short one is built whole in `head`; a long
// argument (a list of values) stays where the caller holds it, as `body` between `head` (the
// header and its blank) and `tail` (a chained query and the line feed), and is never copied.
struct Message {
    std::string head;
    std::string_view body;
    std::string tail;
};

struct Reply {
    // The reply up to its terminator (kept), at most kMaxKept bytes of it.
    std::string text;
    // A longer reply is read to its end all the same, so the next operation stays in step;
    // then `overflowed` is set. `tail` keeps the reply's last bytes, where a chained *ESR?
    // answer is.
    bool overflowed = false;
    std::string tail;

    static constexpr std::size_t kMaxKept = 64 * 1024;
    static constexpr std::size_t kTailSize = 64;
};

class Transport {
public:
    virtual ~Transport() = default;
    // Writes head, body and tail as one message, its line end included.
    virtual ViStatus Send(const Message& message) = 0;
    virtual ViStatus Receive(Reply& reply) = 0;
    virtual ViStatus ReadStatusByte(ViUInt16& statusByte) = 0;
};

} // namespace k2260::driver
