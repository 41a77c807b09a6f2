// What every exported entry shares: no exception crosses the C boundary, and a session
// handle is looked up once.
#pragma once

#include "ObjectTable.h"
#include "visa.h"

#include <new>
#include <type_traits>

namespace k2260::visa {

template <typename Body>
ViStatus Guarded(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return VI_ERROR_ALLOC;
    } catch (...) {
        return VI_ERROR_SYSTEM_ERROR;
    }
}

// Runs `body` on the instrument session `vi`; VI_ERROR_INV_OBJECT for anything else.
template <typename Body>
ViStatus OnSession(ViObject vi, Body body) noexcept {
    return Guarded([&]() -> ViStatus {
        const auto session = ObjectTable::Instance().Session(vi);
        if (!session) {
            return VI_ERROR_INV_OBJECT;
        }
        return body(*session);
    });
}

// viWrite, viRead, viBufWrite and viBufRead: the same checks around one of the session's
// transfers; retCnt is 0 unless bytes moved.
template <typename Buffer>
ViStatus Transfer(ViSession vi, std::type_identity_t<Buffer> buf, ViUInt32 cnt, ViPUInt32 retCnt,
                  ViStatus (InstrumentSession::*transfer)(Buffer, ViUInt32, ViUInt32&)) noexcept {
    if (retCnt) {
        *retCnt = 0;
    }
    return OnSession(vi, [&](InstrumentSession& session) -> ViStatus {
        if (!buf && cnt > 0) {
            return VI_ERROR_INV_PARAMETER;
        }
        ViUInt32 done = 0;
        const ViStatus status = (session.*transfer)(buf, cnt, done);
        if (retCnt) {
            *retCnt = done;
        }
        return status;
    });
}

} // namespace k2260::visa
