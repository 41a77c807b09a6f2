/*
 * Opens a TCP stream to a host and port and moves bytes over it, turning socket errors into VISA
 * statuses. Connect tries the resolved addresses in turn on non-blocking sockets, switches the one
 * that answers to blocking mode and hands its descriptor to the object, whose destructor closes
 * it. Send and Receive then go through BlockFor before each system call, which keeps the socket's
 * own time-out in step with the Deadline.
 */
#include "TcpConnection.h"

#include "visa.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace k2260::visa {
namespace {

// Waits until the socket is ready for `events`; VI_ERROR_TMO when the deadline passes first.
ViStatus WaitFor(int fd, short events, const Deadline& deadline) {
    pollfd entry{fd, events, 0};
    for (;;) {
        // The deadline is asked again on each round, so a wait broken off by a signal resumes with
        // the time left and not the full time.
        const int ready = ::poll(&entry, 1, deadline.PollTimeout());
        if (ready > 0) {
            return VI_SUCCESS;
        }
        if (ready == 0) {
            return VI_ERROR_TMO;
        }
        if (errno != EINTR) {
            return VI_ERROR_IO;
        }
    }
}

// On success `fd` is an open, blocking socket that the caller must close; on any failure it is
// closed here and set to -1.
ViStatus ConnectOne(const addrinfo& address, const Deadline& deadline, int& fd) {
    // Non-blocking, so that connect() returns with EINPROGRESS and the wait for the peer can be
    // bounded by the deadline.
    fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                  address.ai_protocol);
    if (fd < 0) {
        return VI_ERROR_SYSTEM_ERROR;
    }
    ViStatus status = VI_SUCCESS;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            status = VI_ERROR_RSRC_NFOUND;
        } else if ((status = WaitFor(fd, POLLOUT, deadline)) == VI_SUCCESS) {
            // Writable only means the attempt is over: a refused connection wakes poll() too.
            // SO_ERROR tells which it was.
            int error = 0;
            socklen_t length = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
                status = VI_ERROR_RSRC_NFOUND;
            }
        }
    }
    if (status != VI_SUCCESS) {
        ::close(fd);
        fd = -1;
        return status;
    }
    // Messages are short and answered at once: do not let Nagle hold them back.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Reads and writes block under SO_RCVTIMEO and SO_SNDTIMEO: one system call each when the
    // peer keeps up.
    const int flags = ::fcntl(fd, F_GETFL);
    // On a non-blocking socket the time-outs would have no effect: recv() would return EAGAIN at
    // once and Receive would spin until its deadline.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        fd = -1;
        return VI_ERROR_SYSTEM_ERROR;
    }
    return VI_SUCCESS;
}

// A socket error that means the link is gone, as opposed to a local fault.
bool LinkFailed(int error) {
    // ETIMEDOUT means that TCP itself gave up on the peer. An elapsed SO_RCVTIMEO or SO_SNDTIMEO
    // shows as EAGAIN and becomes VI_ERROR_TMO instead.
    return error == EPIPE || error == ECONNRESET || error == ECONNABORTED || error == ETIMEDOUT ||
           error == EHOSTUNREACH || error == ENETUNREACH || error == ENETDOWN;
}

} // namespace

ViStatus TcpConnection::Connect(const std::string& host, std::uint16_t port,
                                const Deadline& deadline,
                                std::unique_ptr<TcpConnection>& connection) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses) != 0) {
        return VI_ERROR_RSRC_NFOUND;
    }
    ViStatus status = VI_ERROR_RSRC_NFOUND;
    int fd = -1;
    for (const addrinfo* address = addresses; address; address = address->ai_next) {
        status = ConnectOne(*address, deadline, fd);
        // All addresses share one deadline, so after a time-out nothing is left for the next one.
        // After other failures the loop goes on, and the status of the last attempt is the one
        // returned.
        if (status == VI_SUCCESS || status == VI_ERROR_TMO) {
            break;
        }
    }
    ::freeaddrinfo(addresses);
    if (status == VI_SUCCESS) {
        // The constructor is private, which rules out std::make_unique. On failure the caller's
        // pointer is left as it was.
        connection.reset(new TcpConnection(fd));
    }
    return status;
}

TcpConnection::~TcpConnection() {
    ::close(fd_);
}

ViStatus TcpConnection::Send(const std::uint8_t* data, std::size_t size, const Deadline& deadline,
                             std::size_t& sent) {
    sent = 0;
    // The kernel may take only part: of 10 bytes it accepts 6, and the next round sends 4 from
    // data + 6. A size of 0 succeeds without a system call.
    while (sent < size) {
        // With MSG_NOSIGNAL a closed peer gives EPIPE here instead of a SIGPIPE that would end the
        // process. The flags start afresh each round because BlockFor may add to them.
        int flags = MSG_NOSIGNAL;
        if (!BlockFor(SO_SNDTIMEO, deadline, sendWaitMs_, flags)) {
            return VI_ERROR_SYSTEM_ERROR;
        }
        const ssize_t n = ::send(fd_, data + sent, size - sent, flags);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if ((flags & MSG_DONTWAIT) != 0 || deadline.Expired()) {
                return VI_ERROR_TMO;
            }
            continue; // the time-out is rounded to the kernel's ticks: wait out the rest
        }
        return LinkFailed(errno) ? VI_ERROR_CONN_LOST : VI_ERROR_IO;
    }
    return VI_SUCCESS;
}

ViStatus TcpConnection::Receive(std::uint8_t* data, std::size_t capacity, const Deadline& deadline,
                                std::size_t& received) {
    received = 0;
    for (;;) {
        int flags = 0;
        if (!BlockFor(SO_RCVTIMEO, deadline, receiveWaitMs_, flags)) {
            return VI_ERROR_SYSTEM_ERROR;
        }
        const ssize_t n = ::recv(fd_, data, capacity, flags);
        if (n > 0) {
            received = static_cast<std::size_t>(n);
            return VI_SUCCESS;
        }
        // The peer closed its side, or Interrupt shut the socket down. recv() also returns 0 for a
        // zero-length buffer, so `capacity` must be at least 1.
        if (n == 0) {
            return VI_ERROR_CONN_LOST;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if ((flags & MSG_DONTWAIT) != 0 || deadline.Expired()) {
                return VI_ERROR_TMO;
            }
            continue;
        }
        return LinkFailed(errno) ? VI_ERROR_CONN_LOST : VI_ERROR_IO;
    }
}

bool TcpConnection::BlockFor(int option, const Deadline& deadline, int& current, int& flags) {
    const int milliseconds = deadline.PollTimeout();
    if (milliseconds == 0) {
        flags |= MSG_DONTWAIT; // a zero time-out on the socket would wait without end
        return true;
    }
    if (milliseconds == current) {
        return true;
    }
    // An all-zero timeval means no time-out to the kernel, which is what a negative PollTimeout
    // asks for. Otherwise 2500 ms becomes 2 s and 500000 µs.
    timeval wait{};
    if (milliseconds > 0) {
        wait.tv_sec = milliseconds / 1000;
        wait.tv_usec = (milliseconds % 1000) * 1000;
    }
    if (::setsockopt(fd_, SOL_SOCKET, option, &wait, sizeof wait) != 0) {
        return false;
    }
    // Recorded only once the socket has accepted it, so the cached value stays equal to the real
    // one.
    current = milliseconds;
    return true;
}

// Shuts the stream down but leaves the descriptor open: closing it here could let its number be
// reused while another thread is still blocked on it.
void TcpConnection::Interrupt() {
    ::shutdown(fd_, SHUT_RDWR);
}

ViStatus TcpConnection::DiscardArrived(const Deadline& deadline) {
    std::uint8_t chunk[4096];
    // Stops when nothing is waiting, the peer has closed or recv() fails, and all three answer
    // VI_SUCCESS. The deadline is checked after each chunk.
    while (::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT) > 0) {
        if (deadline.Expired()) {
            return VI_ERROR_TMO;
        }
    }
    return VI_SUCCESS;
}

} // namespace k2260::visa
