// The simulator's VXI-11 side: the core channel (DEVICE_CORE), the abort channel
// (DEVICE_ASYNC) and, when asked, a portmapper that tells clients the core port. One poll()
// loop serves them all; each connection has its own links, and every program message goes
// through the same message path as on the raw socket.
//
// Robustness: a record that breaks its framing or outgrows the limit, or a message that is no
// RPC call at all, closes the connection; a call to an unknown program, version or procedure,
// or with arguments that do not decode, gets the RPC error reply.
#pragma once

#include "Device.h"
#include "MessagePath.h"
#include "RpcCall.h"
#include "RpcRecordReader.h"
#include "ServerOptions.h"
#include "StopPipe.h"
#include "UniqueFd.h"
#include "Vxi11Link.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <string>

namespace k2260sim {

class Vxi11Server {
public:
    // The most data one device_write may carry (the link's maxRecvSize).
    static constexpr uint32_t kMaxReceiveSize = 64 * 1024;

    Vxi11Server(ServerOptions options, Device& device);

    // Binds the core and abort channels (and port 111 for the portmapper) and opens the log;
    // answers what failed, or nothing.
    std::optional<std::string> Listen();
    std::string CoreAddress() const;       // "ADDR:PORT"
    std::string PortmapperAddress() const; // "ADDR:111"
    uint16_t CorePort() const { return corePort_; }
    uint16_t AbortPort() const { return abortPort_; }
    uint16_t PortmapperPort() const { return portmapperPort_; }

    // Serves until Stop().
    void Run();
    // Safe from another thread and from a signal handler.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;

    enum class Service { kCore, kAbort, kPortmapper };

    // A device_read that waits for a reply.
    struct PendingRead {
        uint32_t xid = 0;
        int32_t link = 0;
        uint32_t requestSize = 0;
        std::optional<char> termChar;
        std::optional<Clock::time_point> deadline; // none: it waits as long as it takes
    };

    struct Connection {
        Connection(UniqueFd socket, Service kind, size_t maxRecord)
            : fd(std::move(socket)), service(kind), reader(maxRecord) {}
        UniqueFd fd;
        Service service;
        RpcRecordReader reader;
        std::deque<std::string> calls; // received records, not handled yet
        std::string output;
        std::optional<PendingRead> pending;
        bool inputEnded = false;
        bool closed = false;
    };

    struct LinkEntry {
        Connection* owner;
        Vxi11Link link;
    };

    void Accept(int listener, Service service);
    void Receive(Connection& connection);
    void Send(Connection& connection);
    void Process(Connection& connection, Clock::time_point now);
    // Handles the first queued call; false when it has to wait (device_write to a full link).
    bool HandleCall(Connection& connection, Clock::time_point now);
    void Dispatch(Connection& connection, const RpcCall& call, Clock::time_point now);
    void DispatchCore(Connection& connection, const RpcCall& call, Clock::time_point now);
    void DispatchAbort(Connection& connection, const RpcCall& call);
    void DispatchPortmapper(Connection& connection, const RpcCall& call);
    void CompleteRead(Connection& connection, int32_t error);
    LinkEntry* OwnLink(Connection& connection, int32_t link);
    bool LockedAgainst(int32_t link) const;
    bool WantsInput(const Connection& connection) const;
    int PollTimeoutMs(Clock::time_point now) const;
    void Close(Connection& connection);

    ServerOptions options_;
    Device& device_;
    MessagePath path_;
    UniqueFd coreListener_;
    UniqueFd abortListener_;
    UniqueFd portmapperListener_;
    StopPipe stopPipe_;
    uint16_t corePort_ = 0;
    uint16_t abortPort_ = 0;
    uint16_t portmapperPort_ = 0;
    std::list<Connection> connections_;
    std::map<int32_t, LinkEntry> links_;
    int32_t nextLink_ = 1;
    // The link holding the device lock (device_lock); other links' I/O is refused meanwhile.
    std::optional<int32_t> lockHolder_;
};

} // namespace k2260sim
