/*
 * Opens, accepts and writes to non-blocking TCP sockets over IPv4 or IPv6. OpenListener() goes
 * through socket, bind and listen, then asks LocalPort() which port the system gave; its failures
 * come back as text. SendPending() leaves unsent bytes in the caller's string for a later call.
 */
#include "net/TcpSockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace k2260sim {

namespace {

// Reads errno, so it has to run before another system call can overwrite the cause.
std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

union SocketAddress {
    sockaddr any;
    sockaddr_in v4;
    sockaddr_in6 v6;
};

} // namespace

std::optional<std::string> OpenListener(const std::string& address, uint16_t port,
                                        UniqueFd& listener, uint16_t& boundPort) {
    SocketAddress socketAddress{};
    socklen_t length = 0;
    // inet_pton takes numeric text only, so a host name such as localhost fails both tests and no
    // lookup takes place.
    if (::inet_pton(AF_INET, address.c_str(), &socketAddress.v4.sin_addr) == 1) {
        socketAddress.v4.sin_family = AF_INET;
        socketAddress.v4.sin_port = htons(port);
        length = sizeof socketAddress.v4;
    } else if (::inet_pton(AF_INET6, address.c_str(), &socketAddress.v6.sin6_addr) == 1) {
        socketAddress.v6.sin6_family = AF_INET6;
        socketAddress.v6.sin6_port = htons(port);
        length = sizeof socketAddress.v6;
    } else {
        return "not a numeric IP address: " + address;
    }
    listener.Reset(
        ::socket(socketAddress.any.sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener.Valid()) {
        return SystemError("socket");
    }
    const int on = 1;
    ::setsockopt(listener.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(listener.Get(), &socketAddress.any, length) != 0) {
        return SystemError("bind " + address + ":" + std::to_string(port));
    }
    if (::listen(listener.Get(), 16) != 0) {
        return SystemError("listen");
    }
    // With port 0 the system picks the port, so it is read back from the socket rather than copied
    // from `port`.
    std::string error;
    const auto local = LocalPort(listener.Get(), error);
    if (!local) {
        return error;
    }
    boundPort = *local;
    return std::nullopt;
}

std::optional<uint16_t> LocalPort(int socket, std::string& error) {
    SocketAddress bound{};
    socklen_t boundLength = sizeof bound;
    if (::getsockname(socket, &bound.any, &boundLength) != 0) {
        error = SystemError("getsockname");
        return std::nullopt;
    }
    switch (bound.any.sa_family) {
    case AF_INET:
        return ntohs(bound.v4.sin_port);
    case AF_INET6:
        return ntohs(bound.v6.sin6_port);
    default:
        error = "getsockname: not an IP socket";
        return std::nullopt;
    }
}

UniqueFd AcceptConnection(int listener) {
    UniqueFd socket(::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (socket.Valid()) {
        const int on = 1;
        ::setsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return socket;
}

bool SendPending(int fd, std::string& output) {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error here instead of a SIGPIPE,
    // which by default ends the process.
    const ssize_t count = ::send(fd, output.data(), output.size(), MSG_NOSIGNAL);
    if (count > 0) {
        output.erase(0, static_cast<size_t>(count));
    }
    // A full socket buffer or an interrupted call is no failure: `output` is untouched and can be
    // sent later.
    return count >= 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

} // namespace k2260sim
