// What every exported entry shares: no exception crosses the C boundary, and a session
// handle is looked up once.
#pragma once

#include "ObjectTable.h"
#include "visa.h"

#include <new>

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

} // namespace k2260::visa
