// The program messages one connection (or one VXI-11 link) has received and not run yet, run
// in turn through the message path: a reply held back holds back the messages behind it, and
// once --drop-after is reached no more are run.
#pragma once

#include "bus/LineAssembler.h"
#include "bus/MessagePath.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace k2260sim {

class MessageQueue {
public:
    using Clock = std::chrono::steady_clock;

    void Push(AssembledLine line);
    size_t Count() const { return lines_.size(); }
    size_t Bytes() const { return bytes_; }
    bool Empty() const { return lines_.empty(); }

    // Gives a held reply that fell due to `emit`, then runs the messages whose turn has come
    // while `hasRoom()` says the output takes more, each reply to `emit`. False when a fault
    // switch closes the connection instead of running a message (--drop-on).
    bool Run(MessagePath& path, Clock::time_point now, const std::function<bool()>& hasRoom,
             const std::function<void(std::string&&)>& emit);

    // Takes no more messages: the connection ends once its replies are out (--drop-after).
    bool Closing() const { return closing_; }
    bool HoldsReply() const { return delayedReply_.has_value(); }
    // When the held reply falls due.
    std::optional<Clock::time_point> NextDue() const;
    // Drops the messages and the held reply (device clear).
    void Clear();

private:
    std::deque<AssembledLine> lines_;
    size_t bytes_ = 0; // the text of `lines_`
    std::optional<std::string> delayedReply_;
    Clock::time_point replyDue_{};
    long messagesHandled_ = 0;
    bool closing_ = false;
};

} // namespace k2260sim
