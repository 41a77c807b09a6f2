// What a session may ask of its stream besides bytes: socket options and the peer's address.
#include "TcpConnection.h"

#include <netdb.h>
#include <sys/socket.h>

namespace k2260::visa {

bool TcpConnection::SetOption(int level, int name, int value) {
    return ::setsockopt(fd_, level, name, &value, sizeof value) == 0;
}

std::string TcpConnection::PeerAddress() const {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    char text[NI_MAXHOST] = {};
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &size) != 0 ||
        ::getnameinfo(reinterpret_cast<const sockaddr*>(&peer), size, text, sizeof text, nullptr, 0,
                      NI_NUMERICHOST) != 0) {
        return {};
    }
    return text;
}

} // namespace k2260::visa
