// The client end of one loopback TCP connection to the simulator in the tests: bytes out, the
// bytes that came back so far, and whether the server closed it.
#pragma once

#include <cstdint>
#include <string>

namespace k2260sim::test {

class TestSocket {
public:
    explicit TestSocket(uint16_t port);
    ~TestSocket();
    TestSocket(const TestSocket&) = delete;
    TestSocket& operator=(const TestSocket&) = delete;

    bool Connected() const { return connected_; }
    void ShutdownSending();
    void Send(const std::string& bytes);
    // Waits for more bytes and appends them to Received(); false on time-out or once the
    // server closed the connection.
    bool Fill(int timeoutMs);
    std::string& Received() { return buffer_; }
    // True when the server ends the connection within the time.
    bool ClosedByServer(int timeoutMs);

private:
    int fd_;
    bool connected_ = false;
    bool closed_ = false;
    std::string buffer_;
};

} // namespace k2260sim::test
