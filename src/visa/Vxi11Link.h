// One VXI-11 link to a device of a LAN instrument or gateway ("inst0", "gpib0,9", ...): the
// core channel its calls go over and, when a call must be given up, the abort channel.
//
// Every operation passes the session's time-out to the device as its I/O and lock time-out
// and waits for the answer a little longer than that (the device answers a time-out of its own
// with error 15). When even that wait ends, a pending read or write is aborted on the abort
// channel and VI_ERROR_TMO is returned; the late reply is recognised by its transaction id and
// dropped, so the link stays in step.
#pragma once

#include "RpcClient.h"
#include "visatype.h"

#include <cstdint>
#include <memory>
#include <string>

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

    // `end`: the last byte ends the message (END).
    ViStatus Write(const ViByte* data, ViUInt32 count, bool end, ViUInt32 timeout,
                   ViUInt32& written);

    struct ReadEnds {
        bool onEnd;           // END ends the read (VI_SUCCESS); else it reads on
        bool termCharEnabled; // the termination character ends it (VI_SUCCESS_TERM_CHAR)
        ViUInt8 termChar;
    };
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

private:
    Vxi11Link(std::string host, std::unique_ptr<RpcClient> core, std::int32_t id,
              std::uint16_t abortPort, std::uint32_t maxReceiveSize);

    // One core call bounded by the time-out and its grace; an abandoned read or write is
    // aborted first.
    ViStatus Exchange(const RpcProcedure& procedure, const XdrWriter& arguments, ViUInt32 timeout,
                      bool abortable, std::vector<std::uint8_t>& results);
    void Abort();
    // device_readstb and device_clear: Device_GenericParms, never aborted.
    ViStatus GenericCall(const RpcProcedure& procedure, ViUInt32 timeout,
                         std::vector<std::uint8_t>& results);
    // A call answered by a Device_Error alone, its code told apart for locks and triggers.
    ViStatus ControlCall(const RpcProcedure& procedure, const XdrWriter& arguments,
                         ViUInt32 timeout);

    const std::string host_;
    std::unique_ptr<RpcClient> core_;
    std::unique_ptr<RpcClient> abort_;
    const std::int32_t id_;
    const std::uint16_t abortPort_;
    const std::uint32_t maxReceiveSize_;
};

// The VISA status for a device error code of an operation on an open link.
ViStatus Vxi11Status(std::int32_t deviceError);

} // namespace k2260::visa
