/*
 * Builds ONC RPC call records and takes replies apart, including the record marking that splits a
 * TCP stream into messages. A mark is four bytes, highest first: the top bit flags the last
 * fragment of a record and the other 31 bits give the fragment's length. EncodeCallRecord writes a
 * call as a single fragment, while RecordAssembler accepts replies in several fragments and in
 * pieces of any size. The records it completes no longer contain marks, which is the form
 * DecodeReply expects.
 */
#include "RpcMessage.h"

#include <algorithm>

namespace k2260::visa {
namespace {

constexpr std::uint32_t kCall = 0;
constexpr std::uint32_t kReply = 1;
constexpr std::uint32_t kRpcVersion = 2;
constexpr std::uint32_t kAuthNone = 0;
constexpr std::uint32_t kMsgAccepted = 0;
constexpr std::uint32_t kAcceptSuccess = 0;
constexpr std::uint32_t kLastFragment = 0x80000000u;
constexpr std::size_t kMaxAuthBody = 400;

} // namespace

std::vector<std::uint8_t> EncodeCallRecord(std::uint32_t xid, const RpcProcedure& procedure,
                                           const XdrWriter& arguments) {
    XdrWriter call;
    call.PutUint32(0); // the record mark, filled in below
    call.PutUint32(xid);
    call.PutUint32(kCall);
    call.PutUint32(kRpcVersion);
    call.PutUint32(procedure.program);
    call.PutUint32(procedure.version);
    call.PutUint32(procedure.procedure);
    for (int i = 0; i < 2; ++i) { // credentials and verifier
        call.PutUint32(kAuthNone);
        call.PutUint32(0);
    }
    std::vector<std::uint8_t> record;
    record.reserve(call.Bytes().size() + arguments.Bytes().size());
    record.insert(record.end(), call.Bytes().begin(), call.Bytes().end());
    record.insert(record.end(), arguments.Bytes().begin(), arguments.Bytes().end());
    // The length leaves out the mark itself. The header is 44 bytes with the mark, so 8 bytes of
    // arguments make a record of 52, a length of 48 and the mark 0x80000030.
    const std::uint32_t mark = kLastFragment | static_cast<std::uint32_t>(record.size() - 4);
    for (int i = 0; i < 4; ++i) {
        record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mark >> (24 - 8 * i));
    }
    return record;
}

// nullopt means the record is no readable reply. A reply in which the server refuses the call is
// still returned, with its xid, so that the caller can tell whose refusal it is.
std::optional<RpcReply> DecodeReply(std::span<const std::uint8_t> record) {
    XdrReader reader(record);
    RpcReply reply;
    std::uint32_t type = 0;
    std::uint32_t replyStatus = 0;
    if (!reader.GetUint32(reply.xid) || !reader.GetUint32(type) || type != kReply ||
        !reader.GetUint32(replyStatus)) {
        return std::nullopt;
    }
    if (replyStatus != kMsgAccepted) {
        // MSG_DENIED: a version mismatch or an authentication error, with its details.
        return reply;
    }
    std::uint32_t flavor = 0;
    std::span<const std::uint8_t> verifier;
    std::uint32_t acceptStatus = 0;
    // The verifier is not used but has to be read, since its length decides where the accept
    // status starts.
    if (!reader.GetUint32(flavor) || !reader.GetOpaque(verifier, kMaxAuthBody) ||
        !reader.GetUint32(acceptStatus)) {
        return std::nullopt;
    }
    reply.accepted = acceptStatus == kAcceptSuccess;
    if (reply.accepted) {
        reply.results = reader.Rest();
    }
    return reply;
}

// After false the assembler must not be fed again: the buffer still holds fragments that were
// already taken over, and they would be read twice. RpcClient gives up the connection then.
bool RecordAssembler::Feed(std::span<const std::uint8_t> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return Parse();
}

bool RecordAssembler::Parse() {
    std::size_t at = 0;
    while (buffer_.size() - at >= 4) {
        const std::uint32_t mark = std::uint32_t{buffer_[at]} << 24 |
                                   std::uint32_t{buffer_[at + 1]} << 16 |
                                   std::uint32_t{buffer_[at + 2]} << 8 | buffer_[at + 3];
        const std::size_t length = mark & ~kLastFragment;
        // The limit covers the whole record, not one fragment, and is tested before the body
        // arrives, so an oversized record is not collected first. Subtracting cannot wrap, because
        // record_ never grows past maxRecord_.
        if (length > maxRecord_ - record_.size()) {
            return false;
        }
        // An incomplete fragment stays in the buffer with its mark. With a length of 8 and only 5
        // body bytes present, `at` does not move, and the next Feed reads the same mark again.
        if (buffer_.size() - at - 4 < length) {
            break;
        }
        const auto fragment = buffer_.begin() + static_cast<std::ptrdiff_t>(at + 4);
        record_.insert(record_.end(), fragment, fragment + static_cast<std::ptrdiff_t>(length));
        at += 4 + length;
        if (mark & kLastFragment) {
            complete_.push_back(std::move(record_));
            record_.clear();
        }
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

// Hands out records in order of arrival, one per call, and nullopt when none is complete.
std::optional<std::vector<std::uint8_t>> RecordAssembler::Take() {
    if (complete_.empty()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> record = std::move(complete_.front());
    complete_.erase(complete_.begin());
    return record;
}

} // namespace k2260::visa
