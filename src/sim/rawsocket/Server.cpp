#include "rawsocket/Server.h"

#include "net/TcpSockets.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace k2260sim {

namespace {

// Output beyond this stops reading from the connection until the peer takes its replies.
constexpr size_t kOutputHighWater = 2 * Device::kMaxResponseLength;
constexpr size_t kMaxQueuedLines = 64;
constexpr size_t kReadChunk = 64 * 1024;
constexpr int kCloseDrainChunks = 16;

} // namespace

Server::Server(ServerOptions options, Device& device)
    : options_(std::move(options)), path_(options_, device) {}

std::optional<std::string> Server::Listen() {
    if (!stopPipe_.Valid()) {
        return "cannot create the stop pipe";
    }
    if (auto error = OpenListener(options_.bindAddress, options_.port, listener_, boundPort_)) {
        return error;
    }
    return path_.OpenLog();
}

std::string Server::BoundAddress() const {
    return options_.bindAddress + ":" + std::to_string(boundPort_);
}

void Server::Stop() {
    stopPipe_.Signal();
}

void Server::Run() {
    std::vector<pollfd> fds;
    while (true) {
        const Clock::time_point now = Clock::now();
        for (Connection& connection : connections_) {
            Process(connection, now);
        }
        connections_.remove_if([](const Connection& c) { return c.closed; });

        fds.clear();
        fds.push_back(stopPipe_.Entry());
        fds.push_back({listener_.Get(), POLLIN, 0});
        for (const Connection& connection : connections_) {
            const short events = static_cast<short>((WantsInput(connection) ? POLLIN : 0) |
                                                    (connection.output.empty() ? 0 : POLLOUT));
            // Nothing to wait for on it (a reply held back, say): a hang-up would only spin
            // the loop, and the next send finds it anyway.
            fds.push_back({events != 0 ? connection.fd.Get() : -1, events, 0});
        }
        if (!stopPipe_.Wait(fds, PollTimeoutMs(Clock::now()))) {
            break;
        }
        size_t index = 2;
        for (Connection& connection : connections_) {
            const short revents = fds[index++].revents;
            if ((revents & (POLLIN | POLLHUP)) != 0 && !connection.closing) {
                Receive(connection);
            }
            if ((revents & POLLERR) != 0) {
                connection.closed = true;
            }
            if ((revents & POLLOUT) != 0 && !connection.closed) {
                Send(connection);
            }
        }
        if ((fds[1].revents & POLLIN) != 0) {
            Accept();
        }
    }
    connections_.clear();
}

void Server::Accept() {
    while (true) {
        UniqueFd socket = AcceptConnection(listener_.Get());
        if (!socket.Valid()) {
            return;
        }
        if (connections_.size() >= options_.maxConnections) {
            continue; // closed at once: the peer sees the connection end
        }
        connections_.emplace_back(std::move(socket), options_.maxLineLength);
    }
}

void Server::Receive(Connection& connection) {
    char buffer[kReadChunk];
    const ssize_t count = ::read(connection.fd.Get(), buffer, sizeof buffer);
    if (count > 0) {
        std::vector<AssembledLine> lines;
        connection.assembler.Feed(std::string_view(buffer, static_cast<size_t>(count)), lines);
        for (AssembledLine& line : lines) {
            connection.queuedBytes += line.text.size();
            connection.lines.push_back(std::move(line));
        }
    } else if (count == 0) {
        connection.inputEnded = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        connection.closed = true;
    }
}

void Server::Send(Connection& connection) {
    if (!SendPending(connection.fd.Get(), connection.output)) {
        connection.closed = true;
    }
}

void Server::Process(Connection& connection, Clock::time_point now) {
    if (connection.closed) {
        return;
    }
    if (connection.delayedReply && now >= connection.replyDue) {
        connection.output += *connection.delayedReply;
        connection.delayedReply.reset();
    }
    if (path_.DropsAfter(connection.messagesHandled)) {
        BeginClosing(connection);
    }
    while (!connection.closing && !connection.delayedReply && !connection.lines.empty() &&
           connection.output.size() < kOutputHighWater) {
        const AssembledLine line = std::move(connection.lines.front());
        connection.lines.pop_front();
        connection.queuedBytes -= line.text.size();
        if (!Handle(connection, line, now) || path_.DropsAfter(connection.messagesHandled)) {
            BeginClosing(connection);
        }
    }
    const bool owesNothing = !connection.delayedReply && connection.output.empty();
    // A peer that closed its sending side still gets the replies to what it sent.
    if (owesNothing &&
        (connection.closing || (connection.inputEnded && connection.lines.empty()))) {
        // Unread input would make the close a reset, which may cost the peer its last reply;
        // a peer that keeps sending gets the reset after a bounded drain.
        char sink[4096];
        for (int i = 0;
             i<kCloseDrainChunks&& ::recv(connection.fd.Get(), sink, sizeof sink, MSG_DONTWAIT)> 0;
             ++i) {
        }
        connection.closed = true;
    }
}

void Server::BeginClosing(Connection& connection) {
    connection.closing = true;
    connection.lines.clear();
    connection.queuedBytes = 0;
}

bool Server::Handle(Connection& connection, const AssembledLine& line, Clock::time_point now) {
    Delivery delivery = path_.Deliver(line, connection.messagesHandled);
    if (delivery.closeConnection) {
        return false;
    }
    if (!delivery.reply) {
        return true;
    }
    if (delivery.delay.count() > 0) {
        connection.delayedReply = std::move(delivery.reply);
        connection.replyDue = now + delivery.delay;
    } else {
        connection.output += *delivery.reply;
    }
    return true;
}

int Server::PollTimeoutMs(Clock::time_point now) const {
    int timeout = -1;
    for (const Connection& connection : connections_) {
        if (!connection.delayedReply) {
            continue;
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(connection.replyDue - now);
        const int ms = wait.count() < 0 ? 0 : static_cast<int>(wait.count());
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    }
    return timeout;
}

bool Server::WantsInput(const Connection& connection) const {
    return !connection.closed && !connection.closing && !connection.inputEnded &&
           connection.lines.size() < kMaxQueuedLines &&
           connection.queuedBytes < options_.maxLineLength &&
           connection.output.size() < kOutputHighWater;
}

} // namespace k2260sim
