// The simulator's VXI-11 side: the core channel (DEVICE_CORE), the abort channel
// (DEVICE_ASYNC) and, when asked, a portmapper that tells clients the core port. One
// connection loop serves them all; each connection has its own links, and every program
// message goes through the message path the raw socket uses too.
//
// Robustness: a record that breaks its framing or outgrows the limit, or a message that is no
// RPC call at all, closes the connection; a call to an unknown program, version or procedure,
// or with arguments that do not decode, gets the RPC error reply.
#pragma once

#include "bus/MessagePath.h"
#include "net/ConnectionLoop.h"
#include "net/UniqueFd.h"
#include "options/ServerOptions.h"
#include "vxi11/Vxi11Protocol.h"
#include "vxi11/Vxi11Session.h"

#include <cstdint>
#include <optional>
#include <string>

namespace k2260sim {

class Vxi11Server {
public:
    // The most data one device_write may carry (the link's maxRecvSize).
    static constexpr uint32_t kMaxReceiveSize = vxi11::kMaxReceiveSize;

    // `path` may be shared with the other transport; it outlives the server.
    Vxi11Server(ServerOptions options, MessagePath& path);

    // Binds the core and abort channels (and port 111 for the portmapper); answers what
    // failed, or nothing.
    std::optional<std::string> Listen();
    std::string CoreAddress() const;       // "ADDR:PORT"
    std::string PortmapperAddress() const; // "ADDR:111"
    uint16_t CorePort() const { return services_.corePort; }
    uint16_t AbortPort() const { return services_.abortPort; }
    uint16_t PortmapperPort() const { return portmapperPort_; }
    // How many device_read calls wait for a reply now; safe from any thread.
    int PendingReads() const { return services_.pendingReads.load(); }

    // Serves until Stop().
    void Run() { loop_.Run(); }
    // Safe from another thread and from a signal handler.
    void Stop() const { loop_.Stop(); }
    int StopDescriptor() const { return loop_.StopDescriptor(); }

private:
    void Serve(const UniqueFd& listener, vxi11::Service service);

    ServerOptions options_;
    Vxi11Services services_;
    ConnectionLoop loop_; // after the services its sessions use
    UniqueFd coreListener_;
    UniqueFd abortListener_;
    UniqueFd portmapperListener_;
    uint16_t portmapperPort_ = 0;
};

} // namespace k2260sim
