#include "rawsocket/MessageSession.h"

#include "device/Device.h"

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
        queuedBytes_ += line.text.size();
        lines_.push_back(std::move(line));
    }
}

void MessageSession::Process(Clock::time_point now) {
    if (delayedReply_ && now >= replyDue_) {
        channel_.output += *delayedReply_;
        delayedReply_.reset();
    }
    if (path_.DropsAfter(messagesHandled_)) {
        BeginClosing();
    }
    while (!closing_ && !delayedReply_ && !lines_.empty() &&
           channel_.output.size() < kOutputHighWater) {
        const AssembledLine line = std::move(lines_.front());
        lines_.pop_front();
        queuedBytes_ -= line.text.size();
        if (!Handle(line, now) || path_.DropsAfter(messagesHandled_)) {
            BeginClosing();
        }
    }
    const bool owesNothing = !delayedReply_ && channel_.output.empty();
    // A peer that closed its sending side still gets the replies to what it sent.
    if (owesNothing && (closing_ || (channel_.inputEnded && lines_.empty()))) {
        channel_.closed = true;
    }
}

bool MessageSession::WantsInput() const {
    return !closing_ && lines_.size() < kMaxQueuedLines && queuedBytes_ < maxLineLength_ &&
           channel_.output.size() < kOutputHighWater;
}

std::optional<Session::Clock::time_point> MessageSession::NextDue() const {
    if (!delayedReply_) {
        return std::nullopt;
    }
    return replyDue_;
}

bool MessageSession::Handle(const AssembledLine& line, Clock::time_point now) {
    Delivery delivery = path_.Deliver(line, messagesHandled_);
    if (delivery.closeConnection) {
        return false;
    }
    if (!delivery.reply) {
        return true;
    }
    if (delivery.delay.count() > 0) {
        delayedReply_ = std::move(delivery.reply);
        replyDue_ = now + delivery.delay;
    } else {
        channel_.output += *delivery.reply;
    }
    return true;
}

void MessageSession::BeginClosing() {
    closing_ = true;
    lines_.clear();
    queuedBytes_ = 0;
}

} // namespace k2260sim
