#include "vxi11/Vxi11Link.h"

#include "device/Device.h"

#include <algorithm>
#include <vector>

namespace k2260sim {

namespace {

constexpr size_t kMaxQueuedLines = 64;
constexpr size_t kOutputHighWater = 2 * Device::kMaxResponseLength;

} // namespace

bool Vxi11Link::Accepting() const {
    return lines_.size() < kMaxQueuedLines && outputBytes_ < kOutputHighWater;
}

void Vxi11Link::Write(std::string_view data, bool end) {
    std::vector<AssembledLine> lines;
    assembler_.Feed(data, lines);
    // END on the last byte terminates the message as a line feed would.
    if (end && (data.empty() || data.back() != '\n')) {
        assembler_.Feed("\n", lines);
    }
    for (AssembledLine& line : lines) {
        lines_.push_back(std::move(line));
    }
}

bool Vxi11Link::Process(MessagePath& path, Clock::time_point now) {
    if (delayedReply_ && now >= replyDue_) {
        outputBytes_ += delayedReply_->size();
        output_.push_back(std::move(*delayedReply_));
        delayedReply_.reset();
    }
    closing_ = closing_ || path.DropsAfter(messagesHandled_);
    while (!closing_ && !delayedReply_ && !lines_.empty() && outputBytes_ < kOutputHighWater) {
        const AssembledLine line = std::move(lines_.front());
        lines_.pop_front();
        Delivery delivery = path.Deliver(line, messagesHandled_);
        if (delivery.closeConnection) {
            return false;
        }
        closing_ = path.DropsAfter(messagesHandled_);
        if (!delivery.reply) {
            continue;
        }
        if (delivery.delay.count() > 0) {
            delayedReply_ = std::move(delivery.reply);
            replyDue_ = now + delivery.delay;
        } else {
            outputBytes_ += delivery.reply->size();
            output_.push_back(std::move(*delivery.reply));
        }
    }
    if (closing_) {
        lines_.clear();
    }
    return true;
}

std::optional<Vxi11Link::Clock::time_point> Vxi11Link::NextDue() const {
    if (!delayedReply_) {
        return std::nullopt;
    }
    return replyDue_;
}

Vxi11Link::Piece Vxi11Link::Read(uint32_t requestSize, std::optional<char> termChar) {
    Piece piece;
    std::string& message = output_.front();
    size_t length = std::min<size_t>(requestSize, message.size());
    if (termChar) {
        if (const size_t at = message.find(*termChar); at < length) {
            length = at + 1;
            piece.reason |= kReasonTermChar;
        }
    }
    piece.data = message.substr(0, length);
    outputBytes_ -= length;
    if (length == message.size()) {
        piece.reason |= kReasonEnd;
        output_.pop_front();
    } else {
        message.erase(0, length);
        if (length == requestSize) {
            piece.reason |= kReasonRequestCount;
        }
    }
    return piece;
}

void Vxi11Link::Clear() {
    assembler_ = LineAssembler(maxLineLength_);
    lines_.clear();
    output_.clear();
    outputBytes_ = 0;
    delayedReply_.reset();
}

} // namespace k2260sim
