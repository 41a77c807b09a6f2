/* The Corvena K2260 VXIplug&play-style driver: SCPI over any VISA library.
 *
 * Every entry answers a 32-bit status: negative an error, 0 success, positive a warning.
 * The session kvx2260_init returns is a VISA session, so viWrite and viRead work on it too. The
 * driver binds its VISA entries at run time: from the VISA library the process loaded with
 * global symbols when there is one (load it before the first kvx2260_init), else from the
 * first that loads of $K2260_VISA_LIBRARY, a vendor libvisa.so and libk2260visa.so beside the
 * driver. No VISA at all: kvx2260_init answers KVX2260_ERROR_NO_VISA.
 *
 * Each operation is one message ending in a line feed; a header and its argument are joined
 * with one blank whatever blanks the header ends in. Numbers travel in the C locale. With
 * error-query detection on, each operation also reads the instrument's event status in the
 * same round trip and answers KVX2260_ERROR_INSTRUMENT_ERROR when the instrument recorded a
 * command, execution, device or query error (the error stays queued for
 * kvx2260_error_query). The last argument of the value-sending commands, the driver flag,
 * asks for that check (1) or skips it for this one command (0).
 *
 * After a time-out, a failed write or read, or a reply that is no answer to the question, the
 * driver calls viClear on the session and drops what input is left before its next operation
 * on it, so a late reply never answers a later question. The session's time-out bounds a whole
 * reply, however the instrument sends it. */
#ifndef KVX2260_H
#define KVX2260_H

#include "visatype.h"

#if defined(KVX2260_BUILDING_LIBRARY) && defined(__GNUC__)
#define KVX2260_API __attribute__((visibility("default")))
#else
#define KVX2260_API
#endif

#define KVX2260_DRIVER_REVISION "A.02.01"
#define KVX2260_TEXT_SIZE 256

/* The driver's own statuses. VISA statuses (time-out, lost connection, ...) pass through. */
#define KVX2260_ERROR_PARAMETER1 ((ViStatus)0xBFFC0001)
#define KVX2260_ERROR_PARAMETER2 ((ViStatus)0xBFFC0002)
#define KVX2260_ERROR_PARAMETER3 ((ViStatus)0xBFFC0003)
#define KVX2260_ERROR_PARAMETER4 ((ViStatus)0xBFFC0004)
#define KVX2260_ERROR_FAIL_ID_QUERY ((ViStatus)0xBFFC0011)
#define KVX2260_ERROR_INV_RESPONSE ((ViStatus)0xBFFC0012)
/* A header or text argument holds ; " ' # CR LF or another control character, any of which
 * would change how the instrument reads the message; nothing was sent. */
#define KVX2260_ERROR_INVALID_CHARACTER ((ViStatus)0xBFFC0013)
/* kvx2260_init found no VISA library to work through. */
#define KVX2260_ERROR_NO_VISA ((ViStatus)0xBFFC0014)
#define KVX2260_ERROR_INSTRUMENT_ERROR ((ViStatus)0xBFFC0D07)
/* A text reply was longer than the caller's buffer and was cut (warning). */
#define KVX2260_WARN_TRUNCATED ((ViStatus)0x3FFC0D01)

#ifdef __cplusplus
extern "C" {
#endif

/* Session */
KVX2260_API ViStatus kvx2260_init(ViRsrc rsrc, ViBoolean idQuery, ViBoolean reset, ViPSession vi);
KVX2260_API ViStatus kvx2260_close(ViSession vi);
KVX2260_API ViStatus kvx2260_reset(ViSession vi);
KVX2260_API ViStatus kvx2260_timeOut(ViSession vi, ViInt32 milliseconds);
KVX2260_API ViStatus kvx2260_errorQueryDetect(ViSession vi, ViBoolean on);

/* Commands and queries; `header` is a SCPI header such as "SOUR:FREQ " or "VOLT". */
KVX2260_API ViStatus kvx2260_cmd(ViSession vi, ViString header);
KVX2260_API ViStatus kvx2260_cmdInt(ViSession vi, ViString header, ViInt32 value, ViInt32 flag);
KVX2260_API ViStatus kvx2260_cmdInt16_Q(ViSession vi, ViString header, ViPInt16 value);
KVX2260_API ViStatus kvx2260_cmdInt32_Q(ViSession vi, ViString header, ViPInt32 value);
KVX2260_API ViStatus kvx2260_cmdReal(ViSession vi, ViString header, ViReal64 value, ViInt32 flag);
KVX2260_API ViStatus kvx2260_cmdReal64_Q(ViSession vi, ViString header, ViPReal64 value);
KVX2260_API ViStatus kvx2260_cmdReal32_Q(ViSession vi, ViString header, ViPReal32 value);
KVX2260_API ViStatus kvx2260_cmdString(ViSession vi, ViString header, ViString argument,
                                       ViInt32 flag);
KVX2260_API ViStatus kvx2260_cmdString_Q(ViSession vi, ViString header, ViInt32 bufferSize,
                                         ViChar buffer[]);

/* IEEE 488.2 status and utilities; texts are KVX2260_TEXT_SIZE characters. */
KVX2260_API ViStatus kvx2260_opc_Q(ViSession vi, ViPInt16 complete);
KVX2260_API ViStatus kvx2260_readStatusByte_Q(ViSession vi, ViPInt16 statusByte);
KVX2260_API ViStatus kvx2260_self_test(ViSession vi, ViPInt16 result, ViChar message[]);
KVX2260_API ViStatus kvx2260_error_query(ViSession vi, ViPInt32 code, ViChar message[]);
KVX2260_API ViStatus kvx2260_error_message(ViSession vi, ViStatus status, ViChar message[]);
KVX2260_API ViStatus kvx2260_revision_query(ViSession vi, ViChar driverRevision[],
                                            ViChar firmwareRevision[]);

/* One bus event for an I/O trace: every message the driver writes and every reply it reads. */
#define KVX2260_TRACE_WRITE 0
#define KVX2260_TRACE_READ 1
#define KVX2260_TRACE_CLEAR 2 /* the link brought back in step (viClear and discarded input) */
typedef struct {
    ViSession vi;
    ViInt32 direction;  /* KVX2260_TRACE_WRITE, _READ or _CLEAR */
    const ViChar* data; /* the bytes written or read (without NUL; may hold the line end) */
    ViUInt32 length;
    ViReal64 startTime; /* seconds since the Unix epoch when the call began */
    ViReal64 duration;  /* seconds the call took */
    ViStatus status;    /* what the VISA call answered */
} kvx2260_trace_event;
typedef void (*kvx2260_trace_callback)(const kvx2260_trace_event* event, void* context);
/* One callback for the process; NULL removes it. Called on the calling thread, synchronously. */
KVX2260_API ViStatus kvx2260_set_trace_callback(kvx2260_trace_callback callback, void* context);

#ifdef __cplusplus
}
#endif

#endif
