// The operations of resource classes we do not serve (register-based VXI, GPIB interface,
// USB, memory access) and those we leave out (asynchronous jobs, file transfer): each is there
// for a client that binds every entry, and answers the standard's VI_ERROR_NSUP_OPER on a
// session it cannot serve. Peek and poke answer nothing: a read gives 0.
#include "VisaEntryGuard.h"
#include "visa.h"

using namespace k2260::visa;

namespace {

// Goes through OnSession instead of returning the status directly, so VI_ERROR_NSUP_OPER comes
// from the callback with a session in hand. The callback ignores that session. Its return type is
// spelt out so that it yields a ViStatus whatever type the macro has.
ViStatus NotSupported(ViObject vi) {
    return OnSession(vi, [](InstrumentSession&) -> ViStatus { return VI_ERROR_NSUP_OPER; });
}

} // namespace

extern "C" {

// No file is opened and the returned count is not written, so a caller must check the status
// before using the count. The other parameters stay unnamed here and below because nothing reads
// them.
ViStatus _VI_FUNC viReadToFile(ViSession vi, ViConstString, ViUInt32, ViPUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viWriteFromFile(ViSession vi, ViConstString, ViUInt32, ViPUInt32) {
    return NotSupported(vi);
}

// No job is started and the job identifier is not written, so there is nothing to wait for or to
// abort.
ViStatus _VI_FUNC viReadAsync(ViSession vi, ViPBuf, ViUInt32, ViPJobId) {
    return NotSupported(vi);
}

// The buffer is neither read nor kept; the caller may reuse it as soon as the call returns.
ViStatus _VI_FUNC viWriteAsync(ViSession vi, ViBuf, ViUInt32, ViPJobId) {
    return NotSupported(vi);
}

// The viIn entries leave the caller's variable as it was, unlike the viPeek entries below, which
// store 0.
ViStatus _VI_FUNC viIn8(ViSession vi, ViUInt16, ViBusAddress, ViPUInt8) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viIn16(ViSession vi, ViUInt16, ViBusAddress, ViPUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viIn32(ViSession vi, ViUInt16, ViBusAddress, ViPUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viIn64(ViSession vi, ViUInt16, ViBusAddress, ViPUInt64) {
    return NotSupported(vi);
}

// The Ex entries differ in taking a ViBusAddress64. With C linkage a name cannot be overloaded, so
// each combination of data width and address type needs a function of its own.
ViStatus _VI_FUNC viIn8Ex(ViSession vi, ViUInt16, ViBusAddress64, ViPUInt8) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viIn16Ex(ViSession vi, ViUInt16, ViBusAddress64, ViPUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viIn32Ex(ViSession vi, ViUInt16, ViBusAddress64, ViPUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viIn64Ex(ViSession vi, ViUInt16, ViBusAddress64, ViPUInt64) {
    return NotSupported(vi);
}

// The value is dropped and nothing goes to the instrument; the same holds for the wider viOut
// entries.
ViStatus _VI_FUNC viOut8(ViSession vi, ViUInt16, ViBusAddress, ViUInt8) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viOut8Ex(ViSession vi, ViUInt16, ViBusAddress64, ViUInt8) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viOut16(ViSession vi, ViUInt16, ViBusAddress, ViUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viOut16Ex(ViSession vi, ViUInt16, ViBusAddress64, ViUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viOut32(ViSession vi, ViUInt16, ViBusAddress, ViUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viOut32Ex(ViSession vi, ViUInt16, ViBusAddress64, ViUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viOut64(ViSession vi, ViUInt16, ViBusAddress, ViUInt64) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viOut64Ex(ViSession vi, ViUInt16, ViBusAddress64, ViUInt64) {
    return NotSupported(vi);
}

// Nothing is copied, not even in part, so the caller's array keeps its old contents. The length
// and the array are not checked: a length of 0 gets the same answer as any other.
ViStatus _VI_FUNC viMoveIn8(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt8) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveIn8Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt8) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveIn16(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveIn16Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveIn32(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveIn32Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveIn64(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt64) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveIn64Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt64) {
    return NotSupported(vi);
}

// The array is never read, so the answer does not depend on its contents or length.
ViStatus _VI_FUNC viMoveOut8(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt8) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveOut8Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt8) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveOut16(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveOut16Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveOut32(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveOut32Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveOut64(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt64) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMoveOut64Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt64) {
    return NotSupported(vi);
}

// Source and destination are both ignored; even a move of length 0 is answered as unsupported.
ViStatus _VI_FUNC viMove(ViSession vi, ViUInt16, ViBusAddress, ViUInt16, ViUInt16, ViBusAddress,
                         ViUInt16, ViBusSize) {
    return NotSupported(vi);
}

// As with viReadAsync, no job exists afterwards and the identifier is left unset.
ViStatus _VI_FUNC viMoveAsync(ViSession vi, ViUInt16, ViBusAddress, ViUInt16, ViUInt16,
                              ViBusAddress, ViUInt16, ViBusSize, ViPJobId) {
    return NotSupported(vi);
}

// The mapped address is not written, so a caller that skips the status would go on with whatever
// its pointer held before.
ViStatus _VI_FUNC viMapAddress(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViBoolean, ViAddr,
                               ViPAddr) {
    return NotSupported(vi);
}

// viMapAddress never makes a mapping, so there is none to release here.
ViStatus _VI_FUNC viUnmapAddress(ViSession vi) {
    return NotSupported(vi);
}

// No memory is reserved and the offset is not written, which leaves viMemFree nothing to give
// back.
ViStatus _VI_FUNC viMemAlloc(ViSession vi, ViBusSize, ViPBusAddress) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viMemFree(ViSession vi, ViBusAddress) {
    return NotSupported(vi);
}

// The mode is not looked at, so valid and invalid modes get the same answer.
ViStatus _VI_FUNC viGpibControlREN(ViSession vi, ViUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viGpibControlATN(ViSession vi, ViUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viGpibSendIFC(ViSession vi) {
    return NotSupported(vi);
}

// No command bytes are sent, and the returned count stays as the caller left it.
ViStatus _VI_FUNC viGpibCommand(ViSession vi, ViBuf, ViUInt32, ViPUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viGpibPassControl(ViSession vi, ViUInt16, ViUInt16) {
    return NotSupported(vi);
}

// The command is not sent and the response variable is not written.
ViStatus _VI_FUNC viVxiCommandQuery(ViSession vi, ViUInt16, ViUInt32, ViPUInt32) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viAssertUtilSignal(ViSession vi, ViUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viAssertIntrSignal(ViSession vi, ViInt16, ViUInt32) {
    return NotSupported(vi);
}

// No trigger route is set up, so viUnmapTrigger has none to take down.
ViStatus _VI_FUNC viMapTrigger(ViSession vi, ViInt16, ViInt16, ViUInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viUnmapTrigger(ViSession vi, ViInt16, ViInt16) {
    return NotSupported(vi);
}

ViStatus _VI_FUNC viUsbControlOut(ViSession vi, ViInt16, ViInt16, ViUInt16, ViUInt16, ViUInt16,
                                  ViBuf) {
    return NotSupported(vi);
}

// Neither the buffer nor the returned length is written, so the length must not be used to walk
// the buffer after this call.
ViStatus _VI_FUNC viUsbControlIn(ViSession vi, ViInt16, ViInt16, ViUInt16, ViUInt16, ViUInt16,
                                 ViPBuf, ViPUInt16) {
    return NotSupported(vi);
}

// Being void, it cannot report a status; the stored 0 at least leaves the caller with a defined
// value. A null pointer is skipped. The session is not looked up and the address is never
// dereferenced, so any handle or address gives the same result.
void _VI_FUNC viPeek8(ViSession, ViAddr, ViPUInt8 val8) {
    if (val8) {
        *val8 = 0;
    }
}

// The value is discarded and the address not touched: after a poke of 5, viPeek8 on the same
// address still gives 0.
void _VI_FUNC viPoke8(ViSession, ViAddr, ViUInt8) {}

// Clears both bytes of the caller's variable; the wider peeks below likewise clear their full
// width.
void _VI_FUNC viPeek16(ViSession, ViAddr, ViPUInt16 val16) {
    if (val16) {
        *val16 = 0;
    }
}

void _VI_FUNC viPoke16(ViSession, ViAddr, ViUInt16) {}

void _VI_FUNC viPeek32(ViSession, ViAddr, ViPUInt32 val32) {
    if (val32) {
        *val32 = 0;
    }
}

void _VI_FUNC viPoke32(ViSession, ViAddr, ViUInt32) {}

void _VI_FUNC viPeek64(ViSession, ViAddr, ViPUInt64 val64) {
    if (val64) {
        *val64 = 0;
    }
}

// Has no effect and, like the narrower pokes, no way to tell the caller so.
void _VI_FUNC viPoke64(ViSession, ViAddr, ViUInt64) {}

} // extern "C"
