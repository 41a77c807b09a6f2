// The VXI-11 link's device control calls: trigger, lock and unlock.
#include "Vxi11Link.h"
#include "Vxi11Messages.h"
#include "visa.h"

namespace k2260::visa {

ViStatus Vxi11Link::ControlCall(const RpcProcedure& procedure, const XdrWriter& arguments,
                                ViUInt32 timeout) {
    // Exchange gets abortable false, so a call that outlasts its time-out is given up without a
    // device_abort.
    std::vector<std::uint8_t> results;
    if (const ViStatus status = Exchange(procedure, arguments, timeout, false, results);
        status != VI_SUCCESS) {
        return status;
    }
    // A reply too short to hold a code is an I/O error.
    const auto error = vxi11::DecodeDeviceError(results);
    if (!error) {
        return VI_ERROR_IO;
    }
    // Code 0 also falls to the default branch, so a successful trigger or lock takes its status
    // from Vxi11Status.
    switch (*error) {
    case vxi11::kErrorOperationNotSupported:
        return VI_ERROR_NSUP_OPER;
    case vxi11::kErrorDeviceLocked:
        return VI_ERROR_RSRC_LOCKED;
    case vxi11::kErrorNoLockHeld:
        return VI_ERROR_SESN_NLOCKED;
    default:
        return Vxi11Status(*error);
    }
}

ViStatus Vxi11Link::Trigger(ViUInt32 timeout) {
    return ControlCall(vxi11::kDeviceTrigger, vxi11::GenericParms(id_, 0, timeout, timeout),
                       timeout);
}

ViStatus Vxi11Link::Lock(ViUInt32 timeout) {
    // With time-out 0 no wait flag goes out, so a lock held elsewhere is refused at once; 2000
    // sends flag 1 and lock time-out 2000.
    const std::uint32_t flags = timeout > 0 ? vxi11::kFlagWaitLock : 0;
    return ControlCall(vxi11::kDeviceLock, vxi11::LockParms(id_, flags, timeout), timeout);
}

ViStatus Vxi11Link::Unlock(ViUInt32 timeout) {
    return ControlCall(vxi11::kDeviceUnlock, vxi11::LinkParm(id_), timeout);
}

} // namespace k2260::visa
