// The raw SCPI socket side of the simulator: one listener whose connections each get a
// message session, all served by one connection loop.
#pragma once

#include "bus/MessagePath.h"
#include "net/ConnectionLoop.h"
#include "net/UniqueFd.h"
#include "options/ServerOptions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace k2260sim {

class Server {
public:
    // `path` may be shared with the other transport; it outlives the server.
    Server(ServerOptions options, MessagePath& path);

    // Binds and listens; answers what failed, or nothing.
    std::optional<std::string> Listen();
    // "ADDR:PORT" as bound (the port chosen by the system for port 0).
    std::string BoundAddress() const;
    uint16_t BoundPort() const { return boundPort_; }

    // Serves until Stop().
    void Run() { loop_.Run(); }
    // Safe from another thread and from a signal handler.
    void Stop() const { loop_.Stop(); }
    int StopDescriptor() const { return loop_.StopDescriptor(); }

private:
    ServerOptions options_;
    MessagePath& path_;
    ConnectionLoop loop_;
    UniqueFd listener_;
    uint16_t boundPort_ = 0;
};

} // namespace k2260sim
