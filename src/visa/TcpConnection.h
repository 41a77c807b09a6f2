// One TCP stream to an instrument endpoint. Every call is bounded by its deadline; failures are
// VISA statuses (VI_ERROR_TMO, VI_ERROR_CONN_LOST, VI_ERROR_RSRC_NFOUND, VI_ERROR_IO).
#pragma once

#include "Deadline.h"
#include "visatype.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace k2260::visa {

class TcpConnection {
public:
    // The longest a connection attempt waits for the peer (viOpen, viClear).
    static constexpr ViUInt32 kConnectTimeoutMs = 2000;

    // Resolves the host (numeric addresses need no lookup) and connects to the first address
    // that answers. Refused or unreachable: VI_ERROR_RSRC_NFOUND; no answer in time: VI_ERROR_TMO.
    static ViStatus Connect(const std::string& host, std::uint16_t port, const Deadline& deadline,
                            std::unique_ptr<TcpConnection>& connection);

    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Sends all bytes or fails; `sent` tells how many left before a failure. Each call blocks
    // in the kernel for at most the time left, so that neither a message nor a reply costs a
    // poll() besides its send() or recv().
    ViStatus Send(const std::uint8_t* data, std::size_t size, const Deadline& deadline,
                  std::size_t& sent);
    // Waits for at least one byte and returns what has arrived, at most `capacity` bytes.
    ViStatus Receive(std::uint8_t* data, std::size_t capacity, const Deadline& deadline,
                     std::size_t& received);
    // Drops whatever has already arrived, without waiting for more; a peer that keeps
    // streaming is read only until the deadline (VI_ERROR_TMO).
    ViStatus DiscardArrived(const Deadline& deadline);
    // An option of the stream (TCP_NODELAY, SO_KEEPALIVE); false when the socket refuses it.
    bool SetOption(int level, int name, int value);
    // The peer's address as digits ("127.0.0.1", "::1"); empty when the socket cannot tell.
    std::string PeerAddress() const;
    // Ends the connection from another thread: a Send or Receive blocked on it returns at once
    // (as the link lost). The connection is of no further use.
    void Interrupt();

private:
    explicit TcpConnection(int fd) : fd_(fd) {}
    // Makes the next call wait at most the time left: the socket's time-out `option`
    // (SO_RCVTIMEO, SO_SNDTIMEO), set unless `current` says it has that value already, or
    // MSG_DONTWAIT once the deadline has passed. False when the socket refuses the time-out.
    bool BlockFor(int option, const Deadline& deadline, int& current, int& flags);

    int fd_;
    int receiveWaitMs_ = -1; // as set on the socket; -1 waits without end
    int sendWaitMs_ = -1;
};

} // namespace k2260::visa
