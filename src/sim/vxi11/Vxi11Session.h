// One connection to a VXI-11 service: its byte stream cut into RPC records, the calls run in
// the order they came (a device_read waits for its reply, and the calls behind it wait with
// it), and what the server's services share.
#pragma once

#include "bus/MessagePath.h"
#include "net/ConnectionLoop.h"
#include "options/ServerOptions.h"
#include "vxi11/LinkTable.h"
#include "vxi11/RpcRecordReader.h"
#include "vxi11/Vxi11Protocol.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace k2260sim {

// What every connection of the VXI-11 server works with.
struct Vxi11Services {
    const ServerOptions& options;
    MessagePath& path;
    LinkTable links;
    uint16_t corePort = 0;
    uint16_t abortPort = 0;
    std::atomic<int> pendingReads{0}; // read by other threads
};

// A device_read that waits for a reply.
struct PendingRead {
    uint32_t xid = 0;
    int32_t link = 0;
    uint32_t requestSize = 0;
    std::optional<char> termChar;
    std::optional<Session::Clock::time_point> deadline; // none: as long as it takes
};

class Vxi11Session : public Session {
public:
    Vxi11Session(Channel& channel, vxi11::Service service, Vxi11Services& services);
    ~Vxi11Session() override;
    Vxi11Session(const Vxi11Session&) = delete;
    Vxi11Session& operator=(const Vxi11Session&) = delete;

    void Receive(std::string_view bytes) override;
    void Process(Clock::time_point now) override;
    bool WantsInput() const override;
    std::optional<Clock::time_point> NextDue() const override;
    bool HoldsReply() const override;

    vxi11::Service Kind() const { return service_; }
    Channel& Output() { return channel_; }
    // The read is answered by Process, at once when output is waiting.
    void Await(const PendingRead& read);
    // Ends a waiting read of that link with device error `error`.
    void EndRead(int32_t link, int32_t error);
    // Closes the connection; its links go with it.
    void Close();

private:
    // Handles the first queued call; false when it has to wait (device_write to a busy link).
    bool HandleCall(Clock::time_point now);
    // Answers the waiting read when it can; false while it still waits.
    bool AnswerRead(Clock::time_point now);
    void CompleteRead(int32_t error);
    void ClearPending();

    Channel& channel_;
    vxi11::Service service_;
    Vxi11Services& services_;
    RpcRecordReader reader_;
    std::deque<std::string> calls_; // received records, not handled yet
    std::optional<PendingRead> pending_;
};

} // namespace k2260sim
