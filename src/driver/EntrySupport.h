// What every driver entry does around its own work: no exception crosses the C boundary, and
// only sessions this driver opened are worked on.
#pragma once

#include "ScpiExchange.h"
#include "SessionRegistry.h"
#include "VisaTransport.h"
#include "kvx2260.h"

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
// A reply found to be no answer to the question leaves the link out of step like a time-out:
// it may be the late answer of an earlier one.
template <typename Body>
ViStatus OnSession(ViSession vi, Body body) noexcept {
    return Guarded([&]() -> ViStatus {
        auto& registry = SessionRegistry::Instance();
        const auto state = registry.Find(vi);
        // Only a bound VISA opens sessions, so Visa() answers at once here.
        const VisaEntries* visa = state ? Visa() : nullptr;
        if (!visa) {
            return VI_ERROR_INV_OBJECT;
        }
        VisaTransport transport(*visa, vi, state->inStep);
        ScpiExchange exchange(transport);
        const ViStatus status = body(exchange, *state);
        const bool inStep = transport.InStep() && status != KVX2260_ERROR_INV_RESPONSE;
        if (inStep != state->inStep) {
            registry.SetInStep(vi, inStep);
        }
        return status;
    });
}

} // namespace k2260::driver
