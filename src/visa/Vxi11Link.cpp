#include "Vxi11Link.h"

#include "PortmapperQuery.h"
#include "ResponseExpected.h"
#include "Vxi11Messages.h"
#include "visa.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace k2260::visa {
namespace {

// How much longer than its own time-out we wait for a device's answer, and for the answer to
// an abort or a destroy_link.
constexpr ViUInt32 kGraceMs = 500;
// A device must take at least this much in one device_write (VXI-11: maxRecvSize >= 1024).
constexpr std::uint32_t kMinReceiveSize = 1024;
// The status byte's MAV bit (IEEE 488.2): a response waits to be read.
constexpr ViUInt16 kMessageAvailable = 0x10;
// However much more a device says it takes, a write is sent in pieces of at most this much,
// so that a long message is never copied whole into one call.
constexpr std::uint32_t kMaxWritePiece = 1 << 20;
// How often a wait for a reply looks whether viTerminate gave it up: a device that holds an
// aborted call's answer back must not keep Cancel waiting.
constexpr ViUInt32 kTerminateCheckMs = 50;

ViUInt32 WithGrace(ViUInt32 timeout) {
    if (timeout == VI_TMO_INFINITE) {
        return timeout;
    }
    // The sum is formed in 64 bits and capped one below VI_TMO_INFINITE, so a long finite time-out
    // neither wraps round nor turns into an endless one. 2000 becomes 2500; 0xFFFFFFF0 becomes
    // 0xFFFFFFFE.
    return static_cast<ViUInt32>(
        std::min<std::uint64_t>(std::uint64_t{timeout} + kGraceMs, VI_TMO_INFINITE - 1));
}

// What is left of an operation's time-out for its next call.
ViUInt32 Remaining(const Deadline& deadline) {
    return deadline.Infinite() ? VI_TMO_INFINITE : static_cast<ViUInt32>(deadline.PollTimeout());
}

} // namespace

ViStatus Vxi11Status(std::int32_t deviceError) {
    switch (deviceError) {
    case vxi11::kErrorNone:
        return VI_SUCCESS;
    case vxi11::kErrorInvalidLink:
        return VI_ERROR_CONN_LOST;  // the device no longer knows the link
    case vxi11::kErrorDeviceLocked: // the lock did not come free in time
    case vxi11::kErrorIoTimeout:
    case vxi11::kErrorAbort: // only we abort: a call timed out, or viTerminate (VI_ERROR_ABORT)
        return VI_ERROR_TMO;
    default:
        return VI_ERROR_IO;
    }
}

Vxi11Link::Vxi11Link(std::string host, std::unique_ptr<RpcClient> core, std::int32_t id,
                     std::uint16_t abortPort, std::uint32_t maxReceiveSize)
    : host_(std::move(host)), core_(std::move(core)), id_(id), abortPort_(abortPort),
      maxReceiveSize_(std::clamp(maxReceiveSize, kMinReceiveSize, kMaxWritePiece)) {}

ViStatus Vxi11Link::Open(const std::string& host, std::uint16_t corePort, const std::string& device,
                         ViUInt32 timeout, std::unique_ptr<Vxi11Link>& link) {
    // One deadline covers the portmapper query, the connection and the create_link call together,
    // so a slow step leaves less time for the next.
    const Deadline deadline = Deadline::After(timeout);
    if (corePort == 0) {
        if (const ViStatus status =
                QueryPortmapper(host, vxi11::kCoreProgram, vxi11::kVersion, deadline, corePort);
            status != VI_SUCCESS) {
            return status;
        }
    }
    std::unique_ptr<RpcClient> core;
    if (const ViStatus status = RpcClient::Connect(host, corePort, deadline, core);
        status != VI_SUCCESS) {
        return status;
    }
    std::vector<std::uint8_t> results;
    const auto parms =
        vxi11::CreateLinkParms(static_cast<std::int32_t>(::getpid()), timeout, device);
    if (const ViStatus status = core->Call(vxi11::kCreateLink, parms, deadline, results);
        status != VI_SUCCESS) {
        return status;
    }
    const auto resp = vxi11::DecodeCreateLinkResp(results);
    if (!resp) {
        return VI_ERROR_IO;
    }
    // The device answered but gave no link, whatever its reason: to the caller the resource is not
    // there.
    if (resp->error != vxi11::kErrorNone) {
        return VI_ERROR_RSRC_NFOUND;
    }
    link.reset(
        new Vxi11Link(host, std::move(core), resp->link, resp->abortPort, resp->maxReceiveSize));
    return VI_SUCCESS;
}

Vxi11Link::~Vxi11Link() {
    std::vector<std::uint8_t> results;
    // The result is ignored, as a destructor has no one to tell; the short deadline keeps a dead
    // device from holding up the close. `core_` is still open here because members are destroyed
    // after this body.
    core_->Call(vxi11::kDestroyLink, vxi11::LinkParm(id_), Deadline::After(kGraceMs), results);
}

ViStatus Vxi11Link::Exchange(const RpcProcedure& procedure, const XdrWriter& arguments,
                             ViUInt32 timeout, bool abortable, std::vector<std::uint8_t>& results) {
    std::uint32_t xid = 0;
    if (const ViStatus status =
            core_->Send(procedure, arguments, Deadline::After(WithGrace(timeout)), xid);
        status != VI_SUCCESS) {
        return status;
    }
    return AwaitReply(xid, timeout, abortable, results);
}

ViStatus Vxi11Link::AwaitReply(std::uint32_t xid, ViUInt32 timeout, bool abortable,
                               std::vector<std::uint8_t>& results) {
    const ViStatus status = Await(xid, Deadline::After(WithGrace(timeout)), results);
    if (status != VI_ERROR_TMO || !abortable) {
        return status;
    }
    // The device has not answered in its own time: stop the call, and take its answer if it
    // still comes at once.
    Abort();
    return Await(xid, Deadline::After(kGraceMs), results) == VI_SUCCESS ? VI_SUCCESS : VI_ERROR_TMO;
}

ViStatus Vxi11Link::Await(std::uint32_t xid, const Deadline& deadline,
                          std::vector<std::uint8_t>& results) {
    for (;;) {
        if (terminated_) {
            return VI_ERROR_ABORT; // the reply, should it come, is dropped by its id
        }
        const Deadline slice = Deadline::After(kTerminateCheckMs);
        const bool last = !deadline.Infinite() && deadline.PollTimeout() <= slice.PollTimeout();
        const ViStatus status = core_->Await(xid, last ? deadline : slice, results);
        if (status != VI_ERROR_TMO || last) {
            return status;
        }
    }
}

void Vxi11Link::Terminate() {
    terminated_ = true;
    Abort();
}

void Vxi11Link::Resume() {
    terminated_ = false;
}

void Vxi11Link::Abort() {
    const std::lock_guard guard(abortLock_);
    const Deadline deadline = Deadline::After(kGraceMs);
    if (!abort_ && RpcClient::Connect(host_, abortPort_, deadline, abort_) != VI_SUCCESS) {
        return;
    }
    std::vector<std::uint8_t> results;
    abort_->Call(vxi11::kDeviceAbort, vxi11::LinkParm(id_), deadline, results);
}

void Vxi11Link::AbandonPendingRead(ViUInt32 timeout) {
    if (!pending_) {
        return;
    }
    const std::uint32_t xid = pending_->xid;
    pending_.reset();
    // Until the device has answered the read, a server that serves one call at a time would
    // keep every later call waiting behind it.
    Abort();
    std::vector<std::uint8_t> results;
    Await(xid, Deadline::After(WithGrace(timeout)), results);
    core_->Forget(xid);
}

ViStatus Vxi11Link::DropStaleInput(ViUInt32 timeout) {
    AbandonPendingRead(timeout);
    input_.clear();
    inputStart_ = 0;
    if (!messageOpen_) {
        return VI_SUCCESS;
    }
    messageOpen_ = false;
    std::vector<std::uint8_t> results;
    if (const ViStatus status = GenericCall(vxi11::kDeviceClear, timeout, results);
        status != VI_SUCCESS) {
        return status;
    }
    const auto error = vxi11::DecodeDeviceError(results);
    return error ? Vxi11Status(*error) : VI_ERROR_IO;
}

ViStatus Vxi11Link::SendPiece(const XdrWriter& write, const ReadEnds* response, ViUInt32 timeout,
                              std::vector<std::uint8_t>& results) {
    if (!response) {
        return Exchange(vxi11::kDeviceWrite, write, timeout, true, results);
    }
    const std::uint32_t request = RpcClient::kMaxReply;
    const auto read = vxi11::ReadParms(id_, request, timeout, timeout,
                                       response->termCharEnabled ? vxi11::kFlagTermCharSet : 0,
                                       response->termChar);
    std::uint32_t writeXid = 0;
    std::uint32_t readXid = 0;
    if (const ViStatus status =
            core_->SendPair({vxi11::kDeviceWrite, write}, {vxi11::kDeviceRead, read},
                            Deadline::After(WithGrace(timeout)), writeXid, readXid);
        status != VI_SUCCESS) {
        return status;
    }
    pending_ = PendingRead{readXid, request};
    const ViStatus status = AwaitReply(writeXid, timeout, true, results);
    const auto resp = status == VI_SUCCESS ? vxi11::DecodeWriteResp(results) : std::nullopt;
    if (status == VI_ERROR_CONN_LOST) {
        pending_.reset();
        core_->Forget(readXid);
    } else if (!resp || resp->error != vxi11::kErrorNone) {
        // The message did not reach the device whole: nothing will answer it.
        AbandonPendingRead(timeout);
    }
    return status;
}

ViStatus Vxi11Link::Write(const ViByte* data, ViUInt32 count, bool end, const ReadEnds* response,
                          ViUInt32 timeout, ViUInt32& written) {
    written = 0;
    const Deadline deadline = Deadline::After(timeout);
    if (const ViStatus status = DropStaleInput(timeout); status != VI_SUCCESS) {
        return status;
    }
    const bool query = response && end && ExpectsResponse({data, count});
    do {
        const ViUInt32 chunk = std::min(count - written, maxReceiveSize_);
        const bool last = written + chunk == count;
        const ViUInt32 left = Remaining(deadline);
        const auto parms = vxi11::WriteParms(id_, left, left, last && end ? vxi11::kFlagEnd : 0,
                                             {data + written, chunk});
        std::vector<std::uint8_t> results;
        if (const ViStatus status =
                SendPiece(parms, last && query ? response : nullptr, left, results);
            status != VI_SUCCESS) {
            return status;
        }
        const auto resp = vxi11::DecodeWriteResp(results);
        if (!resp || resp->size > chunk) {
            return VI_ERROR_IO;
        }
        written += resp->size;
        if (resp->error != vxi11::kErrorNone) {
            return Vxi11Status(resp->error);
        }
        if (resp->size == 0 && chunk > 0) {
            AbandonPendingRead(left);
            return VI_ERROR_IO; // a device that takes nothing would keep us here
        }
        if (resp->size < chunk) {
            AbandonPendingRead(left); // the rest of the message goes in a later call
        }
    } while (written < count);
    return VI_SUCCESS;
}

ViStatus Vxi11Link::Fetch(std::uint32_t requestSize, const ReadEnds& ends, ViUInt32 timeout) {
    std::vector<std::uint8_t> results;
    ViStatus status = VI_SUCCESS;
    if (pending_) {
        requestSize = pending_->requestSize;
        const std::uint32_t xid = pending_->xid;
        pending_.reset();
        status = AwaitReply(xid, timeout, true, results);
        core_->Forget(xid); // taken, or given up on
    } else {
        const auto parms =
            vxi11::ReadParms(id_, requestSize, timeout, timeout,
                             ends.termCharEnabled ? vxi11::kFlagTermCharSet : 0, ends.termChar);
        status = Exchange(vxi11::kDeviceRead, parms, timeout, true, results);
    }
    if (status != VI_SUCCESS) {
        return status;
    }
    const auto resp = vxi11::DecodeReadResp(results, requestSize);
    if (!resp) {
        return VI_ERROR_IO;
    }
    input_.assign(resp->data.begin(), resp->data.end());
    inputStart_ = 0;
    inputReason_ = resp->reason;
    if (resp->error != vxi11::kErrorNone) {
        return Vxi11Status(resp->error);
    }
    if (resp->data.empty() && resp->reason == 0) {
        return VI_ERROR_IO; // neither data nor a reason: the device would keep us here
    }
    return VI_SUCCESS;
}

ViStatus Vxi11Link::Read(ViByte* data, ViUInt32 count, const ReadEnds& ends, ViUInt32 timeout,
                         ViUInt32& read) {
    read = 0;
    const Deadline deadline = Deadline::After(timeout);
    for (bool fetched = false;; fetched = true) {
        const std::size_t available = input_.size() - inputStart_;
        if (available > 0 || fetched) {
            std::size_t taken = std::min<std::size_t>(available, count - read);
            const std::uint8_t* begin = input_.data() + inputStart_;
            // A reply read ahead ends where the device was told to end it; look again in case
            // the termination character changed since.
            const void* term =
                ends.termCharEnabled ? std::memchr(begin, ends.termChar, taken) : nullptr;
            if (term) {
                taken =
                    static_cast<std::size_t>(static_cast<const std::uint8_t*>(term) - begin) + 1;
            }
            if (taken > 0) {
                std::memcpy(data + read, begin, taken);
            }
            read += static_cast<ViUInt32>(taken);
            inputStart_ += taken;
            const bool whole = inputStart_ == input_.size();
            const std::int32_t reason = whole ? inputReason_ : 0;
            // Whether the device still holds more of this message, beyond what is buffered.
            const bool deviceHoldsMore = !(inputReason_ & vxi11::kReasonEnd);
            if (whole) {
                input_.clear();
                inputStart_ = 0;
                inputReason_ = 0;
            }
            // END ends a message even where the same byte is also the termination character.
            if (ends.onEnd && (reason & vxi11::kReasonEnd)) {
                messageOpen_ = false;
                return VI_SUCCESS;
            }
            if (term || (ends.termCharEnabled && (reason & vxi11::kReasonTermChar))) {
                messageOpen_ = deviceHoldsMore;
                return VI_SUCCESS_TERM_CHAR;
            }
        }
        if (read == count) {
            return VI_SUCCESS_MAX_CNT;
        }
        const auto request =
            static_cast<std::uint32_t>(std::min<std::size_t>(count - read, RpcClient::kMaxReply));
        if (const ViStatus status = Fetch(request, ends, Remaining(deadline));
            status != VI_SUCCESS) {
            // What did arrive with a device error is the caller's.
            const std::size_t taken = std::min<std::size_t>(input_.size(), count - read);
            if (taken > 0) {
                std::memcpy(data + read, input_.data(), taken);
            }
            read += static_cast<ViUInt32>(taken);
            input_.clear();
            inputStart_ = 0;
            return status;
        }
    }
}

ViStatus Vxi11Link::GenericCall(const RpcProcedure& procedure, ViUInt32 timeout,
                                std::vector<std::uint8_t>& results) {
    // Passed as not abortable: a status poll or clear that gets no answer returns VI_ERROR_TMO at
    // once, without the abort and the second wait.
    return Exchange(procedure, vxi11::GenericParms(id_, 0, timeout, timeout), timeout, false,
                    results);
}

ViStatus Vxi11Link::ReadStatusByte(ViUInt32 timeout, ViUInt16& statusByte) {
    // A query's read sent ahead is answered before the status byte: its reply is taken for
    // the next Read, and MAV reports it as a message still to be read.
    if (pending_ && input_.size() == inputStart_) {
        const auto request = pending_->requestSize;
        if (const ViStatus status = Fetch(request, {true, false, 0}, timeout);
            status != VI_SUCCESS && status != VI_ERROR_TMO) {
            return status;
        }
    }
    std::vector<std::uint8_t> results;
    if (const ViStatus status = GenericCall(vxi11::kDeviceReadStb, timeout, results);
        status != VI_SUCCESS) {
        return status;
    }
    const auto resp = vxi11::DecodeReadStbResp(results);
    if (!resp) {
        return VI_ERROR_IO;
    }
    statusByte = resp->statusByte;
    // A response read ahead is still the caller's to read: a message is available.
    if (input_.size() > inputStart_) {
        statusByte |= kMessageAvailable;
    }
    return Vxi11Status(resp->error);
}

ViStatus Vxi11Link::Clear(ViUInt32 timeout) {
    AbandonPendingRead(timeout);
    input_.clear();
    inputStart_ = 0;
    messageOpen_ = false;
    std::vector<std::uint8_t> results;
    if (const ViStatus status = GenericCall(vxi11::kDeviceClear, timeout, results);
        status != VI_SUCCESS) {
        return status;
    }
    const auto error = vxi11::DecodeDeviceError(results);
    return error ? Vxi11Status(*error) : VI_ERROR_IO;
}

} // namespace k2260::visa
