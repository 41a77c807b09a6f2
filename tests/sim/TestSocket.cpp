/*
 * Holds the sending and receiving side of a blocking loopback client. Received bytes collect in
 * one buffer: Fill makes one poll and at most one recv, and ClosedByServer repeats it until
 * nothing more comes.
 */
#include "TestSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace k2260sim::test {

TestSocket::TestSocket(uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

TestSocket::~TestSocket() {
    ::close(fd_);
}

void TestSocket::ShutdownSending() {
    ::shutdown(fd_, SHUT_WR);
}

void TestSocket::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE,
        // which would end the test process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

bool TestSocket::Fill(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (closed_ || ::poll(&p, 1, timeoutMs) <= 0) {
        return false;
    }
    char chunk[4096];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    // Zero is the server's orderly close, a negative result a failure such as a reset; both count
    // as closed.
    if (n <= 0) {
        closed_ = true;
        return false;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
}

bool TestSocket::ClosedByServer(int timeoutMs) {
    // Each chunk restarts the time-out, so a server that keeps sending can hold this longer than
    // timeoutMs.
    while (Fill(timeoutMs)) {
    }
    return closed_;
}

} // namespace k2260sim::test
