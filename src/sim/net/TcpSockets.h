// The TCP sockets of the simulator's services: listening on a numeric address, accepting, and
// sending what a connection has to send, all non-blocking.
#pragma once

#include "net/UniqueFd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace k2260sim {

// Binds address:port (port 0: a free one) and listens; answers what failed, or nothing, and
// the port actually bound.
std::optional<std::string> OpenListener(const std::string& address, uint16_t port,
                                        UniqueFd& listener, uint16_t& boundPort);

// The local port a socket is bound to; none, with what failed in `error`, when the system
// cannot tell.
std::optional<uint16_t> LocalPort(int socket, std::string& error);

// Accepts one pending connection, non-blocking and without Nagle's delay; invalid when none.
UniqueFd AcceptConnection(int listener);

// Sends what the socket takes now and drops it from `output`; false when the connection failed.
bool SendPending(int fd, std::string& output);

} // namespace k2260sim
