// A bare ONC RPC client for the simulator's VXI-11 tests: calls built byte by byte (so a test
// can break any part of them) and replies taken apart only as far as a test needs.
#pragma once

#include "TestSocket.h"

#include <cstdint>
#include <optional>
#include <string>

namespace k2260sim::test {

// Big-endian 32-bit word, and XDR opaque data (length, bytes, padding).
std::string Word(uint32_t value);
std::string Opaque(const std::string& bytes);
// A record of one fragment with its mark.
std::string Marked(const std::string& body, bool last = true);
// A call message (not yet marked): AUTH_NONE unless credentials are given.
std::string CallBody(uint32_t xid, uint32_t program, uint32_t version, uint32_t procedure,
                     const std::string& arguments, uint32_t rpcVersion = 2,
                     const std::string& credentials = Word(0) + Opaque(""));

struct RpcReply {
    uint32_t xid = 0;
    uint32_t replyStatus = 0;  // 0 accepted, 1 denied
    uint32_t acceptStatus = 0; // when accepted: 0 success, 1 no program, 2 mismatch, 3 no
                               // procedure, 4 garbage arguments
    uint32_t rejectStatus = 0; // when denied: 0 RPC version, 1 authentication
    std::string results;       // after the accept status
};

class RpcTestClient {
public:
    explicit RpcTestClient(uint16_t port) : socket_(port) {}

    bool Connected() const { return socket_.Connected(); }
    void Send(const std::string& bytes) { socket_.Send(bytes); }
    // The next reply record; nothing on time-out or when the server closed.
    std::optional<RpcReply> Receive(int timeoutMs = 3000);
    std::optional<RpcReply> Call(uint32_t program, uint32_t version, uint32_t procedure,
                                 const std::string& arguments, int timeoutMs = 3000);
    // True when the server ends the connection within the time.
    bool ClosedByServer(int timeoutMs = 3000) { return socket_.ClosedByServer(timeoutMs); }

private:
    TestSocket socket_;
    uint32_t nextXid_ = 1;
};

// DEVICE_CORE over a connection of its own, with the link it created.
class CoreTestClient {
public:
    CoreTestClient(uint16_t port, const std::string& device = "inst0");

    int32_t CreateError() const { return createError_; }
    int32_t Link() const { return link_; }
    uint16_t AbortPort() const { return abortPort_; }
    RpcTestClient& Rpc() { return rpc_; }

    // Device error codes; -1 when no well-formed reply came.
    int32_t Write(const std::string& data, bool end = true);
    struct Read {
        int32_t error = -1;
        int32_t reason = 0;
        std::string data;
    };
    Read ReadOnce(uint32_t requestSize = 4096, uint32_t ioTimeoutMs = 2000,
                  std::optional<char> termChar = std::nullopt);
    // Reads until END; the data, or "<error N>".
    std::string Query(const std::string& message);
    int32_t ReadStatusByte(uint32_t& statusByte);
    int32_t Clear();
    int32_t Destroy();

private:
    int32_t Generic(uint32_t procedure, std::string* results = nullptr);

    RpcTestClient rpc_;
    int32_t createError_ = -1;
    int32_t link_ = 0;
    uint16_t abortPort_ = 0;
};

} // namespace k2260sim::test
