// The command line of k2260-sim.
#pragma once

#include "Instrument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace k2260sim {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1"; // loopback unless asked otherwise
    uint16_t port = 5025;                  // 0 takes a free port
    std::string logFile;                   // every received message appended; none when empty
    int replyDelayMs = 0;                  // wait before each reply
    bool noReply = false;                  // execute queries but send nothing back
    std::optional<long> dropAfter;         // close a connection when it sends one more message
    std::string dropOnHeader;              // close a connection on a unit with this header
    std::string noReplyOnHeader;           // execute but never answer a message with this header
    size_t maxConnections = 16;
    size_t maxLineLength = 64 * 1024;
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
};

// The options, or the text of what is wrong with them.
std::variant<CommandLine, std::string> ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();

} // namespace k2260sim
