// The server's side of ONC RPC version 2 (RFC 5531): taking a call record apart and building
// the reply records, record mark included, for each way a call can end.
#pragma once

#include "vxi11/XdrCodec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace k2260sim {

struct RpcCall {
    uint32_t xid = 0;
    uint32_t program = 0;
    uint32_t version = 0;
    uint32_t procedure = 0;
    std::string_view arguments; // views the record
};

enum class CallCheck {
    kOk,
    kNotACall,        // a reply or an unknown message type: ignored, as servers do
    kUnreadable,      // too short for its own header: the stream is not RPC, close it
    kWrongRpcVersion, // answered MSG_DENIED RPC_MISMATCH
    kBadCredentials,  // answered MSG_DENIED AUTH_ERROR
};

CallCheck ParseCall(std::string_view record, RpcCall& call);

// accept_stat values of an accepted call that did not run.
enum class AcceptError : uint32_t {
    kProgramUnavailable = 1,
    kProcedureUnavailable = 3,
    kGarbageArguments = 4,
};

std::string SuccessReply(uint32_t xid, const XdrEncoder& results);
std::string ErrorReply(uint32_t xid, AcceptError error);
std::string ProgramMismatchReply(uint32_t xid, uint32_t low, uint32_t high);
std::string RpcMismatchReply(uint32_t xid);
std::string BadCredentialsReply(uint32_t xid);

} // namespace k2260sim
