// One raw-socket connection: its byte stream cut into program messages, run in arrival order
// and their replies queued for sending, with the fault switches applied (a reply held back,
// the connection ended after N messages or on a header).
#pragma once

#include "bus/LineAssembler.h"
#include "bus/MessagePath.h"
#include "bus/MessageQueue.h"
#include "net/ConnectionLoop.h"

namespace k2260sim {

class MessageSession : public Session {
public:
    MessageSession(Channel& channel, MessagePath& path, size_t maxLineLength);

    void Receive(std::string_view bytes) override;
    void Process(Clock::time_point now) override;
    bool WantsInput() const override;
    std::optional<Clock::time_point> NextDue() const override { return queue_.NextDue(); }
    bool HoldsReply() const override { return queue_.HoldsReply(); }

private:
    Channel& channel_;
    MessagePath& path_;
    size_t maxLineLength_;
    LineAssembler assembler_;
    MessageQueue queue_;
    bool dropped_ = false; // closed once the replies owed are out (--drop-on)
};

} // namespace k2260sim
