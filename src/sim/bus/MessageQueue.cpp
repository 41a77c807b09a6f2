/*
 * Passes queued messages to MessagePath in order of arrival until something stops the loop: no
 * room, a held reply, a dropped connection or the message limit. bytes_ has to change with every
 * push and pop of lines_.
 */
#include "bus/MessageQueue.h"

namespace k2260sim {

void MessageQueue::Push(AssembledLine line) {
    bytes_ += line.text.size();
    lines_.push_back(std::move(line));
}

bool MessageQueue::Run(MessagePath& path, Clock::time_point now,
                       const std::function<bool()>& hasRoom,
                       const std::function<void(std::string&&)>& emit) {
    // The due reply goes out without asking hasRoom, and before any newer message runs.
    if (delayedReply_ && now >= replyDue_) {
        emit(std::move(*delayedReply_));
        delayedReply_.reset();
    }
    closing_ = closing_ || path.DropsAfter(messagesHandled_);
    bool goesOn = true;
    while (goesOn && !closing_ && !delayedReply_ && !lines_.empty() && hasRoom()) {
        const AssembledLine line = std::move(lines_.front());
        lines_.pop_front();
        bytes_ -= line.text.size();
        Delivery delivery = path.Deliver(line, messagesHandled_);
        goesOn = !delivery.closeConnection;
        closing_ = path.DropsAfter(messagesHandled_);
        if (!delivery.reply) {
            continue;
        }
        if (delivery.delay.count() > 0) {
            delayedReply_ = std::move(delivery.reply);
            replyDue_ = now + delivery.delay;
        } else {
            emit(std::move(*delivery.reply));
        }
    }
    // The messages still queued will not run, but a held reply stays for a later Run.
    if (closing_ || !goesOn) {
        lines_.clear();
        bytes_ = 0;
    }
    return goesOn;
}

std::optional<MessageQueue::Clock::time_point> MessageQueue::NextDue() const {
    if (!delayedReply_) {
        return std::nullopt;
    }
    return replyDue_;
}

// messagesHandled_ and closing_ stay, so clearing does not restart the --drop-after count.
void MessageQueue::Clear() {
    lines_.clear();
    bytes_ = 0;
    delayedReply_.reset();
}

} // namespace k2260sim
