// The socket side of the simulator: a poll() loop that serves a bounded number of TCP
// connections, feeds each one's messages to the shared device in arrival order and sends the
// replies back, with the fault switches applied.
#pragma once

#include "bus/LineAssembler.h"
#include "bus/MessagePath.h"
#include "device/Device.h"
#include "net/StopPipe.h"
#include "net/UniqueFd.h"
#include "options/ServerOptions.h"

#include <chrono>
#include <deque>
#include <list>
#include <optional>
#include <string>

namespace k2260sim {

class Server {
public:
    Server(ServerOptions options, Device& device);

    // Binds, listens and opens the log; answers what failed, or nothing.
    std::optional<std::string> Listen();
    // "ADDR:PORT" as bound (the port chosen by the system for port 0).
    std::string BoundAddress() const;
    uint16_t BoundPort() const { return boundPort_; }

    // Serves until Stop().
    void Run();
    // Safe from another thread and from a signal handler.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        explicit Connection(UniqueFd socket, size_t maxLine)
            : fd(std::move(socket)), assembler(maxLine) {}
        UniqueFd fd;
        LineAssembler assembler;
        std::deque<AssembledLine> lines; // received, not executed yet
        size_t queuedBytes = 0;          // the text of `lines`
        std::string output;              // to send
        std::optional<std::string> delayedReply;
        Clock::time_point replyDue{};
        long messagesHandled = 0;
        bool inputEnded = false; // the peer closed its sending side
        bool closing = false;    // closed once the replies owed are out
        bool closed = false;
    };

    void Accept();
    void Receive(Connection& connection);
    void Send(Connection& connection);
    void Process(Connection& connection, Clock::time_point now);
    // Executes one message; false when a fault switch closes the connection instead.
    bool Handle(Connection& connection, const AssembledLine& line, Clock::time_point now);
    // Stops taking input; the connection ends once its replies are out.
    static void BeginClosing(Connection& connection);
    int PollTimeoutMs(Clock::time_point now) const;
    bool WantsInput(const Connection& connection) const;

    ServerOptions options_;
    UniqueFd listener_;
    StopPipe stopPipe_;
    uint16_t boundPort_ = 0;
    MessagePath path_;
    std::list<Connection> connections_;
};

} // namespace k2260sim
