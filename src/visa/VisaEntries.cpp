// The exported VISA entries. Each checks its arguments, finds its object and hands the work to
// the session or the resource map; nothing here throws across the C boundary or prints.
#include "ObjectTable.h"
#include "ResourceExpression.h"
#include "ResourceMap.h"
#include "ResourceResolution.h"
#include "VisaEntryGuard.h"
#include "VisaStatusTexts.h"
#include "visa.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

using namespace k2260::visa;

namespace {

// A null `out` means the caller does not want the name. Otherwise the buffer must have room for
// the name and its terminator, since no length is passed that could limit the copy.
void CopyName(const std::string& name, ViChar* out) {
    if (out) {
        std::memcpy(out, name.c_str(), name.size() + 1);
    }
}

} // namespace

extern "C" {

ViStatus _VI_FUNC viOpenDefaultRM(ViPSession vi) {
    return Guarded([&] {
        if (!vi) {
            // This lambda declares no return type, so its returns must agree on one; the casts see
            // to that.
            return static_cast<ViStatus>(VI_ERROR_INV_PARAMETER);
        }
        *vi = ObjectTable::Instance().OpenResourceManager();
        return static_cast<ViStatus>(VI_SUCCESS);
    });
}

ViStatus _VI_FUNC viFindRsrc(ViSession sesn, ViString expr, ViPFindList vi, ViPUInt32 retCnt,
                             ViChar desc[]) {
    return Guarded([&]() -> ViStatus {
        // Both outputs are cleared before the arguments are checked, so every failure below leaves
        // an empty list handle and a count of zero.
        if (vi) {
            *vi = VI_NULL;
        }
        if (retCnt) {
            *retCnt = 0;
        }
        auto& table = ObjectTable::Instance();
        if (!table.IsResourceManager(sesn)) {
            return VI_ERROR_INV_OBJECT;
        }
        if (!expr) {
            return VI_ERROR_INV_EXPR;
        }
        const auto expression = ResourceExpression::Compile(expr);
        if (!expression) {
            return VI_ERROR_INV_EXPR;
        }
        const ResourceMap map = ResourceMap::Load();
        std::deque<std::string> found;
        for (const auto& entry : map.Entries()) {
            if (expression->Matches(entry.name.canonical)) {
                found.push_back(entry.name.canonical);
            }
        }
        if (found.empty()) {
            return VI_ERROR_RSRC_NFOUND;
        }
        // Counted before the first name is taken off. With three matches the caller gets 3 here
        // and the first name in `desc`, and the list keeps the other two for viFindNext.
        if (retCnt) {
            *retCnt = static_cast<ViUInt32>(found.size());
        }
        CopyName(found.front(), desc);
        found.pop_front();
        // Without a place for the handle no list is created, and the names after the first are
        // dropped.
        if (vi) {
            *vi = table.AddFindList(sesn, std::move(found));
        }
        return VI_SUCCESS;
    });
}

ViStatus _VI_FUNC viFindNext(ViFindList vi, ViChar desc[]) {
    return Guarded([&] {
        std::string name;
        const ViStatus status = ObjectTable::Instance().NextFound(vi, name);
        // `desc` is written only on success; when the list has no further name or the handle is
        // unknown, the caller's buffer stays as it was.
        if (status == VI_SUCCESS) {
            CopyName(name, desc);
        }
        return status;
    });
}

ViStatus _VI_FUNC viOpen(ViSession sesn, ViRsrc name, ViAccessMode mode, ViUInt32 timeout,
                         ViPSession vi) {
    // `timeout` bounds the wait for a lock the mode asks for; a probe with time-out 0 still
    // connects. The connection itself waits at most 2 s.
    return Guarded([&]() -> ViStatus {
        if (!vi) {
            return VI_ERROR_INV_PARAMETER;
        }
        *vi = VI_NULL;
        auto& table = ObjectTable::Instance();
        if (!table.IsResourceManager(sesn)) {
            return VI_ERROR_INV_OBJECT;
        }
        if (!name) {
            return VI_ERROR_INV_RSRC_NAME;
        }
        if ((mode & ~static_cast<ViAccessMode>(VI_EXCLUSIVE_LOCK | VI_SHARED_LOCK |
                                               VI_LOAD_CONFIG)) != 0) {
            return VI_ERROR_INV_ACC_MODE;
        }
        MappedResource resource;
        if (const ViStatus status = ResolveResource(name, resource); status != VI_SUCCESS) {
            return status;
        }
        if (!resource.vxi11Device.empty()) {
            std::unique_ptr<Vxi11Link> link;
            const ViStatus status =
                Vxi11Link::Open(resource.host, resource.port, resource.vxi11Device,
                                TcpConnection::kConnectTimeoutMs, link);
            if (status != VI_SUCCESS) {
                return status;
            }
            auto session =
                std::make_shared<InstrumentSession>(std::move(resource), std::move(link));
            // The device's lock, when the mode asks for one; a raw socket has none to take.
            if (mode & VI_EXCLUSIVE_LOCK) {
                if (const ViStatus locked = session->Lock(timeout); locked < 0) {
                    return locked;
                }
            }
            *vi = table.AddSession(sesn, std::move(session));
            return VI_SUCCESS;
        }
        std::unique_ptr<TcpConnection> connection;
        const ViStatus status =
            TcpConnection::Connect(resource.host, resource.port,
                                   Deadline::After(TcpConnection::kConnectTimeoutMs), connection);
        if (status != VI_SUCCESS) {
            return status;
        }
        *vi = table.AddSession(
            sesn, std::make_shared<InstrumentSession>(std::move(resource), std::move(connection)));
        return VI_SUCCESS;
    });
}

ViStatus _VI_FUNC viClose(ViObject vi) {
    return Guarded([&] { return ObjectTable::Instance().Close(vi); });
}

ViStatus _VI_FUNC viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue) {
    return Guarded([&]() -> ViStatus {
        const auto session = ObjectTable::Instance().Session(vi);
        if (!session) {
            // No attribute can be set on a resource manager here, so a valid one gets
            // VI_ERROR_NSUP_ATTR, while a handle that is neither session nor resource manager is
            // an invalid object.
            return ObjectTable::Instance().IsResourceManager(vi) ? VI_ERROR_NSUP_ATTR
                                                                 : VI_ERROR_INV_OBJECT;
        }
        return session->SetAttribute(attrName, attrValue);
    });
}

ViStatus _VI_FUNC viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue) {
    return Guarded([&]() -> ViStatus {
        const auto session = ObjectTable::Instance().Session(vi);
        if (!session) {
            // The same distinction as in viSetAttribute: the handle may be good even though it has
            // no attributes to read.
            return ObjectTable::Instance().IsResourceManager(vi) ? VI_ERROR_NSUP_ATTR
                                                                 : VI_ERROR_INV_OBJECT;
        }
        return session->GetAttribute(attrName, attrValue);
    });
}

ViStatus _VI_FUNC viStatusDesc(ViObject vi, ViStatus status, ViChar desc[]) {
    // Answered for any object, so that a caller can describe the failure of an open.
    (void)vi;
    if (!desc) {
        return VI_ERROR_INV_PARAMETER;
    }
    if (const char* text = FindVisaStatusText(status)) {
        std::snprintf(desc, VI_FIND_BUFLEN, "%s", text);
        return VI_SUCCESS;
    }
    std::snprintf(desc, VI_FIND_BUFLEN, "Unknown status 0x%08X", static_cast<unsigned>(status));
    return VI_WARN_UNKNOWN_STATUS;
}

ViStatus _VI_FUNC viWrite(ViSession vi, ViBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) {
    // Transfer deduces its buffer type from the member pointer alone. type_identity_t keeps `buf`
    // out of the deduction, so it simply converts to what InstrumentSession::Write takes.
    return Transfer(vi, buf, cnt, retCnt, &InstrumentSession::Write);
}

ViStatus _VI_FUNC viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) {
    return Transfer(vi, buf, cnt, retCnt, &InstrumentSession::Read);
}

ViStatus _VI_FUNC viReadSTB(ViSession vi, ViPUInt16 status) {
    return OnSession(vi, [&](InstrumentSession& session) -> ViStatus {
        if (!status) {
            return VI_ERROR_INV_PARAMETER;
        }
        return session.ReadStatusByte(*status);
    });
}

ViStatus _VI_FUNC viClear(ViSession vi) {
    return OnSession(vi, [&](InstrumentSession& session) { return session.Clear(); });
}

// No operation of this library is asynchronous, so there are no jobs to name: VI_NULL ends the
// calls running on the session in other threads, as the standard has it.
ViStatus _VI_FUNC viTerminate(ViObject vi, ViUInt16 degree, ViJobId jobId) {
    return Guarded([&]() -> ViStatus {
        const auto session = ObjectTable::Instance().Session(vi);
        if (!session) {
            return VI_ERROR_INV_OBJECT;
        }
        if (degree != VI_NULL || jobId != VI_NULL) {
            return VI_ERROR_INV_PARAMETER;
        }
        return session->Terminate();
    });
}

ViStatus _VI_FUNC viFlush(ViSession vi, ViUInt16 mask) {
    return Guarded([&]() -> ViStatus {
        const auto session = ObjectTable::Instance().Session(vi);
        if (!session) {
            return VI_ERROR_INV_OBJECT;
        }
        constexpr ViUInt16 kInput =
            VI_READ_BUF | VI_READ_BUF_DISCARD | VI_IO_IN_BUF | VI_IO_IN_BUF_DISCARD;
        // Writes are never held back here, so flushing the output side has nothing to do.
        constexpr ViUInt16 kOutput =
            VI_WRITE_BUF | VI_WRITE_BUF_DISCARD | VI_IO_OUT_BUF | VI_IO_OUT_BUF_DISCARD;
        if (mask == 0 || (mask & ~(kInput | kOutput)) != 0) {
            return VI_ERROR_INV_MASK;
        }
        return (mask & kInput) ? session->DiscardInput() : VI_SUCCESS;
    });
}

} // extern "C"
