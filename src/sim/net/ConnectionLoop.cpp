#include "net/ConnectionLoop.h"

#include "net/TcpSockets.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace k2260sim {

namespace {

constexpr size_t kReadChunk = 64 * 1024;
constexpr int kCloseDrainChunks = 16;
// poll() waits at most this long at a time, whatever is due later.
constexpr long long kMaxPollMs = 60000;

} // namespace

ConnectionLoop::ConnectionLoop(size_t maxConnectionsPerListener,
                               std::chrono::milliseconds idleBound)
    : maxConnections_(maxConnectionsPerListener), idleBound_(idleBound) {}

void ConnectionLoop::AddListener(int listener, SessionFactory factory) {
    listeners_.push_back({listener, std::move(factory)});
}

void ConnectionLoop::Run() {
    std::vector<pollfd> fds;
    while (true) {
        const Clock::time_point now = Clock::now();
        for (Connection& connection : connections_) {
            if (!connection.channel.closed) {
                connection.session->Process(now);
            }
            CloseIdle(connection, now);
        }
        RemoveClosed();

        fds.clear();
        fds.push_back(stopPipe_.Entry());
        for (const Listener& listener : listeners_) {
            fds.push_back({listener.fd, POLLIN, 0});
        }
        for (Connection& connection : connections_) {
            const Channel& channel = connection.channel;
            connection.polledForInput = !channel.inputEnded && connection.session->WantsInput();
            const short events = static_cast<short>((connection.polledForInput ? POLLIN : 0) |
                                                    (channel.output.empty() ? 0 : POLLOUT));
            // Nothing to wait for on it (a reply held back, say): a hang-up would only spin
            // the loop, and the next send finds it anyway.
            fds.push_back({events != 0 ? connection.fd.Get() : -1, events, 0});
        }
        if (!stopPipe_.Wait(fds, PollTimeoutMs(Clock::now()))) {
            break;
        }
        const Clock::time_point woken = Clock::now();
        size_t index = 1 + listeners_.size();
        for (Connection& connection : connections_) {
            const short revents = fds[index++].revents;
            if ((revents & (POLLIN | POLLHUP)) != 0 && connection.polledForInput) {
                Receive(connection, woken);
            }
            if ((revents & POLLERR) != 0) {
                connection.channel.closed = true;
            }
            if ((revents & POLLOUT) != 0 && !connection.channel.closed) {
                Send(connection, woken);
            }
        }
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if ((fds[1 + i].revents & POLLIN) != 0) {
                Accept(i);
            }
        }
    }
    connections_.clear();
}

void ConnectionLoop::Accept(size_t listener) {
    while (true) {
        UniqueFd socket = AcceptConnection(listeners_[listener].fd);
        if (!socket.Valid()) {
            return;
        }
        const auto open =
            std::count_if(connections_.begin(), connections_.end(),
                          [&](const Connection& c) { return c.listener == listener; });
        if (static_cast<size_t>(open) >= maxConnections_) {
            continue; // closed at once: the peer sees the connection end
        }
        Connection& connection =
            connections_.emplace_back(std::move(socket), listener, Clock::now());
        connection.session = listeners_[listener].factory(connection.channel);
    }
}

void ConnectionLoop::Receive(Connection& connection, Clock::time_point now) {
    char buffer[kReadChunk];
    const ssize_t count = ::read(connection.fd.Get(), buffer, sizeof buffer);
    if (count > 0) {
        connection.lastTraffic = now;
        connection.session->Receive(std::string_view(buffer, static_cast<size_t>(count)));
    } else if (count == 0) {
        connection.channel.inputEnded = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        connection.channel.closed = true;
    }
}

void ConnectionLoop::Send(Connection& connection, Clock::time_point now) {
    const size_t before = connection.channel.output.size();
    if (!SendPending(connection.fd.Get(), connection.channel.output)) {
        connection.channel.closed = true;
    } else if (connection.channel.output.size() < before) {
        connection.lastTraffic = now;
    }
}

std::optional<ConnectionLoop::Clock::time_point>
ConnectionLoop::IdleDue(const Connection& connection) const {
    if (idleBound_.count() <= 0 || connection.channel.closed ||
        !connection.channel.output.empty() || connection.session->HoldsReply()) {
        return std::nullopt;
    }
    return connection.lastTraffic + idleBound_;
}

void ConnectionLoop::CloseIdle(Connection& connection, Clock::time_point now) {
    const auto due = IdleDue(connection);
    if (!due || now < *due) {
        return;
    }
    connection.channel.closed = true;
    if (idleNotice_) {
        idleNotice_(
            std::chrono::duration_cast<std::chrono::milliseconds>(now - connection.lastTraffic));
    }
}

void ConnectionLoop::RemoveClosed() {
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (!it->channel.closed) {
            ++it;
            continue;
        }
        // Unread input would make the close a reset, which may cost the peer its last reply;
        // a peer that keeps sending gets the reset after a bounded drain.
        char sink[4096];
        for (int i = 0;
             i<kCloseDrainChunks&& ::recv(it->fd.Get(), sink, sizeof sink, MSG_DONTWAIT)> 0; ++i) {
        }
        // The session goes first: it may hold what points at its channel.
        it->session.reset();
        it = connections_.erase(it);
    }
}

int ConnectionLoop::PollTimeoutMs(Clock::time_point now) const {
    std::optional<Clock::time_point> next;
    auto consider = [&](std::optional<Clock::time_point> due) {
        if (due && (!next || *due < *next)) {
            next = due;
        }
    };
    for (const Connection& connection : connections_) {
        consider(connection.session->NextDue());
        consider(IdleDue(connection));
    }
    if (!next) {
        return -1;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now);
    return static_cast<int>(std::clamp<long long>(wait.count(), 0, kMaxPollMs));
}

} // namespace k2260sim
