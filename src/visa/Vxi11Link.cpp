/*
 * Carries VISA reads, writes, status polls and clears to an instrument as VXI-11 remote procedure
 * calls. Open finds the core port if needed, connects and creates a link, whose id goes into the
 * later calls until the destructor destroys it. Write and Read split a transfer into calls that
 * share one deadline. These and the generic calls go through Exchange, which waits a little longer
 * than the device should need and, for reads and writes, aborts an unanswered call over a second
 * connection. Device errors become VISA statuses in Vxi11Status.
 */
#include "Vxi11Link.h"

#include "PortmapperQuery.h"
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
    case vxi11::kErrorAbort: // only we abort, and only when a call timed out
        return VI_ERROR_TMO;
    default:
        return VI_ERROR_IO;
    }
}

// A device that reports less than the minimum, even 0, is treated as taking 1024 bytes. Write
// relies on this, because a chunk size of 0 would make no progress.
Vxi11Link::Vxi11Link(std::string host, std::unique_ptr<RpcClient> core, std::int32_t id,
                     std::uint16_t abortPort, std::uint32_t maxReceiveSize)
    : host_(std::move(host)), core_(std::move(core)), id_(id), abortPort_(abortPort),
      maxReceiveSize_(std::max(maxReceiveSize, kMinReceiveSize)) {}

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
    // The device gets the plain time-out in its arguments and we wait 500 ms longer, so its own
    // time-out error can arrive before we give up on the call.
    const Deadline deadline = Deadline::After(WithGrace(timeout));
    if (const ViStatus status = core_->Send(procedure, arguments, deadline, xid);
        status != VI_SUCCESS) {
        return status;
    }
    const ViStatus status = core_->Await(xid, deadline, results);
    if (status != VI_ERROR_TMO || !abortable) {
        return status;
    }
    // The device has not answered in its own time: stop the call, and take its answer if it
    // still comes at once.
    Abort();
    // Waits for the same `xid` again, since the aborted call still owes its reply. Any failure of
    // this second wait is reported as the time-out that led to it.
    return core_->Await(xid, Deadline::After(kGraceMs), results) == VI_SUCCESS ? VI_SUCCESS
                                                                               : VI_ERROR_TMO;
}

void Vxi11Link::Abort() {
    const Deadline deadline = Deadline::After(kGraceMs);
    // The abort connection is opened on first need and kept for later aborts. It has to be
    // separate, because the core connection is busy with the call to be stopped.
    if (!abort_ && RpcClient::Connect(host_, abortPort_, deadline, abort_) != VI_SUCCESS) {
        return;
    }
    std::vector<std::uint8_t> results;
    abort_->Call(vxi11::kDeviceAbort, vxi11::LinkParm(id_), deadline, results);
}

ViStatus Vxi11Link::Write(const ViByte* data, ViUInt32 count, bool end, ViUInt32 timeout,
                          ViUInt32& written) {
    written = 0;
    const Deadline deadline = Deadline::After(timeout);
    // The body runs at least once, so a write of zero bytes still sends one device_write, with the
    // END flag if `end` is set.
    do {
        // With 2500 bytes and a limit of 1024 the chunks are 1024, 1024 and 452, and only the last
        // may carry END. If the device takes just 1000 of the first, the next chunk starts at
        // offset 1000.
        const ViUInt32 chunk = std::min(count - written, maxReceiveSize_);
        const bool last = written + chunk == count;
        const ViUInt32 left = Remaining(deadline);
        const auto parms = vxi11::WriteParms(id_, left, left, last && end ? vxi11::kFlagEnd : 0,
                                             {data + written, chunk});
        std::vector<std::uint8_t> results;
        if (const ViStatus status = Exchange(vxi11::kDeviceWrite, parms, left, true, results);
            status != VI_SUCCESS) {
            return status;
        }
        const auto resp = vxi11::DecodeWriteResp(results);
        if (!resp || resp->size > chunk) {
            return VI_ERROR_IO;
        }
        // Added before the error is looked at, so `written` includes what the device took in a
        // call that failed.
        written += resp->size;
        if (resp->error != vxi11::kErrorNone) {
            return Vxi11Status(resp->error);
        }
        if (resp->size == 0 && chunk > 0) {
            return VI_ERROR_IO; // a device that takes nothing would keep us here
        }
    } while (written < count);
    return VI_SUCCESS;
}

ViStatus Vxi11Link::Read(ViByte* data, ViUInt32 count, const ReadEnds& ends, ViUInt32 timeout,
                         ViUInt32& read) {
    read = 0;
    const Deadline deadline = Deadline::After(timeout);
    const std::uint32_t flags = ends.termCharEnabled ? vxi11::kFlagTermCharSet : 0;
    // A count of zero makes no call at all and answers VI_SUCCESS_MAX_CNT.
    while (read < count) {
        const auto request =
            static_cast<std::uint32_t>(std::min<std::size_t>(count - read, RpcClient::kMaxReply));
        const ViUInt32 left = Remaining(deadline);
        const auto parms = vxi11::ReadParms(id_, request, left, left, flags, ends.termChar);
        std::vector<std::uint8_t> results;
        if (const ViStatus status = Exchange(vxi11::kDeviceRead, parms, left, true, results);
            status != VI_SUCCESS) {
            return status;
        }
        // The decoder is told the requested size as well, because the copy below has room for no
        // more than that.
        const auto resp = vxi11::DecodeReadResp(results, request);
        if (!resp) {
            return VI_ERROR_IO;
        }
        // Data that comes with an error is still stored and counted, so a read that times out
        // halfway hands over what arrived.
        if (!resp->data.empty()) {
            std::memcpy(data + read, resp->data.data(), resp->data.size());
            read += static_cast<ViUInt32>(resp->data.size());
        }
        if (resp->error != vxi11::kErrorNone) {
            return Vxi11Status(resp->error);
        }
        // END ends a message even where the same byte is also the termination character.
        if (ends.onEnd && (resp->reason & vxi11::kReasonEnd)) {
            return VI_SUCCESS;
        }
        if (ends.termCharEnabled && (resp->reason & vxi11::kReasonTermChar)) {
            return VI_SUCCESS_TERM_CHAR;
        }
        if (resp->data.empty() && resp->reason == 0) {
            return VI_ERROR_IO; // neither data nor a reason: the device would keep us here
        }
    }
    // The buffer is full and no end condition was met; the rest of the message is left for the
    // next read. An END that came with the last byte has already returned VI_SUCCESS above.
    return VI_SUCCESS_MAX_CNT;
}

ViStatus Vxi11Link::GenericCall(const RpcProcedure& procedure, ViUInt32 timeout,
                                std::vector<std::uint8_t>& results) {
    // Passed as not abortable: a status poll or clear that gets no answer returns VI_ERROR_TMO at
    // once, without the abort and the second wait.
    return Exchange(procedure, vxi11::GenericParms(id_, 0, timeout, timeout), timeout, false,
                    results);
}

ViStatus Vxi11Link::ReadStatusByte(ViUInt32 timeout, ViUInt16& statusByte) {
    std::vector<std::uint8_t> results;
    if (const ViStatus status = GenericCall(vxi11::kDeviceReadStb, timeout, results);
        status != VI_SUCCESS) {
        return status;
    }
    const auto resp = vxi11::DecodeReadStbResp(results);
    if (!resp) {
        return VI_ERROR_IO;
    }
    // Stored before the device error is judged, so the value counts only when the result is
    // VI_SUCCESS.
    statusByte = resp->statusByte;
    return Vxi11Status(resp->error);
}

ViStatus Vxi11Link::Clear(ViUInt32 timeout) {
    std::vector<std::uint8_t> results;
    if (const ViStatus status = GenericCall(vxi11::kDeviceClear, timeout, results);
        status != VI_SUCCESS) {
        return status;
    }
    const auto error = vxi11::DecodeDeviceError(results);
    return error ? Vxi11Status(*error) : VI_ERROR_IO;
}

} // namespace k2260::visa
