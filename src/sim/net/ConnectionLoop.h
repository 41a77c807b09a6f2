// One poll() loop for the simulator's TCP services: it accepts on its listeners, a bounded
// number of connections on each, reads what arrives, sends what each connection owes, closes
// a connection that stayed silent beyond the idle bound, and leaves what the bytes mean to the
// session of each connection.
#pragma once

#include "net/StopPipe.h"
#include "net/UniqueFd.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k2260sim {

// What the loop and a session share of one connection.
struct Channel {
    std::string output;      // to send
    bool inputEnded = false; // the peer closed its sending side, or its framing broke
    bool closed = false;     // to be closed now
};

// What one connection's bytes mean: a protocol's state for that connection.
class Session {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~Session() = default;
    virtual void Receive(std::string_view bytes) = 0;
    // Runs what is due now: may add output, end the input or close the channel.
    virtual void Process(Clock::time_point now) = 0;
    // Whether it takes more input now (the loop adds: not closed, input not ended).
    virtual bool WantsInput() const = 0;
    // When it has something to do next without new input.
    virtual std::optional<Clock::time_point> NextDue() const = 0;
    // Whether a reply is being held back for it: a connection that waits for one is not idle.
    virtual bool HoldsReply() const = 0;
};

class ConnectionLoop {
public:
    using Clock = std::chrono::steady_clock;
    using SessionFactory = std::function<std::unique_ptr<Session>(Channel& channel)>;
    using IdleNotice = std::function<void(std::chrono::milliseconds idleFor)>;

    // An idle bound of zero keeps silent connections open for good.
    ConnectionLoop(size_t maxConnectionsPerListener, std::chrono::milliseconds idleBound);

    bool Valid() const { return stopPipe_.Valid(); }
    // Serves the connections accepted on `listener` (which stays the caller's) with sessions
    // from `factory`.
    void AddListener(int listener, SessionFactory factory);
    // Told of every connection closed for being idle.
    void OnIdleClose(IdleNotice notice) { idleNotice_ = std::move(notice); }

    // Serves until Stop().
    void Run();
    // Safe from another thread and from a signal handler.
    void Stop() const { stopPipe_.Signal(); }
    // The descriptor a signal handler writes a byte to for Stop().
    int StopDescriptor() const { return stopPipe_.WriteEnd(); }

private:
    struct Listener {
        int fd;
        SessionFactory factory;
    };

    struct Connection {
        Connection(UniqueFd socket, size_t from, Clock::time_point now)
            : fd(std::move(socket)), listener(from), lastTraffic(now) {}
        UniqueFd fd;
        size_t listener;
        Channel channel;
        std::unique_ptr<Session> session; // after the channel it works on
        Clock::time_point lastTraffic;
        bool polledForInput = false;
    };

    void Accept(size_t listener);
    void Receive(Connection& connection, Clock::time_point now);
    void Send(Connection& connection, Clock::time_point now);
    void CloseIdle(Connection& connection, Clock::time_point now);
    std::optional<Clock::time_point> IdleDue(const Connection& connection) const;
    int PollTimeoutMs(Clock::time_point now) const;
    void RemoveClosed();

    size_t maxConnections_;
    std::chrono::milliseconds idleBound_;
    IdleNotice idleNotice_;
    StopPipe stopPipe_;
    std::vector<Listener> listeners_;
    std::list<Connection> connections_; // sessions keep pointers to their channel
};

} // namespace k2260sim
