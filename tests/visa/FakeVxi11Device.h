// A VXI-11 device for our VISA's link tests that misbehaves on purpose: it may hold a
// device_read until the read is aborted and then answer it late, and it may answer
// device_readstb with a reply that is no good. One core connection at a time, loopback only.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace k2260::test {

class FakeVxi11Device {
public:
    enum class Read {
        kAnswer,           // "DATA\n" with END at once
        kHoldUntilAborted, // nothing until the abort channel is used; then, before the next
                           // call's own reply, the held read's late "STALE\n"
    };
    enum class StatusReply { kGood, kProcedureUnavailable, kTruncated, kHangUp, kOversizedRecord };

    explicit FakeVxi11Device(Read read, StatusReply statusReply = StatusReply::kGood);
    ~FakeVxi11Device();
    FakeVxi11Device(const FakeVxi11Device&) = delete;
    FakeVxi11Device& operator=(const FakeVxi11Device&) = delete;

    // "TCPIP0::127.0.0.1::inst0::INSTR vxi11-port=N"
    std::string MapLine() const;
    int Aborts() const { return aborts_; }

    static constexpr std::uint8_t kStatusByte = 0x50;

private:
    // Accepts connections one after another and serves each until it ends.
    void Serve(int listener, void (FakeVxi11Device::*connection)(int fd));
    void ServeCore(int fd);
    void ServeAbort(int fd);
    // The next call's record (without its mark), or false when the peer went or the device
    // stops. Our VISA sends AUTH_NONE, so its arguments start at byte 40.
    bool NextCall(int fd, std::string& call);
    bool ReadExactly(int fd, std::string& bytes, std::size_t count);

    const Read read_;
    const StatusReply statusReply_;
    int coreListener_ = -1;
    int abortListener_ = -1;
    std::uint16_t corePort_ = 0;
    std::uint16_t abortPort_ = 0;
    std::atomic<int> aborts_{0};
    std::atomic<bool> stop_{false};
    std::thread core_;
    std::thread abort_;
};

} // namespace k2260::test
