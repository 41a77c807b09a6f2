/*
 * Opens the listening sockets and gives each to one connection loop, which makes a Vxi11Session
 * for each connection. The sessions share services_, through which create_link can tell clients
 * the abort port. Listen must succeed before Run, or the loop has no listeners to serve.
 */
#include "vxi11/Vxi11Server.h"

#include "net/TcpSockets.h"

namespace k2260sim {

// options_ must be declared before services_ and loop_, which are built from it; the parameter has
// been moved from by then.
Vxi11Server::Vxi11Server(ServerOptions options, MessagePath& path)
    : options_(std::move(options)), services_{options_, path, {}},
      loop_(options_.maxConnections, options_.idleTimeout) {}

std::optional<std::string> Vxi11Server::Listen() {
    if (!loop_.Valid()) {
        return "cannot create the stop pipe";
    }
    const std::string& address = options_.bindAddress;
    if (auto error = OpenListener(address, options_.vxi11Port.value_or(0), coreListener_,
                                  services_.corePort)) {
        return "VXI-11: " + *error;
    }
    // Port 0 lets the system choose, since create_link reports the port to the client.
    if (auto error = OpenListener(address, 0, abortListener_, services_.abortPort)) {
        return "VXI-11 abort channel: " + *error;
    }
    if (options_.portmapper) {
        const uint16_t port = options_.portmapperPort;
        if (auto error = OpenListener(address, port, portmapperListener_, portmapperPort_)) {
            return "the portmapper cannot listen on port " + std::to_string(port) +
                   " (binding a port below 1024 needs root, and no other portmapper such as "
                   "rpcbind may hold it): " +
                   *error;
        }
    }
    // The sockets are all bound before the first is registered, so a failed Listen leaves the loop
    // without listeners. Serve skips the portmapper when it was not opened.
    Serve(coreListener_, vxi11::Service::kCore);
    Serve(abortListener_, vxi11::Service::kAbort);
    Serve(portmapperListener_, vxi11::Service::kPortmapper);
    loop_.OnIdleClose([this](auto idleFor) { services_.path.NoteIdleClose("VXI-11", idleFor); });
    return std::nullopt;
}

void Vxi11Server::Serve(const UniqueFd& listener, vxi11::Service service) {
    if (!listener.Valid()) {
        return;
    }
    loop_.AddListener(listener.Get(), [this, service](Channel& channel) {
        return std::make_unique<Vxi11Session>(channel, service, services_);
    });
}

std::string Vxi11Server::CoreAddress() const {
    return options_.bindAddress + ":" + std::to_string(services_.corePort);
}

std::string Vxi11Server::PortmapperAddress() const {
    return options_.bindAddress + ":" + std::to_string(portmapperPort_);
}

} // namespace k2260sim
