/*
 * Runs the simulator as a child process, learns its ports from the readiness lines it prints, and
 * then reaches it in two ways: over a new TCP connection for each question, and through the log
 * file it writes. The constructor returns only once the ports are known, so the other methods can
 * use them at once. OnKeptPort repeats that construction with other port numbers until one
 * succeeds. The log is read from disk afresh on each call, so a caller gets a snapshot that does
 * not grow.
 */
#include "Simulator.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr std::string_view kReadyPrefix = "listening on 127.0.0.1:";
constexpr std::string_view kVxi11ReadyPrefix = "vxi11 listening on 127.0.0.1:";

// The port at the end of a readiness line; 0 when the line is another.
uint16_t PortAfter(const std::optional<std::string>& line, std::string_view prefix) {
    uint16_t port = 0;
    if (line && line->starts_with(prefix)) {
        const std::string_view digits = std::string_view(*line).substr(prefix.size());
        // The result of from_chars is not needed: without digits, or with a number too large for
        // 16 bits such as 70000, it leaves port at 0, which callers take as "no port". Text after
        // the digits is ignored.
        std::from_chars(digits.data(), digits.data() + digits.size(), port);
    }
    return port;
}

// Below Linux's default range of free ports (32768 and up).
constexpr uint16_t kKeptPortsFrom = 20000;
// Together with the start this gives 20000 to 29999, as the pick runs from 0 to 9999.
constexpr uint16_t kKeptPorts = 10000;
constexpr int kKeptPortTries = 20;

} // namespace

std::unique_ptr<Simulator> Simulator::OnKeptPort(const std::filesystem::path& folder,
                                                 const std::string& name,
                                                 std::vector<std::string> options) {
    std::random_device seed;
    std::uniform_int_distribution<int> pick(0, kKeptPorts - 1);
    // The two places at the front are filled anew on each attempt. The constructor puts its own
    // "--port 0" before the options, so the kept port depends on the later of the two counting.
    options.insert(options.begin(), {"--port", ""});
    for (int attempt = 1;; ++attempt) {
        options[1] = std::to_string(kKeptPortsFrom + pick(seed));
        try {
            return std::make_unique<Simulator>(folder, name, options);
        } catch (const std::runtime_error&) {
            // Any std::runtime_error of the constructor leads to another attempt, not just a taken
            // port; the twentieth one is passed on to the caller.
            if (attempt == kKeptPortTries) {
                throw; // every port tried was taken
            }
        }
    }
}

Simulator::Simulator(const std::filesystem::path& folder, const std::string& name,
                     const std::vector<std::string>& options)
    : log_(folder / (name + ".log")) {
    std::vector<std::string> arguments{"--port", "0", "--log", log_.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    process_ = std::make_unique<ChildProcess>(K2260_SIM_PROGRAM, arguments);
    // Waiting for this line keeps a test from connecting before the simulator listens.
    const auto line = process_->ReadLine(kStartTimeout);
    if (!line || !line->starts_with(kReadyPrefix)) {
        throw std::runtime_error("the simulator did not start: " + line.value_or("<no line>"));
    }
    port_ = PortAfter(line, kReadyPrefix);
    if (port_ == 0) {
        throw std::runtime_error("the simulator named no port: " + *line);
    }
    // Only an argument that equals the option exactly is found; the form "--vxi11-port=0" would
    // not be.
    const auto asks = [&](const char* option) {
        return std::find(options.begin(), options.end(), option) != options.end();
    };
    // The second line is read only when an option calls for it; otherwise the wait would use up
    // the whole start time-out.
    if (asks("--vxi11-port") || asks("--portmapper")) {
        const auto vxi11 = process_->ReadLine(kStartTimeout);
        vxi11Port_ = PortAfter(vxi11, kVxi11ReadyPrefix);
        if (vxi11Port_ == 0) {
            throw std::runtime_error("the simulator named no VXI-11 port: " +
                                     vxi11.value_or("<no line>"));
        }
    }
}

std::string Simulator::SocketResource() const {
    return "TCPIP0::127.0.0.1::" + std::to_string(port_) + "::SOCKET";
}

std::string Simulator::Endpoint() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::optional<std::string> Simulator::Ask(const std::string& message,
                                          std::chrono::milliseconds timeout) const {
    // SOCK_CLOEXEC keeps a child process started meanwhile from inheriting the connection and
    // holding it open.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port_);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::optional<std::string> reply;
    const std::string line = message + "\n";
    // MSG_NOSIGNAL turns a connection closed by the other side into an error return; a SIGPIPE
    // would end the test program. A message sent only in part counts as not sent.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
        // One deadline covers the whole reply, however many pieces it comes in: with 2000 ms, a
        // first piece after 1500 ms leaves 500 ms for the rest.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string received;
        while (received.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            // The time left is checked before poll because a negative time-out would make poll
            // wait for ever.
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char chunk[512];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                break;
            }
            received.append(chunk, static_cast<size_t>(n));
        }
        // Only a complete line counts as a reply: "TRI\n" gives "TRI", while "TR" followed by a
        // closed connection gives nothing. Whatever follows the first newline is dropped.
        if (const auto lf = received.find('\n'); lf != std::string::npos) {
            reply = received.substr(0, lf);
        }
    }
    ::close(fd);
    return reply;
}

void Simulator::Kill() {
    process_->Signal(SIGKILL);
    process_->WaitForExit(kStartTimeout);
}

// A log that does not exist yet gives an empty list.
std::vector<std::string> Simulator::Log() const {
    std::vector<std::string> lines;
    std::ifstream in(log_, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool Simulator::WaitForMessage(const std::string& message,
                               std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The log is looked at before the clock, so even a time-out of zero checks once.
    while (CountOf(Log(), message) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

long CountOf(const std::vector<std::string>& log, const std::string& message) {
    return std::count(log.begin(), log.end(), message);
}

// When the message does not occur, find returns the end and the result is empty.
std::vector<std::string> From(const std::vector<std::string>& log, const std::string& message) {
    return {std::find(log.begin(), log.end(), message), log.end()};
}

} // namespace e2e
