#pragma once

#include "kvx2260.h"
#include "visa.h"

// The types of the K2260 driver entries and of the VISA I/O entries that the live instrument
// binds by name at run time, taken from the libraries' own headers: a driver, or a test's
// in-process stand-in for one, must define its functions with exactly these types. Only the
// declarations are used, so nothing here links either library. Every entry answers a
// VISA-style status: negative an error, 0 success, positive a warning. Texts are
// zero-terminated.
namespace driver {

// The size of every text the driver writes for reset, self-test, error and revision queries.
inline constexpr ViInt32 kTextSize = KVX2260_TEXT_SIZE;

// Opening the session (the application's connection).
using InitEntry = decltype(&kvx2260_init);
using TimeOutEntry = decltype(&kvx2260_timeOut);
using ErrorQueryDetectEntry = decltype(&kvx2260_errorQueryDetect);

using CmdEntry = decltype(&kvx2260_cmd);
using CmdIntEntry = decltype(&kvx2260_cmdInt);
using CmdInt16QueryEntry = decltype(&kvx2260_cmdInt16_Q);
using CmdInt32QueryEntry = decltype(&kvx2260_cmdInt32_Q);
using CmdRealEntry = decltype(&kvx2260_cmdReal);
using CmdReal64QueryEntry = decltype(&kvx2260_cmdReal64_Q);
using CmdReal32QueryEntry = decltype(&kvx2260_cmdReal32_Q);
using CmdStringEntry = decltype(&kvx2260_cmdString);
// Writes at most size characters into reply, its terminator included.
using CmdStringQueryEntry = decltype(&kvx2260_cmdString_Q);
using OpcQueryEntry = decltype(&kvx2260_opc_Q);
using ReadStatusByteEntry = decltype(&kvx2260_readStatusByte_Q);
using ResetEntry = decltype(&kvx2260_reset);
using CloseEntry = decltype(&kvx2260_close);
using SelfTestEntry = decltype(&kvx2260_self_test);
using ErrorQueryEntry = decltype(&kvx2260_error_query);
using ErrorMessageEntry = decltype(&kvx2260_error_message);
using RevisionQueryEntry = decltype(&kvx2260_revision_query);

// The driver's own I/O trace, an entry of this driver beside the standard ones: the callback
// hears every message the driver writes and every reply it reads.
inline constexpr ViInt32 kTraceWrite = KVX2260_TRACE_WRITE;
inline constexpr ViInt32 kTraceRead = KVX2260_TRACE_READ;
inline constexpr ViInt32 kTraceClear = KVX2260_TRACE_CLEAR;
using TraceEvent = kvx2260_trace_event;
using TraceCallback = kvx2260_trace_callback;
using SetTraceCallbackEntry = decltype(&kvx2260_set_trace_callback);

using VisaWriteEntry = decltype(&viWrite);
using VisaReadEntry = decltype(&viRead);
// viTerminate: ends a call running on the session in another thread (VI_ERROR_ABORT).
using VisaTerminateEntry = decltype(&viTerminate);

} // namespace driver
