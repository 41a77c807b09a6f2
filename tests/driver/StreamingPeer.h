// A peer that answers every message with `answer`, except `trigger` on its first connection:
// that one it answers with bytes that never end in a line end, a chunk every `interval`, until
// the other side goes away. It shows whether a reader bounds a reply by time, not by its end.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace k2260::test {

class StreamingPeer {
public:
    StreamingPeer(std::chrono::milliseconds interval, std::string trigger, std::string answer);
    ~StreamingPeer();
    StreamingPeer(const StreamingPeer&) = delete;
    StreamingPeer& operator=(const StreamingPeer&) = delete;

    std::string SocketResource() const;

private:
    void Run();
    void Serve(int fd, bool mayStream);
    void Stream(int fd);

    std::chrono::milliseconds interval_;
    std::string trigger_;
    std::string answer_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace k2260::test
