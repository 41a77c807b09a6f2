#include "RpcClient.h"

#include "visa.h"

#include <random>

namespace k2260::visa {

RpcClient::RpcClient(std::unique_ptr<TcpConnection> connection)
    : connection_(std::move(connection)), nextXid_(std::random_device{}()) {}

// `client` is replaced only on success; after a failure it keeps what it held.
ViStatus RpcClient::Connect(const std::string& host, std::uint16_t port, const Deadline& deadline,
                            std::unique_ptr<RpcClient>& client) {
    std::unique_ptr<TcpConnection> connection;
    const ViStatus status = TcpConnection::Connect(host, port, deadline, connection);
    if (status == VI_SUCCESS) {
        client.reset(new RpcClient(std::move(connection)));
    }
    return status;
}

ViStatus RpcClient::Call(const RpcProcedure& procedure, const XdrWriter& arguments,
                         const Deadline& deadline, std::vector<std::uint8_t>& results) {
    std::uint32_t xid = 0;
    if (const ViStatus status = Send(procedure, arguments, deadline, xid); status != VI_SUCCESS) {
        return status;
    }
    return Await(xid, deadline, results);
}

ViStatus RpcClient::Send(const RpcProcedure& procedure, const XdrWriter& arguments,
                         const Deadline& deadline, std::uint32_t& xid) {
    if (broken_) {
        return VI_ERROR_CONN_LOST;
    }
    xid = nextXid_++;
    return SendRecord(EncodeCallRecord(xid, procedure, arguments), deadline);
}

ViStatus RpcClient::SendPair(const Request& first, const Request& second, const Deadline& deadline,
                             std::uint32_t& firstXid, std::uint32_t& secondXid) {
    if (broken_) {
        return VI_ERROR_CONN_LOST;
    }
    firstXid = nextXid_++;
    secondXid = nextXid_++;
    kept_ = secondXid;
    early_.reset();
    std::vector<std::uint8_t> records =
        EncodeCallRecord(firstXid, first.procedure, first.arguments);
    const std::vector<std::uint8_t> next =
        EncodeCallRecord(secondXid, second.procedure, second.arguments);
    records.insert(records.end(), next.begin(), next.end());
    return SendRecord(records, deadline);
}

ViStatus RpcClient::SendRecord(const std::vector<std::uint8_t>& record, const Deadline& deadline) {
    std::size_t sent = 0;
    const ViStatus status = connection_->Send(record.data(), record.size(), deadline, sent);
    if (status != VI_SUCCESS && sent > 0) {
        broken_ = true;
    }
    return status;
}

namespace {

ViStatus Results(const RpcReply& reply, std::vector<std::uint8_t>& results) {
    if (!reply.accepted) {
        return VI_ERROR_IO;
    }
    results.assign(reply.results.begin(), reply.results.end());
    return VI_SUCCESS;
}

} // namespace

ViStatus RpcClient::Await(std::uint32_t xid, const Deadline& deadline,
                          std::vector<std::uint8_t>& results) {
    if (broken_) {
        return VI_ERROR_CONN_LOST;
    }
    if (kept_ == xid && early_) {
        const std::vector<std::uint8_t> record = std::move(*early_);
        kept_.reset();
        early_.reset();
        return Results(*DecodeReply(record), results);
    }
    std::uint8_t chunk[16 * 1024];
    for (;;) {
        while (auto record = assembler_.Take()) {
            const auto reply = DecodeReply(*record);
            if (!reply) {
                return VI_ERROR_IO;
            }
            if (reply->xid == xid) {
                if (kept_ == xid) {
                    kept_.reset();
                }
                return Results(*reply, results);
            }
            if (reply->xid == kept_) {
                early_ = std::move(*record); // answered before the call it followed
            }
            // Else the late answer to a call given up on.
        }
        std::size_t received = 0;
        if (const ViStatus status = connection_->Receive(chunk, sizeof chunk, deadline, received);
            status != VI_SUCCESS) {
            return status;
        }
        if (!assembler_.Feed({chunk, received})) {
            broken_ = true;
            return VI_ERROR_CONN_LOST;
        }
    }
}

void RpcClient::Forget(std::uint32_t xid) {
    if (kept_ == xid) {
        kept_.reset();
        early_.reset();
    }
}

} // namespace k2260::visa
