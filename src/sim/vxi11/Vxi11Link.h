// The device side of one VXI-11 link: the bytes device_write brought, cut into program
// messages (LF, or END on the last byte), the response messages waiting for device_read, and
// device_clear. Messages go through the same path as on the raw socket.
#pragma once

#include "bus/LineAssembler.h"
#include "bus/MessagePath.h"
#include "bus/MessageQueue.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace k2260sim {

class Vxi11Link {
public:
    using Clock = std::chrono::steady_clock;

    explicit Vxi11Link(size_t maxLineLength)
        : maxLineLength_(maxLineLength), assembler_(maxLineLength) {}

    // Whether the link takes more input now; while it does not, device_write waits.
    bool Accepting() const;
    void Write(std::string_view data, bool end);
    // Runs the queued messages whose turn has come; false when a fault switch closes the
    // connection at once.
    bool Process(MessagePath& path, Clock::time_point now);
    // A fault switch ends the connection now that the link's replies are out (--drop-after).
    bool Finished() const { return queue_.Closing() && !queue_.HoldsReply() && output_.empty(); }
    // When a delayed reply falls due.
    std::optional<Clock::time_point> NextDue() const { return queue_.NextDue(); }

    bool MessageAvailable() const { return !output_.empty(); }

    struct Piece {
        std::string data;
        int32_t reason = 0; // kReason* bits
    };
    static constexpr int32_t kReasonRequestCount = 1;
    static constexpr int32_t kReasonTermChar = 2;
    static constexpr int32_t kReasonEnd = 4;
    // Takes at most requestSize bytes of the first waiting response message, ending early at
    // the termination character when asked; END comes with its last byte. Needs output.
    Piece Read(uint32_t requestSize, std::optional<char> termChar);

    // IEEE 488.2 device clear: input, queued messages and output are dropped, a delayed reply
    // with them; the status registers stay.
    void Clear();

private:
    size_t maxLineLength_;
    LineAssembler assembler_;
    MessageQueue queue_;
    std::deque<std::string> output_;
    size_t outputBytes_ = 0;
};

} // namespace k2260sim
