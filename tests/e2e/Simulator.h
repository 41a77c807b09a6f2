// The instrument simulator as the tests run it: a child process on a free loopback port that
// logs every message it receives into a file of the test's scratch folder.
#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class Simulator {
public:
    // Starts k2260-sim --port 0 --log <folder>/<name>.log with the extra options and waits
    // for its "listening on" line; throws std::runtime_error when it does not come.
    Simulator(const std::filesystem::path& folder, const std::string& name,
              const std::vector<std::string>& options = {});

    // A simulator whose port a successor can take once it is gone: the port lies below the
    // kernel's range of free ports, so no other test's "--port 0" lands on it meanwhile.
    static std::unique_ptr<Simulator> OnKeptPort(const std::filesystem::path& folder,
                                                 const std::string& name,
                                                 std::vector<std::string> options = {});

    uint16_t Port() const { return port_; }
    // With --vxi11-port or --portmapper among the options: the VXI-11 core port, from the
    // "vxi11 listening on" line that follows.
    uint16_t Vxi11Port() const { return vxi11Port_; }
    // "TCPIP0::127.0.0.1::PORT::SOCKET"
    std::string SocketResource() const;
    // "127.0.0.1:PORT", the endpoint of a resource map line.
    std::string Endpoint() const;

    // Another client of the same instrument: sends the message on a connection of its own and
    // answers the reply line, or nothing when none came within the time (or the simulator
    // refused the connection).
    std::optional<std::string>
    Ask(const std::string& message,
        std::chrono::milliseconds timeout = std::chrono::seconds(2)) const;

    // Ends the simulator with SIGKILL, as a crash would, and waits until it is gone.
    void Kill();

    // Every message received so far, one per entry.
    std::vector<std::string> Log() const;
    // Whether the message arrives within the time (the log is read again and again).
    bool WaitForMessage(const std::string& message, std::chrono::milliseconds timeout) const;

private:
    std::filesystem::path log_;
    std::unique_ptr<ChildProcess> process_;
    uint16_t port_ = 0;
    uint16_t vxi11Port_ = 0;
};

// How often the message occurs in the log, and the log from the first occurrence on.
long CountOf(const std::vector<std::string>& log, const std::string& message);
std::vector<std::string> From(const std::vector<std::string>& log, const std::string& message);

} // namespace e2e
