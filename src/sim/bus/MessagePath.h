// The way every received program message goes, whatever transport brought it: into the log,
// through the fault switches, to the device, and back out as the reply to send (when, and
// whether at all). The raw socket and VXI-11 both use it, so a fault holds on both.
#pragma once

#include "bus/LineAssembler.h"
#include "device/Device.h"
#include "options/FaultPlan.h"
#include "options/ServerOptions.h"

#include <chrono>
#include <fstream>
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

    // One message of a connection that has handled `messagesHandled` before it (counted on).
    Delivery Deliver(const AssembledLine& line, long& messagesHandled);

    // Whether a connection that has had this many messages takes no more (--drop-after).
    bool DropsAfter(long messagesHandled) const { return plan_.DropsAfter(messagesHandled); }

private:
    const ServerOptions& options_;
    FaultPlan plan_;
    Device& device_;
    std::ofstream log_;
};

} // namespace k2260sim
