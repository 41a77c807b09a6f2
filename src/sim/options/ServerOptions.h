// The command line of k2260-sim.
#pragma once

#include "device/Instrument.h"
#include "options/FaultPlan.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace k2260sim {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1"; // loopback unless asked otherwise
    uint16_t port = 5025;                  // 0 takes a free port
    std::string logFile;                   // every received message appended; none when empty
    FaultSwitches faults;
    size_t maxConnections = 16;
    // A connection that has neither sent nor been sent a byte for this long, and is owed no
    // reply, is closed, so silent clients cannot hold every place; zero keeps them open.
    std::chrono::milliseconds idleTimeout{60000};
    // No list the instrument holds is longer; a message beyond it is discarded with -363.
    size_t maxLineLength = 16 * 1024 * 1024;
    // VXI-11 beside the socket: the core channel's port (0 takes a free one; none: no VXI-11),
    // the GPIB address its "gpib0,N" device stands for, and a portmapper on port 111.
    std::optional<uint16_t> vxi11Port;
    int gpibAddress = 9;
    bool portmapper = false;
    uint16_t portmapperPort = 111; // what clients ask; tests use a free one
};

struct CommandLine {
    ServerOptions server;
    DeviceConfig device;
    bool help = false;
    // --replay FILE: run the script against the instrument itself instead of serving.
    std::string replayFile;
};

// The options, or the text of what is wrong with them.
std::variant<CommandLine, std::string> ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();

} // namespace k2260sim
