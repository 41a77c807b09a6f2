#pragma once

#include "visa/visatype.h"

// The C prototypes of the K2260 driver entries and of the two VISA I/O entries that the live
// instrument binds by name at run time. A driver, or a test's in-process stand-in for one, must
// define its functions with exactly these types. Every entry answers a VISA-style status:
// negative an error, 0 success, positive a warning. Texts are zero-terminated.
namespace driver {

// The size of every text the driver writes for reset, self-test, error and revision queries.
inline constexpr ViInt32 kTextSize = 256;

extern "C" {

// Opening the session (the application's connection).
typedef ViStatus (*InitEntry)(ViRsrc resource, ViBoolean idQuery, ViBoolean reset, ViPSession vi);
typedef ViStatus (*TimeOutEntry)(ViSession vi, ViInt32 milliseconds);
typedef ViStatus (*ErrorQueryDetectEntry)(ViSession vi, ViBoolean on);

typedef ViStatus (*CmdEntry)(ViSession vi, ViString header);
typedef ViStatus (*CmdIntEntry)(ViSession vi, ViString header, ViInt32 value, ViInt32 flag);
typedef ViStatus (*CmdInt16QueryEntry)(ViSession vi, ViString header, ViPInt16 value);
typedef ViStatus (*CmdInt32QueryEntry)(ViSession vi, ViString header, ViPInt32 value);
typedef ViStatus (*CmdRealEntry)(ViSession vi, ViString header, ViReal64 value, ViInt32 flag);
typedef ViStatus (*CmdReal64QueryEntry)(ViSession vi, ViString header, ViPReal64 value);
typedef ViStatus (*CmdReal32QueryEntry)(ViSession vi, ViString header, ViPReal32 value);
typedef ViStatus (*CmdStringEntry)(ViSession vi, ViString header, ViString argument, ViInt32 flag);
// Writes at most size characters into reply, its terminator included.
typedef ViStatus (*CmdStringQueryEntry)(ViSession vi, ViString header, ViInt32 size,
                                        ViChar reply[]);
typedef ViStatus (*OpcQueryEntry)(ViSession vi, ViPInt16 complete);
typedef ViStatus (*ReadStatusByteEntry)(ViSession vi, ViPInt16 statusByte);
typedef ViStatus (*ResetEntry)(ViSession vi);
typedef ViStatus (*CloseEntry)(ViSession vi);
typedef ViStatus (*SelfTestEntry)(ViSession vi, ViPInt16 result, ViChar message[]);
typedef ViStatus (*ErrorQueryEntry)(ViSession vi, ViPInt32 code, ViChar message[]);
typedef ViStatus (*ErrorMessageEntry)(ViSession vi, ViStatus status, ViChar message[]);
typedef ViStatus (*RevisionQueryEntry)(ViSession vi, ViChar driverRevision[],
                                       ViChar firmwareRevision[]);

// viWrite and viRead by the VISA standard's prototypes.
// The driver's own I/O trace, an entry of this driver beside the standard ones: the callback
// hears every message the driver writes and every reply it reads. The layout is the driver's
// kvx2260_trace_event.
inline constexpr ViInt32 kTraceWrite = 0;
inline constexpr ViInt32 kTraceRead = 1;
inline constexpr ViInt32 kTraceClear = 2;
struct TraceEvent {
    ViSession vi;
    ViInt32 direction;
    const ViChar* data;
    ViUInt32 length;
    ViReal64 startTime;
    ViReal64 duration;
    ViStatus status;
};
typedef void (*TraceCallback)(const TraceEvent* event, void* context);
typedef ViStatus (*SetTraceCallbackEntry)(TraceCallback callback, void* context);

typedef ViStatus (*VisaWriteEntry)(ViSession vi, ViBuf buffer, ViUInt32 count, ViPUInt32 written);
typedef ViStatus (*VisaReadEntry)(ViSession vi, ViPBuf buffer, ViUInt32 count, ViPUInt32 read);
// viTerminate: ends a call running on the session in another thread (VI_ERROR_ABORT).
typedef ViStatus (*VisaTerminateEntry)(ViSession vi, ViUInt16 degree, ViUInt32 jobId);

} // extern "C"

} // namespace driver
