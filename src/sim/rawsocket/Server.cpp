/*
 * Ties a listening socket to a loop that gives each connection a MessageSession. Listen() comes
 * before Run(), as it adds the listener to the loop.
 */
#include "rawsocket/Server.h"

#include "net/TcpSockets.h"
#include "rawsocket/MessageSession.h"

namespace k2260sim {

// loop_ is built from options_, not from the moved-from parameter, so options_ must stay declared
// before it.
Server::Server(ServerOptions options, MessagePath& path)
    : options_(std::move(options)), path_(path),
      loop_(options_.maxConnections, options_.idleTimeout) {}

std::optional<std::string> Server::Listen() {
    if (!loop_.Valid()) {
        return "cannot create the stop pipe";
    }
    if (auto error = OpenListener(options_.bindAddress, options_.port, listener_, boundPort_)) {
        return error;
    }
    // Both callbacks capture `this`, so the server must not move while the loop can call them.
    loop_.AddListener(listener_.Get(), [this](Channel& channel) {
        return std::make_unique<MessageSession>(channel, path_, options_.maxLineLength);
    });
    loop_.OnIdleClose([this](auto idleFor) { path_.NoteIdleClose("raw socket", idleFor); });
    return std::nullopt;
}

std::string Server::BoundAddress() const {
    return options_.bindAddress + ":" + std::to_string(boundPort_);
}

} // namespace k2260sim
