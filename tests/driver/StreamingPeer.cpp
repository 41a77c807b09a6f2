/*
 * Runs a small TCP instrument on its own thread. Run accepts one connection at a time, Serve
 * splits the incoming bytes into lines and answers them, and Stream takes over when the trigger
 * arrives on the first connection. The loops watch stop_, which the destructor sets before it
 * joins the thread.
 */
#include "StreamingPeer.h"

#include "LoopbackListener.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace k2260::test {
namespace {

// Bounds each wait, so an idle thread sees stop_ within about 20 ms.
constexpr int kPollMs = 20;

// A hang-up or socket error also counts as readable; the following recv then reports it.
bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, kPollMs) > 0;
}

} // namespace

StreamingPeer::StreamingPeer(std::chrono::milliseconds interval, std::string trigger,
                             std::string answer)
    : interval_(interval), trigger_(std::move(trigger)), answer_(std::move(answer)) {
    const auto listener = ListenOnLoopback();
    listener_ = listener.fd;
    port_ = listener.port;
    // Started last, since Run uses the listener and the other members at once.
    thread_ = std::thread([this] { Run(); });
}

StreamingPeer::~StreamingPeer() {
    stop_ = true;
    // The listener is closed after the join, because Run may still be polling it.
    thread_.join();
    ::close(listener_);
}

std::string StreamingPeer::SocketResource() const {
    return "TCPIP0::127.0.0.1::" + std::to_string(port_) + "::SOCKET";
}

void StreamingPeer::Run() {
    for (bool first = true; !stop_;) {
        if (!Readable(listener_)) {
            continue;
        }
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        Serve(fd, first);
        first = false;
        ::close(fd);
    }
}

void StreamingPeer::Serve(int fd, bool mayStream) {
    std::string pending;
    char chunk[256];
    while (!stop_) {
        if (!Readable(fd)) {
            continue;
        }
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return;
        }
        pending.append(chunk, static_cast<std::size_t>(n));
        // One recv may bring several messages or part of one: after "A\nB" the answer to A goes
        // out and B waits in pending for its line end.
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string message = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (mayStream && message == trigger_) {
                Stream(fd);
                return;
            }
            (void)!::send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        }
    }
}

void StreamingPeer::Stream(int fd) {
    const std::string chunk(4096, 'x');
    // Never blocks on a full buffer, so that the peer always stops when asked.
    while (!stop_) {
        // EAGAIN means a full buffer: this chunk is skipped and another tried after the interval.
        // MSG_NOSIGNAL makes a closed connection an error here instead of a SIGPIPE that would end
        // the process.
        if (::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
            errno != EAGAIN) {
            return;
        }
        std::this_thread::sleep_for(interval_);
    }
}

} // namespace k2260::test
