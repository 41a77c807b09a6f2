// What every driver entry does around its own work: no exception crosses the C boundary, and
// only sessions this driver opened are worked on.
#pragma once

#include "ScpiExchange.h"
#include "SessionRegistry.h"
#include "VisaTransport.h"
#include "visa.h"

#include <new>

namespace k2260::driver {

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

// Runs body(exchange, state) for a session opened by kvx2260_init; VI_ERROR_INV_OBJECT else.
template <typename Body>
ViStatus OnSession(ViSession vi, Body body) noexcept {
    return Guarded([&]() -> ViStatus {
        const auto state = SessionRegistry::Instance().Find(vi);
        if (!state) {
            return VI_ERROR_INV_OBJECT;
        }
        VisaTransport transport(vi);
        ScpiExchange exchange(transport);
        return body(exchange, *state);
    });
}

} // namespace k2260::driver
