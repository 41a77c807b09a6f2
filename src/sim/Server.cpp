/*
 * Serves the device to TCP clients from a single poll loop: received bytes become queued lines,
 * each line runs on the shared device, and replies gather in an output buffer until the socket
 * takes them. Every round of Run processes the connections, removes the closed ones, polls, then
 * receives, sends and accepts. On its way a message can meet planned faults that drop the
 * connection or rewrite, delay or withhold the reply. Listen has to succeed before Run, and Stop
 * ends the loop through a pipe that poll watches.
 */
#include "Server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace k2260sim {

namespace {

// Output beyond this stops reading from the connection until the peer takes its replies.
constexpr size_t kOutputHighWater = 2 * Device::kMaxResponseLength;
// Reading pauses at this many queued lines. A single read can overshoot it, since one chunk may
// hold many short lines.
constexpr size_t kMaxQueuedLines = 64;
constexpr size_t kReadChunk = 64 * 1024;
constexpr int kCloseDrainChunks = 16;

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// One storage for both families, so bind and getsockname take &any whichever is in use; sa_family
// tells which member to read.
union SocketAddress {
    sockaddr any;
    sockaddr_in v4;
    sockaddr_in6 v6;
};

} // namespace

Server::Server(ServerOptions options, Device& device)
    : options_(std::move(options)), plan_(options_.faults), device_(device) {
    int pipeFds[2];
    // A failed pipe leaves the descriptors unset, and Listen reports it, as a constructor has no
    // result to return.
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) == 0) {
        wakeRead_.Reset(pipeFds[0]);
        wakeWrite_.Reset(pipeFds[1]);
    }
}

std::optional<std::string> Server::Listen() {
    if (!wakeRead_.Valid()) {
        return "cannot create the stop pipe";
    }
    SocketAddress address{};
    socklen_t length = 0;
    // inet_pton answers 1 only for a numeric address of the family asked, so a host name fails
    // both attempts.
    if (::inet_pton(AF_INET, options_.bindAddress.c_str(), &address.v4.sin_addr) == 1) {
        address.v4.sin_family = AF_INET;
        address.v4.sin_port = htons(options_.port);
        length = sizeof address.v4;
    } else if (::inet_pton(AF_INET6, options_.bindAddress.c_str(), &address.v6.sin6_addr) == 1) {
        address.v6.sin6_family = AF_INET6;
        address.v6.sin6_port = htons(options_.port);
        length = sizeof address.v6;
    } else {
        return "not a numeric IP address: " + options_.bindAddress;
    }
    listener_.Reset(::socket(address.any.sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener_.Valid()) {
        return SystemError("socket");
    }
    // Lets a restarted server bind while connections of the previous run linger in TIME_WAIT.
    const int on = 1;
    ::setsockopt(listener_.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(listener_.Get(), &address.any, length) != 0) {
        return SystemError("bind " + options_.bindAddress + ":" + std::to_string(options_.port));
    }
    if (::listen(listener_.Get(), 16) != 0) {
        return SystemError("listen");
    }
    // For port 0 the kernel picks the port, so the real number has to be asked back.
    SocketAddress bound{};
    socklen_t boundLength = sizeof bound;
    ::getsockname(listener_.Get(), &bound.any, &boundLength);
    boundPort_ = ntohs(bound.any.sa_family == AF_INET ? bound.v4.sin_port : bound.v6.sin6_port);
    if (!options_.logFile.empty()) {
        log_.open(options_.logFile, std::ios::app | std::ios::binary);
        if (!log_) {
            return "cannot open the log " + options_.logFile;
        }
    }
    return std::nullopt;
}

std::string Server::BoundAddress() const {
    return options_.bindAddress + ":" + std::to_string(boundPort_);
}

// The byte is never read back, so a Stop that comes before Run still ends it at its first poll.
void Server::Stop() {
    const char byte = 's';
    [[maybe_unused]] const auto written = ::write(wakeWrite_.Get(), &byte, 1);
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
        fds.push_back({wakeRead_.Get(), POLLIN, 0});
        fds.push_back({listener_.Get(), POLLIN, 0});
        for (const Connection& connection : connections_) {
            const short events = static_cast<short>((WantsInput(connection) ? POLLIN : 0) |
                                                    (connection.output.empty() ? 0 : POLLOUT));
            // Nothing to wait for on it (a reply held back, say): a hang-up would only spin
            // the loop, and the next send finds it anyway.
            fds.push_back({events != 0 ? connection.fd.Get() : -1, events, 0});
        }
        if (::poll(fds.data(), fds.size(), PollTimeoutMs(Clock::now())) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            break;
        }
        // Entries 0 and 1 are the pipe and the listener; connections follow in list order. The
        // list must not change until this walk ends, so a failure only sets closed, and Accept
        // comes afterwards.
        size_t index = 2;
        for (Connection& connection : connections_) {
            const short revents = fds[index++].revents;
            // poll reports a hang-up even when only POLLOUT was asked for; the read then finds the
            // end of the stream or the error.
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
        UniqueFd socket(::accept4(listener_.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.Valid()) {
            return;
        }
        if (connections_.size() >= options_.maxConnections) {
            continue; // closed at once: the peer sees the connection end
        }
        // Sends small replies at once instead of holding them until earlier data is acknowledged.
        const int on = 1;
        ::setsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        connections_.emplace_back(std::move(socket), options_.maxLineLength);
    }
}

// Reads once per round, so a busy peer cannot keep the others waiting; what is left raises POLLIN
// again.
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

// Whatever the socket does not take stays in output for the next POLLOUT. MSG_NOSIGNAL turns a
// write to a peer that has gone into an error instead of a SIGPIPE that would end the process.
void Server::Send(Connection& connection) {
    const ssize_t count = ::send(connection.fd.Get(), connection.output.data(),
                                 connection.output.size(), MSG_NOSIGNAL);
    if (count > 0) {
        connection.output.erase(0, static_cast<size_t>(count));
    } else if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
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
    if (plan_.DropsAfter(connection.messagesHandled)) {
        BeginClosing(connection);
    }
    // A held reply stops the queue, which keeps replies in the order of their messages. The queue
    // also stops while the peer leaves too much output untaken.
    while (!connection.closing && !connection.delayedReply && !connection.lines.empty() &&
           connection.output.size() < kOutputHighWater) {
        const AssembledLine line = std::move(connection.lines.front());
        connection.lines.pop_front();
        connection.queuedBytes -= line.text.size();
        if (!Handle(connection, line, now) || plan_.DropsAfter(connection.messagesHandled)) {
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
        // At most 16 reads of 4096 bytes, so no more than 64 KiB is thrown away.
        for (int i = 0;
             i<kCloseDrainChunks&& ::recv(connection.fd.Get(), sink, sizeof sink, MSG_DONTWAIT)> 0;
             ++i) {
        }
        connection.closed = true;
    }
}

// Forgets the queued lines but keeps the output and any held reply, which Process still delivers
// before it closes the socket.
void Server::BeginClosing(Connection& connection) {
    connection.closing = true;
    connection.lines.clear();
    connection.queuedBytes = 0;
}

// Runs one line; false asks the caller to close the connection. The message is counted before its
// faults are looked up, so a dropped one counts too.
bool Server::Handle(Connection& connection, const AssembledLine& line, Clock::time_point now) {
    if (!line.overlong && log_.is_open()) {
        log_ << line.text << '\n' << std::flush;
    }
    ++connection.messagesHandled;
    const FaultPlan::MessageFaults faults = plan_.ForMessage(line.text);
    if (faults.drop) {
        return false;
    }
    const Device::ReplyRewrite rewrite = [this](const ProgramUnit& unit, std::string& reply) {
        plan_.RewriteReply(unit, reply);
    };
    std::optional<std::string> reply = line.overlong ? device_.ExecuteOverrun(line.text, rewrite)
                                                     : device_.Execute(line.text, rewrite);
    if (!reply || faults.silent) {
        return true;
    }
    if (faults.lineEnd) {
        *reply += '\n';
    }
    if (faults.delayMs > 0) {
        connection.delayedReply = std::move(reply);
        // Counted from the start of this round of the loop, not from the end of the execution.
        connection.replyDue = now + std::chrono::milliseconds(faults.delayMs);
    } else {
        connection.output += *reply;
    }
    return true;
}

// Milliseconds until the first held reply is due, or -1, no limit, when none is held. Rounding up
// matters: 0.4 ms left gives 1, where 0 would spin the loop until the time came. An overdue reply
// gives 0.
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

// While this is false the socket is not polled for input, so its receive buffer fills and TCP
// slows the peer down.
bool Server::WantsInput(const Connection& connection) const {
    return !connection.closed && !connection.closing && !connection.inputEnded &&
           connection.lines.size() < kMaxQueuedLines &&
           connection.queuedBytes < options_.maxLineLength &&
           connection.output.size() < kOutputHighWater;
}

} // namespace k2260sim
