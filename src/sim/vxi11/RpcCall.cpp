/*
 * Reads the header of an ONC RPC call and builds the framed replies to it. ParseCall checks the
 * fields in wire order and leaves the arguments undecoded; its verdict tells which kind of reply
 * fits. Every reply grows from ReplyHeader and passes through Framed last, because the record mark
 * needs the final length.
 */
#include "vxi11/RpcCall.h"

namespace k2260sim {

namespace {

// These values belong to different header fields, so equal numbers such as kAccepted and kAuthNone
// are not interchangeable.
constexpr uint32_t kMessageCall = 0;
constexpr uint32_t kMessageReply = 1;
constexpr uint32_t kRpcVersion = 2;
constexpr uint32_t kAccepted = 0;
constexpr uint32_t kDenied = 1;
constexpr uint32_t kRejectRpcMismatch = 0;
constexpr uint32_t kRejectAuthError = 1;
constexpr uint32_t kAuthBadCredentials = 1;
constexpr uint32_t kAuthNone = 0;
constexpr uint32_t kAcceptSuccess = 0;
constexpr uint32_t kAcceptProgramMismatch = 2;
constexpr size_t kMaxAuthLength = 400;

// The reply header up to its reply_stat; the record mark in front is filled in by Framed.
XdrEncoder ReplyHeader(uint32_t xid, uint32_t replyStatus) {
    XdrEncoder header;
    // The leading zero word reserves the four bytes that Framed overwrites.
    header.Word(0).Word(xid).Word(kMessageReply).Word(replyStatus);
    return header;
}

XdrEncoder AcceptedHeader(uint32_t xid, uint32_t acceptStatus) {
    XdrEncoder header = ReplyHeader(xid, kAccepted);
    header.Word(kAuthNone).Opaque({}).Word(acceptStatus);
    return header;
}

std::string Framed(const XdrEncoder& encoded, std::string_view body = {}) {
    std::string record = encoded.Data();
    record.append(body);
    // The top bit marks the last fragment and the rest is the length without the mark itself. A
    // bare accepted header of seven words is 28 bytes, so its mark is 0x80000018, written high
    // byte first.
    const uint32_t mark = 0x80000000u | static_cast<uint32_t>(record.size() - 4);
    for (int i = 0; i < 4; ++i) {
        record[static_cast<size_t>(i)] = static_cast<char>(mark >> (24 - 8 * i));
    }
    return record;
}

} // namespace

CallCheck ParseCall(std::string_view record, RpcCall& call) {
    XdrDecoder decoder(record);
    // The record starts at the xid, with no record mark before it. The xid is stored first so that
    // later refusals can be answered with it.
    call.xid = decoder.Word();
    const uint32_t type = decoder.Word();
    if (!decoder.Ok()) {
        return CallCheck::kUnreadable;
    }
    if (type != kMessageCall) {
        return type == kMessageReply ? CallCheck::kNotACall : CallCheck::kUnreadable;
    }
    const uint32_t rpcVersion = decoder.Word();
    call.program = decoder.Word();
    call.version = decoder.Word();
    call.procedure = decoder.Word();
    if (!decoder.Ok()) {
        return CallCheck::kUnreadable;
    }
    // The version is judged before the credentials, so a call wrong in both is reported as a
    // version mismatch.
    if (rpcVersion != kRpcVersion) {
        return CallCheck::kWrongRpcVersion;
    }
    // Any flavour is taken (AUTH_NONE or AUTH_SYS as libtirpc clients send); nothing here is
    // protected by it.
    for (int i = 0; i < 2; ++i) {
        decoder.Word();
        decoder.Opaque(kMaxAuthLength);
    }
    if (!decoder.Ok()) {
        return CallCheck::kBadCredentials;
    }
    call.arguments = decoder.Rest();
    return CallCheck::kOk;
}

std::string SuccessReply(uint32_t xid, const XdrEncoder& results) {
    return Framed(AcceptedHeader(xid, kAcceptSuccess), results.Data());
}

std::string ErrorReply(uint32_t xid, AcceptError error) {
    // The enum value goes onto the wire unchanged, so AcceptError must keep the protocol's
    // numbers.
    return Framed(AcceptedHeader(xid, static_cast<uint32_t>(error)));
}

std::string ProgramMismatchReply(uint32_t xid, uint32_t low, uint32_t high) {
    XdrEncoder reply = AcceptedHeader(xid, kAcceptProgramMismatch);
    reply.Word(low).Word(high);
    return Framed(reply);
}

std::string RpcMismatchReply(uint32_t xid) {
    XdrEncoder reply = ReplyHeader(xid, kDenied);
    // The lowest and highest supported versions are the same, hence the repeated word.
    reply.Word(kRejectRpcMismatch).Word(kRpcVersion).Word(kRpcVersion);
    return Framed(reply);
}

std::string BadCredentialsReply(uint32_t xid) {
    XdrEncoder reply = ReplyHeader(xid, kDenied);
    reply.Word(kRejectAuthError).Word(kAuthBadCredentials);
    return Framed(reply);
}

} // namespace k2260sim
