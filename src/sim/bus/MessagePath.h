// The way every received program message goes, whatever transport brought it: into the log,
// through the fault switches, to the device, and back out as the reply to send (when, and
// whether at all). The raw socket and VXI-11 share one, so a fault holds on both and the log
// lists the messages in the order the device ran them.
#pragma once

#include "bus/LineAssembler.h"
#include "bus/MessageLog.h"
#include "commands/Device.h"
#include "options/FaultPlan.h"
#include "options/ServerOptions.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace k2260sim {

struct Delivery {
    bool closeConnection = false;     // a fault switch ends the connection instead
    std::optional<std::string> reply; // the response message, with its LF unless a fault took it
    std::chrono::milliseconds delay{0};
};

class MessagePath {
public:
    MessagePath(const ServerOptions& options, Device& device);

    // Opens the log when one is asked for; answers what failed, or nothing.
    std::optional<std::string> OpenLog();
    // Says in the log, and on standard error, that a connection was closed for being idle.
    void NoteIdleClose(std::string_view transport, std::chrono::milliseconds idleFor);

    // One message of a connection that has handled `messagesHandled` before it (counted on).
    Delivery Deliver(const AssembledLine& line, long& messagesHandled);

    // The status byte a serial poll reads; `messageAvailable` tells whether the asking link
    // has output waiting.
    int StatusByte(bool messageAvailable) { return device_.StatusByte(messageAvailable); }

    // Whether a connection that has had this many messages takes no more (--drop-after).
    bool DropsAfter(long messagesHandled) const { return plan_.DropsAfter(messagesHandled); }

private:
    std::string logFile_;
    FaultPlan plan_;
    Device& device_;
    MessageLog log_;
    std::mutex order_; // a message is logged and run in one step
};

} // namespace k2260sim
