#include "rawsocket/MessageSession.h"

#include "commands/Device.h"

#include <vector>

namespace k2260sim {

namespace {

// Output beyond this stops reading from the connection until the peer takes its replies.
constexpr size_t kOutputHighWater = 2 * Device::kMaxResponseLength;
constexpr size_t kMaxQueuedLines = 64;

} // namespace

MessageSession::MessageSession(Channel& channel, MessagePath& path, size_t maxLineLength)
    : channel_(channel), path_(path), maxLineLength_(maxLineLength), assembler_(maxLineLength) {}

void MessageSession::Receive(std::string_view bytes) {
    std::vector<AssembledLine> lines;
    assembler_.Feed(bytes, lines);
    for (AssembledLine& line : lines) {
        queue_.Push(std::move(line));
    }
}

void MessageSession::Process(Clock::time_point now) {
    if (!dropped_) {
        dropped_ = !queue_.Run(
            path_, now, [this] { return channel_.output.size() < kOutputHighWater; },
            [this](std::string&& reply) { channel_.output += reply; });
    }
    const bool owesNothing = !queue_.HoldsReply() && channel_.output.empty();
    const bool ending = dropped_ || queue_.Closing() || (channel_.inputEnded && queue_.Empty());
    // A peer that closed its sending side still gets the replies to what it sent.
    if (owesNothing && ending) {
        channel_.closed = true;
    }
}

bool MessageSession::WantsInput() const {
    return !dropped_ && !queue_.Closing() && queue_.Count() < kMaxQueuedLines &&
           queue_.Bytes() < maxLineLength_ && channel_.output.size() < kOutputHighWater;
}

} // namespace k2260sim
