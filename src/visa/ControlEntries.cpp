// Device control beside message I/O: trigger, locks and buffer sizes.
#include "VisaEntryGuard.h"
#include "visa.h"

using namespace k2260::visa;

extern "C" {

ViStatus _VI_FUNC viAssertTrigger(ViSession vi, ViUInt16 protocol) {
    return OnSession(vi, [&](InstrumentSession& session) -> ViStatus {
        if (protocol != VI_TRIG_PROT_DEFAULT) {
            return VI_ERROR_INV_PROT;
        }
        return session.AssertTrigger();
    });
}

ViStatus _VI_FUNC viLock(ViSession vi, ViAccessMode lockType, ViUInt32 timeout,
                         ViKeyId requestedKey, ViChar accessKey[]) {
    (void)requestedKey; // only shared locks have keys
    return OnSession(vi, [&](InstrumentSession& session) -> ViStatus {
        if (accessKey) {
            accessKey[0] = '\0';
        }
        // A VXI-11 device lock is exclusive; there is no shared lock to give.
        if (lockType != VI_EXCLUSIVE_LOCK) {
            return VI_ERROR_INV_LOCK_TYPE;
        }
        return session.Lock(timeout);
    });
}

ViStatus _VI_FUNC viUnlock(ViSession vi) {
    return OnSession(vi, [](InstrumentSession& session) { return session.Unlock(); });
}

ViStatus _VI_FUNC viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size) {
    return OnSession(vi,
                     [&](InstrumentSession& session) { return session.SetBufferSize(mask, size); });
}

} // extern "C"
