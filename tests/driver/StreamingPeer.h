// A peer that answers the first message of its first connection with bytes that never end in
// a line end, a chunk at a time, until the other side goes away; later connections get
// `answer` for each message. It shows whether a reader bounds a reply by time, not by its end.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace k2260::test {

class StreamingPeer {
public:
    StreamingPeer(std::chrono::milliseconds interval, std::string answer);
    ~StreamingPeer();
    StreamingPeer(const StreamingPeer&) = delete;
    StreamingPeer& operator=(const StreamingPeer&) = delete;

    std::string SocketResource() const;

private:
    void Run();
    void Stream(int fd);
    void Answer(int fd);

    std::chrono::milliseconds interval_;
    std::string answer_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace k2260::test
