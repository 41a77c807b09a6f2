// A stand-in instrument on a loopback socket for the bus tests: it records every message it
// receives and answers each from a script, and can answer late, stay silent or hang up
// mid-reply. It knows nothing of SCPI: the tests decide every byte it sends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace k2260::test {

class ScriptedPeer {
public:
    struct Reply {
        std::string bytes;
        std::chrono::milliseconds delay{0};
        bool hangUpAfter = false;          // close the connection once `bytes` are sent
        std::chrono::milliseconds pace{0}; // between bytes, for a peer that trickles
    };
    // Called for each message (the bytes before a line feed, a CR before it removed);
    // std::nullopt means no answer.
    using Responder = std::function<std::optional<Reply>(const std::string& message)>;

    explicit ScriptedPeer(Responder responder = {});
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    std::uint16_t Port() const { return port_; }
    std::string Endpoint() const;       // "127.0.0.1:PORT"
    std::string SocketResource() const; // "TCPIP0::127.0.0.1::PORT::SOCKET"

    void SetResponder(Responder responder);
    std::vector<std::string> Messages() const;
    std::string Received() const; // every byte, as it arrived
    int Connections() const;
    // Wait (bounded) until the peer has seen that much; false on time-out.
    bool WaitForMessages(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(2)) const;
    bool WaitForBytes(std::size_t count,
                      std::chrono::milliseconds timeout = std::chrono::seconds(2)) const;

private:
    void Run();
    void Serve(int fd, std::string& pending, std::vector<int>& closed);

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::uint16_t port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Responder responder_;
    std::vector<std::string> messages_;
    std::string received_;
    int connections_ = 0;

    std::thread thread_;
};

// A responder answering each message from a table (exact match) with the reply as given;
// messages not in the table get no answer.
ScriptedPeer::Responder AnswerFrom(std::vector<std::pair<std::string, std::string>> table);

} // namespace k2260::test
