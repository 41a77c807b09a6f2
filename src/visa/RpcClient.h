// Calls to one ONC RPC server over one TCP connection. Replies are matched by transaction id,
// so a reply that comes after its caller gave up is dropped when the next call reads on, and
// the reply to the second call of a pair is kept should it come before the first's.
// Failures are VISA statuses: VI_ERROR_TMO when the deadline passes, VI_ERROR_CONN_LOST when
// the connection ends or can no longer be followed, VI_ERROR_IO when the server refuses the
// call or answers something that is no RPC reply.
#pragma once

#include "Deadline.h"
#include "RpcMessage.h"
#include "TcpConnection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace k2260::visa {

class RpcClient {
public:
    // The largest record we accept: a device_read reply of kMaxReply data bytes and its header.
    static constexpr std::size_t kMaxReply = 1 << 20;

    static ViStatus Connect(const std::string& host, std::uint16_t port, const Deadline& deadline,
                            std::unique_ptr<RpcClient>& client);

    // Send and Await together.
    ViStatus Call(const RpcProcedure& procedure, const XdrWriter& arguments,
                  const Deadline& deadline, std::vector<std::uint8_t>& results);
    // Sends a call; `xid` names it for Await.
    ViStatus Send(const RpcProcedure& procedure, const XdrWriter& arguments,
                  const Deadline& deadline, std::uint32_t& xid);
    // Sends two calls in one write, so that the server finds the second waiting as soon as it
    // has answered the first; their replies are awaited each by its own id.
    struct Request {
        const RpcProcedure& procedure;
        const XdrWriter& arguments;
    };
    ViStatus SendPair(const Request& first, const Request& second, const Deadline& deadline,
                      std::uint32_t& firstXid, std::uint32_t& secondXid);
    // Waits for the reply to call `xid`; the results are copied out of the record.
    ViStatus Await(std::uint32_t xid, const Deadline& deadline, std::vector<std::uint8_t>& results);
    // Gives up on the second call of a pair: its reply is dropped, whenever it comes.
    void Forget(std::uint32_t xid);

private:
    explicit RpcClient(std::unique_ptr<TcpConnection> connection);
    ViStatus SendRecord(const std::vector<std::uint8_t>& record, const Deadline& deadline);

    std::unique_ptr<TcpConnection> connection_;
    RecordAssembler assembler_{kMaxReply + 1024};
    std::uint32_t nextXid_;
    // The second call of the last pair while its reply is still to be taken, and that reply if
    // it came while another was awaited.
    std::optional<std::uint32_t> kept_;
    std::optional<std::vector<std::uint8_t>> early_;
    // A half-sent call or a framing error leaves the stream out of step for good.
    bool broken_ = false;
};

} // namespace k2260::visa
