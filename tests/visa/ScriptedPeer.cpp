/*
 * Runs a small line-based TCP server on one background thread. Run polls a wake pipe, the listener
 * and the connected clients, and hands readable clients to Serve, which records the bytes, cuts
 * them into messages and sends what the responder answers. Test threads read the records and swap
 * the responder under mutex_, and the wait methods sleep on changed_ until enough has arrived.
 * Descriptors are created before the thread starts and closed after it ends, so they need no lock.
 */
#include "ScriptedPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace k2260::test {

// The socket is already listening when the constructor returns, so a client may connect at once,
// even before the thread first polls.
ScriptedPeer::ScriptedPeer(Responder responder) : responder_(std::move(responder)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads the choice back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
        throw std::runtime_error("scripted peer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Run uses the listener and the wake pipe straight away.
    thread_ = std::thread([this] { Run(); });
}

// Run polls without a time-out, so a byte in the pipe is what wakes it to stop. The join comes
// before the closes because the thread still uses these descriptors; it also waits out a reply
// being delayed or paced.
ScriptedPeer::~ScriptedPeer() {
    const char stop = 'x';
    (void)!::write(wake_[1], &stop, 1);
    thread_.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

std::string ScriptedPeer::Endpoint() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string ScriptedPeer::SocketResource() const {
    return "TCPIP0::127.0.0.1::" + std::to_string(port_) + "::SOCKET";
}

// Applies from the next message on; a message already being answered keeps the responder it
// copied.
void ScriptedPeer::SetResponder(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

std::vector<std::string> ScriptedPeer::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::string ScriptedPeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int ScriptedPeer::Connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

// Messages are never removed, so count is a total since construction, not a number of new ones.
// Returns at once if that total is already reached.
bool ScriptedPeer::WaitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return messages_.size() >= count; });
}

bool ScriptedPeer::WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

void ScriptedPeer::Run() {
    std::map<int, std::string> clients; // descriptor -> bytes of an unfinished message
    for (;;) {
        // Rebuilt each round because clients come and go. Slots 0 and 1 are fixed, so clients
        // start at index 2.
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const auto& [fd, pending] : clients) {
            watched.push_back({fd, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            continue;
        }
        if (watched[0].revents) {
            break;
        }
        if (watched[1].revents & POLLIN) {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                // Not in this round's poll set, so the new client is first served in the next
                // round.
                clients.emplace(fd, std::string());
                std::lock_guard lock(mutex_);
                ++connections_;
            }
        }
        std::vector<int> closed;
        for (std::size_t i = 2; i < watched.size(); ++i) {
            // Any event counts, hang-up and error included: the recv in Serve then finds out which
            // it was.
            if (watched[i].revents) {
                Serve(watched[i].fd, clients[watched[i].fd], closed);
            }
        }
        // Closed only here, after Serve has returned, since Serve works on a reference into
        // clients that erase would invalidate.
        for (const int fd : closed) {
            ::close(fd);
            clients.erase(fd);
        }
    }
    for (const auto& [fd, pending] : clients) {
        ::close(fd);
    }
}

void ScriptedPeer::Serve(int fd, std::string& pending, std::vector<int>& closed) {
    char chunk[4096];
    // One recv for each poll event, because the descriptor is blocking and a second call could
    // hang the thread.
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) {
        closed.push_back(fd);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        received_.append(chunk, static_cast<std::size_t>(n));
    }
    // Wakes byte waiters before the messages are split off, so WaitForBytes can return while
    // Messages() still lacks the line.
    changed_.notify_all();
    pending.append(chunk, static_cast<std::size_t>(n));
    // One chunk may hold several messages or a part of one: "*IDN?\r\n*RST\n*ST" gives "*IDN?" and
    // "*RST" and leaves "*ST" in pending for the next recv.
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        std::string message = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!message.empty() && message.back() == '\r') {
            message.pop_back();
        }
        Responder responder;
        {
            std::lock_guard lock(mutex_);
            messages_.push_back(message);
            // Copied so that the responder runs without the lock, leaving the accessors and waits
            // usable meanwhile.
            responder = responder_;
        }
        changed_.notify_all();
        const auto reply = responder ? responder(message) : std::nullopt;
        if (!reply) {
            continue;
        }
        // Sleeps on the only thread, so a delayed reply holds up other connections as well.
        std::this_thread::sleep_for(reply->delay);
        // No pace means a single send; otherwise the loop below sends byte by byte. MSG_NOSIGNAL
        // keeps a client that has gone from killing the test process with SIGPIPE.
        if (reply->pace.count() == 0) {
            (void)!::send(fd, reply->bytes.data(), reply->bytes.size(), MSG_NOSIGNAL);
        }
        for (std::size_t i = 0; reply->pace.count() > 0 && i < reply->bytes.size(); ++i) {
            (void)!::send(fd, &reply->bytes[i], 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(reply->pace);
        }
        if (reply->hangUpAfter) {
            // Further messages still in pending go unanswered and unrecorded.
            closed.push_back(fd);
            return;
        }
    }
}

// The table moves into the closure, so it lives as long as the responder. With duplicate keys the
// first entry wins.
ScriptedPeer::Responder AnswerFrom(std::vector<std::pair<std::string, std::string>> table) {
    return [table = std::move(table)](
               const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        for (const auto& [asked, answer] : table) {
            if (asked == message) {
                return ScriptedPeer::Reply{answer};
            }
        }
        return std::nullopt;
    };
}

} // namespace k2260::test
