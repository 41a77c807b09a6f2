// One VXI-11 link to a device of a LAN instrument or gateway ("inst0", "gpib0,9", ...): the
// core channel its calls go over and, when a call must be given up, the abort channel.
//
// Every operation passes the session's time-out to the device as its I/O and lock time-out
// and waits for the answer a little longer than that (the device answers a time-out of its own
// with error 15). When even that wait ends, a pending read or write is aborted on the abort
// channel and VI_ERROR_TMO is returned; the late reply is recognised by its transaction id and
// dropped, so the link stays in step.
//
// A query costs one round trip: when a write ends a message (END) that asks for a response,
// its device_read goes out in the same TCP write as the device_write, and the next Read takes
// that reply. ONC RPC over TCP answers calls in order, so even a server that reads a call only
// after answering the one before serves it. A failed write fails the query; its read is
// aborted and its reply dropped. What a reply brings beyond what Read was asked for waits
// for the next Read; a new write finds input of an earlier message stale and drops it (a
// device that kept the rest of a message behind a termination character is cleared), as
// IEEE 488.2 has a device drop an unread response when a new message comes.
#pragma once

#include "RpcClient.h"
#include "visatype.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace k2260::visa {

class Vxi11Link {
public:
    // corePort 0: ask the host's portmapper. A refused link (unknown device, no resources,
    // locked) is VI_ERROR_RSRC_NFOUND; no RPC server there at all, likewise.
    static ViStatus Open(const std::string& host, std::uint16_t corePort, const std::string& device,
                         ViUInt32 timeout, std::unique_ptr<Vxi11Link>& link);
    // Destroys the link on the device, waiting for it only briefly.
    ~Vxi11Link();
    Vxi11Link(const Vxi11Link&) = delete;
    Vxi11Link& operator=(const Vxi11Link&) = delete;

    struct ReadEnds {
        bool onEnd;           // END ends the read (VI_SUCCESS); else it reads on
        bool termCharEnabled; // the termination character ends it (VI_SUCCESS_TERM_CHAR)
        ViUInt8 termChar;
    };
    // `end`: the last byte ends the message (END). `response`: how the read of a response
    // will end, so that a query's read goes out with its write; null sends no read.
    ViStatus Write(const ViByte* data, ViUInt32 count, bool end, const ReadEnds* response,
                   ViUInt32 timeout, ViUInt32& written);

    // Without END or the termination character the read ends with `count` bytes
    // (VI_SUCCESS_MAX_CNT).
    ViStatus Read(ViByte* data, ViUInt32 count, const ReadEnds& ends, ViUInt32 timeout,
                  ViUInt32& read);
    ViStatus ReadStatusByte(ViUInt32 timeout, ViUInt16& statusByte);
    // device_clear: the device's input and output are cleared.
    ViStatus Clear(ViUInt32 timeout);
    // device_trigger. A device that cannot be triggered answers VI_ERROR_NSUP_OPER.
    ViStatus Trigger(ViUInt32 timeout);
    // device_lock, waiting up to `timeout` for another link's lock to go; VI_ERROR_RSRC_LOCKED
    // when it does not. device_unlock: VI_ERROR_SESN_NLOCKED when this link holds no lock.
    ViStatus Lock(ViUInt32 timeout);
    ViStatus Unlock(ViUInt32 timeout);
    // From another thread, while an operation runs: device_abort on the abort channel, so
    // the device answers the call in progress at once (error 23), and every wait for a reply
    // ends with VI_ERROR_ABORT until Resume. Late replies are dropped by their ids, so the
    // link stays in step.
    void Terminate();
    // After the terminated operation has returned.
    void Resume();

private:
    Vxi11Link(std::string host, std::unique_ptr<RpcClient> core, std::int32_t id,
              std::uint16_t abortPort, std::uint32_t maxReceiveSize);

    // One core call bounded by the time-out and its grace; an abandoned read or write is
    // aborted first.
    ViStatus Exchange(const RpcProcedure& procedure, const XdrWriter& arguments, ViUInt32 timeout,
                      bool abortable, std::vector<std::uint8_t>& results);
    // The reply to a call already sent, bounded as Exchange bounds it.
    ViStatus AwaitReply(std::uint32_t xid, ViUInt32 timeout, bool abortable,
                        std::vector<std::uint8_t>& results);
    // The reply to call `xid` by the deadline, or VI_ERROR_ABORT once terminated.
    ViStatus Await(std::uint32_t xid, const Deadline& deadline, std::vector<std::uint8_t>& results);
    void Abort();
    // The device_write of the last piece of a message and, for a query, its device_read.
    ViStatus SendPiece(const XdrWriter& write, const ReadEnds* response, ViUInt32 timeout,
                       std::vector<std::uint8_t>& results);
    // Takes the reply of the read sent with the last write, or sends a read, into `input_`.
    ViStatus Fetch(std::uint32_t requestSize, const ReadEnds& ends, ViUInt32 timeout);
    // A read left in flight that no Read will take: stopped, its reply dropped.
    void AbandonPendingRead(ViUInt32 timeout);
    // Input of an earlier message, before a new one is written or the device is cleared.
    ViStatus DropStaleInput(ViUInt32 timeout);
    // device_readstb and device_clear: Device_GenericParms, never aborted.
    ViStatus GenericCall(const RpcProcedure& procedure, ViUInt32 timeout,
                         std::vector<std::uint8_t>& results);
    // A call answered by a Device_Error alone, its code told apart for locks and triggers.
    ViStatus ControlCall(const RpcProcedure& procedure, const XdrWriter& arguments,
                         ViUInt32 timeout);

    const std::string host_;
    std::unique_ptr<RpcClient> core_;
    std::mutex abortLock_; // the abort channel serves Terminate's thread too
    std::atomic<bool> terminated_{false};
    std::unique_ptr<RpcClient> abort_;
    const std::int32_t id_;
    const std::uint16_t abortPort_;
    const std::uint32_t maxReceiveSize_;

    struct PendingRead {
        std::uint32_t xid;
        std::uint32_t requestSize;
    };
    std::optional<PendingRead> pending_;
    // One device_read reply not yet all read: its data from inputStart_ on, and why it ended.
    std::vector<std::uint8_t> input_;
    std::size_t inputStart_ = 0;
    std::int32_t inputReason_ = 0;
    // The last read ended on the termination character without END: the device still holds
    // the rest of that message.
    bool messageOpen_ = false;
};

// The VISA status for a device error code of an operation on an open link.
ViStatus Vxi11Status(std::int32_t deviceError);

} // namespace k2260::visa
