#include "HostAddress.h"

#include <arpa/inet.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace k2260::visa {
namespace {

struct AddrInfoFree {
    void operator()(addrinfo* info) const { ::freeaddrinfo(info); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoFree>;

AddrInfoList Resolve(const std::string& host, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        return nullptr;
    }
    return AddrInfoList(found);
}

std::string NameInfo(const addrinfo& address, int flags) {
    char text[NI_MAXHOST] = {};
    if (::getnameinfo(address.ai_addr, address.ai_addrlen, text, sizeof text, nullptr, 0, flags) !=
        0) {
        return {};
    }
    return text;
}

} // namespace

std::string NumericAddressOf(const std::string& host) {
    const AddrInfoList found = Resolve(host, 0);
    return found ? NameInfo(*found, NI_NUMERICHOST) : std::string();
}

std::string HostNameOf(const std::string& host) {
    const AddrInfoList numeric = Resolve(host, AI_NUMERICHOST);
    if (!numeric) {
        return host;
    }
    return NameInfo(*numeric, NI_NAMEREQD);
}

} // namespace k2260::visa
