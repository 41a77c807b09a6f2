// One raw-socket connection: its byte stream cut into program messages, each run through the
// message path in arrival order, the replies queued for sending with the fault switches
// applied (a reply held back, the connection ended after N messages or on a header).
#pragma once

#include "bus/LineAssembler.h"
#include "bus/MessagePath.h"
#include "net/ConnectionLoop.h"

#include <deque>
#include <optional>
#include <string>

namespace k2260sim {

class MessageSession : public Session {
public:
    MessageSession(Channel& channel, MessagePath& path, size_t maxLineLength);

    void Receive(std::string_view bytes) override;
    void Process(Clock::time_point now) override;
    bool WantsInput() const override;
    std::optional<Clock::time_point> NextDue() const override;
    bool HoldsReply() const override { return delayedReply_.has_value(); }

private:
    // Executes one message; false when a fault switch closes the connection instead.
    bool Handle(const AssembledLine& line, Clock::time_point now);
    // Stops taking input; the connection ends once its replies are out.
    void BeginClosing();

    Channel& channel_;
    MessagePath& path_;
    size_t maxLineLength_;
    LineAssembler assembler_;
    std::deque<AssembledLine> lines_; // received, not executed yet
    size_t queuedBytes_ = 0;          // the text of `lines_`
    std::optional<std::string> delayedReply_;
    Clock::time_point replyDue_{};
    long messagesHandled_ = 0;
    bool closing_ = false; // closed once the replies owed are out
};

} // namespace k2260sim
