// A VXI-11 device for our VISA's link tests that misbehaves on purpose: it may hold a
// device_read until the read is aborted and then answer it late, and it may answer
// device_readstb with a reply that is no good. Or it answers each message from a responder, as
// an instrument's output queue would. It reads the next call only after answering the one
// before, as the simplest RPC servers do. One core connection at a time, loopback only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace k2260::test {

class FakeVxi11Device {
public:
    enum class Read {
        kAnswer,           // "DATA\n" with END at once
        kHoldUntilAborted, // nothing until the abort channel is used; then, before the next
                           // call's own reply, the held read's late "STALE\n"
        kFromOutput,       // what the responder left, as the read asks for it
    };
    enum class StatusReply { kGood, kProcedureUnavailable, kTruncated, kHangUp, kOversizedRecord };

    explicit FakeVxi11Device(Read read, StatusReply statusReply = StatusReply::kGood);
    // The output a whole message (END seen, its line end removed) leaves for device_read; a
    // device_read that finds none waits for its I/O time-out or an abort (error 15 or 23). A
    // device_write whose data begins with "FAIL" is refused with error 17 (I/O error).
    using Responder = std::function<std::string(const std::string& message)>;
    // `readFirst`: a device_read waiting behind a device_write that ends a message is answered
    // before the write, as a server that serves calls at once may answer.
    explicit FakeVxi11Device(Responder responder, std::uint32_t maxReceiveSize = 1024,
                             bool readFirst = false);
    ~FakeVxi11Device();
    FakeVxi11Device(const FakeVxi11Device&) = delete;
    FakeVxi11Device& operator=(const FakeVxi11Device&) = delete;

    // "TCPIP0::127.0.0.1::inst0::INSTR vxi11-port=N"
    std::string MapLine() const;
    int Aborts() const { return aborts_; }
    // Messages whose device_read had arrived before their device_write was answered.
    int ReadsSentAhead() const { return readsAhead_; }
    std::vector<std::size_t> WriteSizes() const;

    static constexpr std::uint8_t kStatusByte = 0x50;

private:
    void Start();
    // Accepts connections one after another and serves each until it ends.
    void Serve(int listener, void (FakeVxi11Device::*connection)(int fd));
    void ServeCore(int fd);
    void ServeAbort(int fd);
    // The next call's record (without its mark), or false when the peer went or the device
    // stops. Our VISA sends AUTH_NONE, so its arguments start at byte 40.
    bool NextCall(int fd, std::string& call);
    bool ReadExactly(int fd, std::string& bytes, std::size_t count);
    std::string Write(int fd, const std::string& call);
    std::string ReadOutput(const std::string& call);

    const Read read_;
    const StatusReply statusReply_;
    const Responder responder_;
    const std::uint32_t maxReceiveSize_ = 1024;
    const bool readFirst_ = false;
    std::string message_; // written, its END not yet seen
    std::string output_;
    std::atomic<int> readsAhead_{0};
    mutable std::mutex mutex_;
    std::vector<std::size_t> writeSizes_;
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
