// A listening TCP socket on a numeric address, non-blocking, for the simulator's services.
#pragma once

#include "UniqueFd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace k2260sim {

// Binds address:port (port 0: a free one) and listens; answers what failed, or nothing, and
// the port actually bound.
std::optional<std::string> OpenListener(const std::string& address, uint16_t port,
                                        UniqueFd& listener, uint16_t& boundPort);

// Accepts one pending connection, non-blocking and without Nagle's delay; invalid when none.
UniqueFd AcceptConnection(int listener);

} // namespace k2260sim
