// ONC RPC version 2 (RFC 5531) as a client over TCP needs it: a call with AUTH_NONE in one
// record, the reply taken apart, and the record marking that frames both on the stream.
#pragma once

#include "Xdr.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace k2260::visa {

struct RpcProcedure {
    std::uint32_t program;
    std::uint32_t version;
    std::uint32_t procedure;
};

// The call as one last fragment, its record mark in front.
std::vector<std::uint8_t> EncodeCallRecord(std::uint32_t xid, const RpcProcedure& procedure,
                                           const XdrWriter& arguments);

struct RpcReply {
    std::uint32_t xid = 0;
    // The server ran the procedure; `results` holds its XDR results. Otherwise it refused the
    // call (unknown program, version or procedure, garbage arguments, authentication).
    bool accepted = false;
    std::span<const std::uint8_t> results;
};

// Nothing when the record is no well-formed RPC reply.
std::optional<RpcReply> DecodeReply(std::span<const std::uint8_t> record);

// Joins the fragments of records as the stream delivers them. A fragment mark that would make
// a record longer than the limit is a framing error: the stream cannot be followed any more.
class RecordAssembler {
public:
    explicit RecordAssembler(std::size_t maxRecord) : maxRecord_(maxRecord) {}

    // Takes the bytes; answers false on a framing error.
    bool Feed(std::span<const std::uint8_t> bytes);
    // The next complete record, if one is there.
    std::optional<std::vector<std::uint8_t>> Take();

private:
    bool Parse();

    std::size_t maxRecord_;
    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint8_t> record_;
    std::vector<std::vector<std::uint8_t>> complete_;
};

} // namespace k2260::visa
