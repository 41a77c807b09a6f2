/*
 * Builds ONC RPC calls as raw byte strings, sends them over a test socket and takes the replies
 * apart again. The free functions encode words, opaque data, record marks and call bodies, and
 * WordAt is their reverse. Call joins the two directions by sending one marked call and accepting
 * only a reply with the same xid. The VXI-11 core client puts its procedures on top of that, using
 * the link number its constructor obtained, so the link must have been created before the other
 * calls mean anything.
 */
#include "RpcTestClient.h"

namespace k2260sim::test {

namespace {

constexpr uint32_t kCore = 0x0607AF;

// Reads a big-endian word. When fewer than four bytes remain it yields all ones instead of reading
// past the end, so a truncated reply shows up as an impossible status and not as success, which is
// 0.
uint32_t WordAt(const std::string& bytes, size_t at) {
    if (at + 4 > bytes.size()) {
        return 0xFFFFFFFFu;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        // The cast to unsigned keeps a byte of 0x80 or more from being sign-extended over the
        // higher bits. The bytes 00 00 01 02 give 258.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

} // namespace

std::string Word(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The length word counts the bytes without their padding. Five bytes get (4 - 1) % 4 = 3 zeros;
// the outer remainder turns the 4 that a full multiple would give into 0.
std::string Opaque(const std::string& bytes) {
    return Word(static_cast<uint32_t>(bytes.size())) + bytes +
           std::string((4 - bytes.size() % 4) % 4, '\0');
}

// The top bit says that the record ends here and the other 31 hold the size, so a final body of 40
// bytes is marked 0x80000028.
std::string Marked(const std::string& body, bool last) {
    return Word((last ? 0x80000000u : 0u) | static_cast<uint32_t>(body.size())) + body;
}

std::string CallBody(uint32_t xid, uint32_t program, uint32_t version, uint32_t procedure,
                     const std::string& arguments, uint32_t rpcVersion,
                     const std::string& credentials) {
    // The zero after the xid makes the message a call. The credentials are inserted as given,
    // already encoded, and the verifier behind them always has flavor 0.
    return Word(xid) + Word(0) + Word(rpcVersion) + Word(program) + Word(version) +
           Word(procedure) + credentials + Word(0) + Opaque("") + arguments;
}

std::optional<RpcReply> RpcTestClient::Receive(int timeoutMs) {
    std::string record;
    std::string& buffer = socket_.Received();
    for (bool last = false; !last;) {
        // Waits for a whole fragment: four bytes of mark plus the length it states. The time-out
        // applies to each Fill, not to the whole record.
        while (buffer.size() < 4 || buffer.size() < 4 + (WordAt(buffer, 0) & 0x7FFFFFFFu)) {
            if (!socket_.Fill(timeoutMs)) {
                return std::nullopt;
            }
        }
        const uint32_t mark = WordAt(buffer, 0);
        last = (mark & 0x80000000u) != 0;
        record += buffer.substr(4, mark & 0x7FFFFFFFu);
        // Only the fragment just taken is removed. Bytes of a following reply stay in the socket's
        // buffer for the next Receive.
        buffer.erase(0, 4 + (mark & 0x7FFFFFFFu));
    }
    RpcReply reply;
    reply.xid = WordAt(record, 0);
    reply.replyStatus = WordAt(record, 8);
    if (reply.replyStatus == 0) {
        const uint32_t verifierLength = WordAt(record, 16);
        // The verifier body starts at byte 20 and is padded to a multiple of four, so a length of
        // 5 puts the accept status at 28. If the length word itself is missing, all ones plus 3
        // wraps to 2 and rounds down to 0; the status is then read at 20, beyond the record, and
        // comes out as all ones.
        const size_t at = 20 + ((verifierLength + 3) & ~3u);
        reply.acceptStatus = WordAt(record, at);
        reply.results = record.size() > at + 4 ? record.substr(at + 4) : "";
    } else {
        reply.rejectStatus = WordAt(record, 12);
        reply.results = record.size() > 16 ? record.substr(16) : "";
    }
    return reply;
}

std::optional<RpcReply> RpcTestClient::Call(uint32_t program, uint32_t version, uint32_t procedure,
                                            const std::string& arguments, int timeoutMs) {
    const uint32_t xid = nextXid_++;
    Send(Marked(CallBody(xid, program, version, procedure, arguments)));
    auto reply = Receive(timeoutMs);
    // A reply with another xid has already been taken from the buffer and is dropped, not kept for
    // a later call.
    if (reply && reply->xid != xid) {
        return std::nullopt;
    }
    return reply;
}

CoreTestClient::CoreTestClient(uint16_t port, const std::string& device) : rpc_(port) {
    const auto reply = rpc_.Call(kCore, 1, 10, Word(1) + Word(0) + Word(0) + Opaque(device));
    // A good answer is four words: error, link, abort port and a maximum receive size that is not
    // kept. Otherwise the members keep their defaults, so CreateError() stays -1.
    if (reply && reply->acceptStatus == 0 && reply->results.size() == 16) {
        createError_ = static_cast<int32_t>(WordAt(reply->results, 0));
        link_ = static_cast<int32_t>(WordAt(reply->results, 4));
        abortPort_ = static_cast<uint16_t>(WordAt(reply->results, 8));
    }
}

int32_t CoreTestClient::Write(const std::string& data, bool end) {
    const auto reply = rpc_.Call(kCore, 1, 11,
                                 Word(static_cast<uint32_t>(link_)) + Word(1000) + Word(0) +
                                     Word(end ? 8 : 0) + Opaque(data));
    if (!reply || reply->acceptStatus != 0 || reply->results.size() != 8) {
        return -1;
    }
    return static_cast<int32_t>(WordAt(reply->results, 0));
}

CoreTestClient::Read CoreTestClient::ReadOnce(uint32_t requestSize, uint32_t ioTimeoutMs,
                                              std::optional<char> termChar) {
    Read read;
    const auto reply = rpc_.Call(kCore, 1, 12,
                                 Word(static_cast<uint32_t>(link_)) + Word(requestSize) +
                                     Word(ioTimeoutMs) + Word(0) + Word(termChar ? 128 : 0) +
                                     Word(static_cast<unsigned char>(termChar.value_or('\0'))),
                                 static_cast<int>(ioTimeoutMs) + 3000);
    if (!reply || reply->acceptStatus != 0 || reply->results.size() < 12) {
        return read;
    }
    read.error = static_cast<int32_t>(WordAt(reply->results, 0));
    read.reason = static_cast<int32_t>(WordAt(reply->results, 4));
    // The stated length cuts off the XDR padding, and substr stops at the end of the results if
    // that length is too large.
    read.data = reply->results.substr(12, WordAt(reply->results, 8));
    return read;
}

std::string CoreTestClient::Query(const std::string& message) {
    if (const int32_t error = Write(message); error != 0) {
        return "<error " + std::to_string(error) + ">";
    }
    std::string data;
    while (true) {
        const Read read = ReadOnce();
        if (read.error != 0) {
            return "<error " + std::to_string(read.error) + ">";
        }
        data += read.data;
        // Reason bit 4 is END. An answer longer than one request arrives in several reads, which
        // are joined until that bit is set.
        if ((read.reason & 4) != 0) {
            return data;
        }
    }
}

int32_t CoreTestClient::Generic(uint32_t procedure, std::string* results) {
    const std::string link = Word(static_cast<uint32_t>(link_));
    const auto reply = rpc_.Call(kCore, 1, procedure,
                                 procedure == 23 ? link : link + Word(0) + Word(1000) + Word(1000));
    if (!reply || reply->acceptStatus != 0 || reply->results.size() < 4) {
        return -1;
    }
    if (results != nullptr) {
        *results = reply->results;
    }
    return static_cast<int32_t>(WordAt(reply->results, 0));
}

int32_t CoreTestClient::ReadStatusByte(uint32_t& statusByte) {
    std::string results;
    const int32_t error = Generic(13, &results);
    // Without a usable reply the results stay empty and the status byte becomes all ones, so look
    // at the returned error first.
    statusByte = WordAt(results, 4);
    return error;
}

int32_t CoreTestClient::Clear() {
    return Generic(15);
}

int32_t CoreTestClient::Destroy() {
    return Generic(23);
}

} // namespace k2260sim::test
