// Events. Our sessions generate none (no service requests, no asynchronous jobs), so every
// event type is one the resource does not support; switching "all enabled events" off and
// discarding them succeed, as there is nothing to switch off, so that a client's close runs on.
#include "VisaEntryGuard.h"
#include "visa.h"

using namespace k2260::visa;

namespace {

bool IsMechanism(ViUInt16 mechanism, bool allAllowed) {
    if (allAllowed && mechanism == VI_ALL_MECH) {
        return true;
    }
    constexpr ViUInt16 kAll = VI_QUEUE | VI_HNDLR | VI_SUSPEND_HNDLR;
    return mechanism != 0 && (mechanism & ~kAll) == 0;
}

// The same checks for switching off and discarding: `done` when all enabled events are meant.
template <typename Done>
ViStatus ForAllEnabled(ViSession vi, ViEventType type, ViUInt16 mechanism, Done done) {
    return OnSession(vi, [&](InstrumentSession&) -> ViStatus {
        if (type != VI_ALL_ENABLED_EVENTS) {
            return VI_ERROR_INV_EVENT;
        }
        if (!IsMechanism(mechanism, true)) {
            return VI_ERROR_INV_MECH;
        }
        return done;
    });
}

} // namespace

extern "C" {

ViStatus _VI_FUNC viEnableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism,
                                ViEventFilter context) {
    (void)eventType;
    (void)context;
    return OnSession(vi, [&](InstrumentSession&) -> ViStatus {
        if (!IsMechanism(mechanism, false)) {
            return VI_ERROR_INV_MECH;
        }
        return VI_ERROR_INV_EVENT;
    });
}

ViStatus _VI_FUNC viDisableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism) {
    return ForAllEnabled(vi, eventType, mechanism, static_cast<ViStatus>(VI_SUCCESS_EVENT_DIS));
}

ViStatus _VI_FUNC viDiscardEvents(ViSession vi, ViEventType eventType, ViUInt16 mechanism) {
    return ForAllEnabled(vi, eventType, mechanism, static_cast<ViStatus>(VI_SUCCESS_QUEUE_EMPTY));
}

ViStatus _VI_FUNC viWaitOnEvent(ViSession vi, ViEventType inEventType, ViUInt32 timeout,
                                ViPEventType outEventType, ViPEvent outContext) {
    (void)timeout;
    if (outEventType) {
        *outEventType = 0;
    }
    if (outContext) {
        *outContext = VI_NULL;
    }
    return OnSession(vi, [&](InstrumentSession&) -> ViStatus {
        return inEventType == VI_ALL_ENABLED_EVENTS ? VI_ERROR_NENABLED : VI_ERROR_INV_EVENT;
    });
}

ViStatus _VI_FUNC viInstallHandler(ViSession vi, ViEventType eventType, ViHndlr handler,
                                   ViAddr userHandle) {
    (void)eventType;
    (void)handler;
    (void)userHandle;
    return OnSession(vi, [](InstrumentSession&) -> ViStatus { return VI_ERROR_INV_EVENT; });
}

ViStatus _VI_FUNC viUninstallHandler(ViSession vi, ViEventType eventType, ViHndlr handler,
                                     ViAddr userHandle) {
    (void)eventType;
    (void)handler;
    (void)userHandle;
    return OnSession(vi, [](InstrumentSession&) -> ViStatus { return VI_ERROR_INV_EVENT; });
}

} // extern "C"
