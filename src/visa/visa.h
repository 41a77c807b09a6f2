/* VISA entries with their published status codes, attributes, event types and constants: what
 * the soft front panel, the K2260 driver and C programs written for message-based LAN, GPIB and
 * VXI instruments use. Any library exporting these entries (ours or a vendor's) can stand
 * behind this header. */
#ifndef K2260_VISA_H
#define K2260_VISA_H

#include "visatype.h"

#include <stdarg.h>

/* The version is packed as twelve bits major, twelve bits minor and eight bits sub-minor: 0x005,
   0x004 and 0x00 read as 5.4.0. */
#define VI_SPEC_VERSION 0x00500400UL

/* Events, find lists and sessions share the ViObject handle type, which is why viClose takes each
   of them. The compiler therefore does not notice when one is passed for another. */
typedef ViObject ViEvent;
typedef ViEvent* ViPEvent;
typedef ViObject ViFindList;
typedef ViFindList* ViPFindList;
/* Attribute values are set through this one 64-bit integer, whatever the attribute's own width;
   reading goes through a pointer instead. */
typedef ViUInt64 ViAttrState;
typedef void* ViPAttrState;
typedef ViAttr* ViPAttr;
typedef ViAttr* ViAAttr;
typedef ViString ViKeyId;
typedef ViPString ViPKeyId;
typedef ViUInt32 ViAccessMode;
typedef ViAccessMode* ViPAccessMode;
typedef ViUInt32 ViEventType;
typedef ViEventType* ViPEventType;
typedef ViUInt32* ViAEventType;
typedef ViUInt32 ViEventFilter;
/* As with any va_list, its value is indeterminate after a callee has used it, so a caller must not
   reuse it for a second call without va_copy, and still owes the va_end. */
typedef va_list ViVAList;
typedef ViUInt32 ViJobId;
typedef ViJobId* ViPJobId;
typedef ViUInt32 ViBusAddress;
typedef ViUInt32 ViBusSize;
typedef ViBusAddress* ViPBusAddress;
/* The 64-bit offset is for the entries whose names end in Ex; the plain ones take the 32-bit
   ViBusAddress. */
typedef ViUInt64 ViBusAddress64;
typedef ViBusAddress64* ViPBusAddress64;
/* A handler has to be defined with the same _VI_FUNCH calling convention. Where conventions
   differ, as on 32-bit Windows, a cast that hides a mismatch corrupts the stack. */
typedef ViStatus(_VI_FUNCH _VI_PTR ViHndlr)(ViSession vi, ViEventType eventType, ViEvent event,
                                            ViAddr userHandle);

#ifdef __cplusplus
extern "C" {
#endif

/* The entries have C linkage, so a C program or a run-time symbol lookup finds them by their plain
   names. This one comes first: the session it gives is what viFindRsrc and viOpen take as sesn. */
ViStatus _VI_FUNC viOpenDefaultRM(ViPSession vi);
/* The first match is written to desc, which must hold VI_FIND_BUFLEN characters, and retCnt gets
   the number of matches. With retCnt 3, viFindNext gives the other two. The find list stays open
   until viClose. */
ViStatus _VI_FUNC viFindRsrc(ViSession sesn, ViString expr, ViPFindList vi, ViPUInt32 retCnt,
                             ViChar desc[]);
ViStatus _VI_FUNC viFindNext(ViFindList vi, ViChar desc[]);
/* The timeout here bounds the wait for a lock asked for in mode. The time-out of later reads and
   writes is VI_ATTR_TMO_VALUE. */
ViStatus _VI_FUNC viOpen(ViSession sesn, ViRsrc name, ViAccessMode mode, ViUInt32 timeout,
                         ViPSession vi);
/* Closing a resource manager session also closes the sessions and find lists opened through it, so
   their handles must not be used afterwards. */
ViStatus _VI_FUNC viClose(ViObject vi);
ViStatus _VI_FUNC viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue);
/* The untyped pointer must point to a variable of the attribute's own type: a ViUInt32 for
   VI_ATTR_TMO_VALUE, a ViBoolean for VI_ATTR_TERMCHAR_EN, a character buffer for a string. The
   compiler cannot check this, and too small a variable is overrun. */
ViStatus _VI_FUNC viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue);
/* This turns a status from the other entries into text for a message. A code it does not know
   gives VI_WARN_UNKNOWN_STATUS. */
ViStatus _VI_FUNC viStatusDesc(ViObject vi, ViStatus status, ViChar desc[]);
ViStatus _VI_FUNC viWrite(ViSession vi, ViBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
/* The data is raw bytes without a closing zero, so retCnt is the only measure of its length. A
   caller that wants a C string must keep one byte of room and add the zero itself. */
ViStatus _VI_FUNC viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
/* The status byte comes back in a 16-bit variable; passing the address of an 8-bit one would let
   the call write past it. */
ViStatus _VI_FUNC viReadSTB(ViSession vi, ViPUInt16 status);
ViStatus _VI_FUNC viClear(ViSession vi);
/* The mask takes the buffer bits defined near the end of this header, from VI_READ_BUF to
   VI_IO_OUT_BUF_DISCARD. */
ViStatus _VI_FUNC viFlush(ViSession vi, ViUInt16 mask);
ViStatus _VI_FUNC viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size);

ViStatus _VI_FUNC viParseRsrc(ViSession rmSesn, ViRsrc rsrcName, ViPUInt16 intfType,
                              ViPUInt16 intfNum);
/* The name is taken apart without opening the resource. The three character arrays carry no size,
   so the caller must provide enough room for each string. */
ViStatus _VI_FUNC viParseRsrcEx(ViSession rmSesn, ViRsrc rsrcName, ViPUInt16 intfType,
                                ViPUInt16 intfNum, ViChar rsrcClass[],
                                ViChar expandedUnaliasedName[], ViChar aliasIfExists[]);

/* Keys matter for VI_SHARED_LOCK alone: accessKey receives the key that other sessions pass as
   requestedKey to share the lock. An exclusive lock takes VI_NULL for both. */
ViStatus _VI_FUNC viLock(ViSession vi, ViAccessMode lockType, ViUInt32 timeout,
                         ViKeyId requestedKey, ViChar accessKey[]);
/* Locks nest, so each successful viLock needs its own viUnlock before other sessions get access. */
ViStatus _VI_FUNC viUnlock(ViSession vi);
ViStatus _VI_FUNC viAssertTrigger(ViSession vi, ViUInt16 protocol);

/* An event type must be enabled before it is queued or handed to a handler; waiting on one that is
   not enabled gives VI_ERROR_NENABLED. */
ViStatus _VI_FUNC viEnableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism,
                                ViEventFilter context);
ViStatus _VI_FUNC viDisableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism);
ViStatus _VI_FUNC viDiscardEvents(ViSession vi, ViEventType eventType, ViUInt16 mechanism);
/* The event returned in outContext belongs to the caller, who must release it with viClose;
   otherwise each wait leaks one. */
ViStatus _VI_FUNC viWaitOnEvent(ViSession vi, ViEventType inEventType, ViUInt32 timeout,
                                ViPEventType outEventType, ViPEvent outContext);
/* The handler is installed before viEnableEvent turns on VI_HNDLR. The userHandle is passed back
   unchanged at each call, so what it points to must live until the handler is uninstalled. */
ViStatus _VI_FUNC viInstallHandler(ViSession vi, ViEventType eventType, ViHndlr handler,
                                   ViAddr userHandle);
/* Handler and userHandle together pick the entry to remove, so both must be the values given at
   installation. */
ViStatus _VI_FUNC viUninstallHandler(ViSession vi, ViEventType eventType, ViHndlr handler,
                                     ViAddr userHandle);

/* Formatted and buffered I/O */
ViStatus _VI_FUNCC viPrintf(ViSession vi, ViString writeFmt, ...);
/* The V entries take a ready argument list so that a wrapper can pass on its own. Their variadic
   twins use _VI_FUNCC, because a convention in which the callee clears the stack cannot serve a
   variable number of arguments. */
ViStatus _VI_FUNC viVPrintf(ViSession vi, ViString writeFmt, ViVAList params);
/* No buffer size is passed, so buf must be large enough for the whole formatted text and its
   closing zero. */
ViStatus _VI_FUNCC viSPrintf(ViSession vi, ViPBuf buf, ViString writeFmt, ...);
ViStatus _VI_FUNC viVSPrintf(ViSession vi, ViPBuf buf, ViString writeFmt, ViVAList parms);
ViStatus _VI_FUNCC viScanf(ViSession vi, ViString readFmt, ...);
ViStatus _VI_FUNC viVScanf(ViSession vi, ViString readFmt, ViVAList params);
ViStatus _VI_FUNCC viSScanf(ViSession vi, ViBuf buf, ViString readFmt, ...);
ViStatus _VI_FUNC viVSScanf(ViSession vi, ViBuf buf, ViString readFmt, ViVAList parms);
/* One argument list serves both formats: first the values writeFmt consumes, then the addresses
   readFmt fills. */
ViStatus _VI_FUNCC viQueryf(ViSession vi, ViString writeFmt, ViString readFmt, ...);
ViStatus _VI_FUNC viVQueryf(ViSession vi, ViString writeFmt, ViString readFmt, ViVAList params);
/* This goes through the formatted write buffer that viPrintf uses, while viWrite bypasses it.
   Mixing the two without viFlush can put bytes on the wire out of order. */
ViStatus _VI_FUNC viBufWrite(ViSession vi, ViBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
ViStatus _VI_FUNC viBufRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
ViStatus _VI_FUNC viReadToFile(ViSession vi, ViConstString filename, ViUInt32 cnt,
                               ViPUInt32 retCnt);
ViStatus _VI_FUNC viWriteFromFile(ViSession vi, ViConstString filename, ViUInt32 cnt,
                                  ViPUInt32 retCnt);

/* Asynchronous I/O */
ViStatus _VI_FUNC viReadAsync(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPJobId jobId);
/* The call may return before the transfer ends, so buf must stay valid and unchanged until the
   VI_EVENT_IO_COMPLETION event for this jobId. */
ViStatus _VI_FUNC viWriteAsync(ViSession vi, ViBuf buf, ViUInt32 cnt, ViPJobId jobId);
/* A job stopped this way still completes with an event, whose status is VI_ERROR_ABORT. */
ViStatus _VI_FUNC viTerminate(ViObject vi, ViUInt16 degree, ViJobId jobId);

/* Register-based, GPIB-bus, VXI-bus and USB operations (for other resource classes) */
ViStatus _VI_FUNC viIn8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt8 val8);
ViStatus _VI_FUNC viIn16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt16 val16);
ViStatus _VI_FUNC viIn32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt32 val32);
ViStatus _VI_FUNC viIn64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt64 val64);
ViStatus _VI_FUNC viIn8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt8 val8);
ViStatus _VI_FUNC viIn16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt16 val16);
ViStatus _VI_FUNC viIn32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt32 val32);
ViStatus _VI_FUNC viIn64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt64 val64);
ViStatus _VI_FUNC viOut8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt8 val8);
ViStatus _VI_FUNC viOut16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt16 val16);
ViStatus _VI_FUNC viOut32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt32 val32);
ViStatus _VI_FUNC viOut64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt64 val64);
ViStatus _VI_FUNC viOut8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt8 val8);
ViStatus _VI_FUNC viOut16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt16 val16);
ViStatus _VI_FUNC viOut32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt32 val32);
ViStatus _VI_FUNC viOut64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt64 val64);
/* The length counts elements, not bytes: 4 elements need 4 bytes of buffer here, but 16 in
   viMoveIn32 and 32 in viMoveIn64. */
ViStatus _VI_FUNC viMoveIn8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                            ViAUInt8 buf8);
ViStatus _VI_FUNC viMoveIn16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                             ViAUInt16 buf16);
ViStatus _VI_FUNC viMoveIn32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                             ViAUInt32 buf32);
ViStatus _VI_FUNC viMoveIn64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                             ViAUInt64 buf64);
ViStatus _VI_FUNC viMoveIn8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length,
                              ViAUInt8 buf8);
ViStatus _VI_FUNC viMoveIn16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset,
                               ViBusSize length, ViAUInt16 buf16);
ViStatus _VI_FUNC viMoveIn32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset,
                               ViBusSize length, ViAUInt32 buf32);
ViStatus _VI_FUNC viMoveIn64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset,
                               ViBusSize length, ViAUInt64 buf64);
ViStatus _VI_FUNC viMoveOut8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                             ViAUInt8 buf8);
ViStatus _VI_FUNC viMoveOut16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                              ViAUInt16 buf16);
ViStatus _VI_FUNC viMoveOut32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                              ViAUInt32 buf32);
ViStatus _VI_FUNC viMoveOut64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                              ViAUInt64 buf64);
ViStatus _VI_FUNC viMoveOut8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset,
                               ViBusSize length, ViAUInt8 buf8);
ViStatus _VI_FUNC viMoveOut16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset,
                                ViBusSize length, ViAUInt16 buf16);
ViStatus _VI_FUNC viMoveOut32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset,
                                ViBusSize length, ViAUInt32 buf32);
ViStatus _VI_FUNC viMoveOut64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset,
                                ViBusSize length, ViAUInt64 buf64);
/* Source and destination each have their own space, offset and width; srcLength counts elements of
   the source width. */
ViStatus _VI_FUNC viMove(ViSession vi, ViUInt16 srcSpace, ViBusAddress srcOffset, ViUInt16 srcWidth,
                         ViUInt16 destSpace, ViBusAddress destOffset, ViUInt16 destWidth,
                         ViBusSize srcLength);
ViStatus _VI_FUNC viMoveAsync(ViSession vi, ViUInt16 srcSpace, ViBusAddress srcOffset,
                              ViUInt16 srcWidth, ViUInt16 destSpace, ViBusAddress destOffset,
                              ViUInt16 destWidth, ViBusSize srcLength, ViPJobId jobId);
/* The address returned is what the viPeek and viPoke entries take. viUnmapAddress names no window,
   only the session, so a session has one mapping at a time and must undo it before the next. */
ViStatus _VI_FUNC viMapAddress(ViSession vi, ViUInt16 mapSpace, ViBusAddress mapOffset,
                               ViBusSize mapSize, ViBoolean access, ViAddr suggested,
                               ViPAddr address);
ViStatus _VI_FUNC viUnmapAddress(ViSession vi);
/* The peeks and pokes return nothing, so a failed access is not reported here; viIn8 and its kin
   give a status instead. */
void _VI_FUNC viPeek8(ViSession vi, ViAddr address, ViPUInt8 val8);
void _VI_FUNC viPeek16(ViSession vi, ViAddr address, ViPUInt16 val16);
void _VI_FUNC viPeek32(ViSession vi, ViAddr address, ViPUInt32 val32);
void _VI_FUNC viPeek64(ViSession vi, ViAddr address, ViPUInt64 val64);
void _VI_FUNC viPoke8(ViSession vi, ViAddr address, ViUInt8 val8);
void _VI_FUNC viPoke16(ViSession vi, ViAddr address, ViUInt16 val16);
void _VI_FUNC viPoke32(ViSession vi, ViAddr address, ViUInt32 val32);
void _VI_FUNC viPoke64(ViSession vi, ViAddr address, ViUInt64 val64);
/* The offset received here is the handle for viMemFree; it is an offset in the device's memory,
   not a pointer to dereference. */
ViStatus _VI_FUNC viMemAlloc(ViSession vi, ViBusSize size, ViPBusAddress offset);
ViStatus _VI_FUNC viMemFree(ViSession vi, ViBusAddress offset);
ViStatus _VI_FUNC viGpibControlREN(ViSession vi, ViUInt16 mode);
ViStatus _VI_FUNC viGpibControlATN(ViSession vi, ViUInt16 mode);
ViStatus _VI_FUNC viGpibSendIFC(ViSession vi);
ViStatus _VI_FUNC viGpibCommand(ViSession vi, ViBuf cmd, ViUInt32 cnt, ViPUInt32 retCnt);
ViStatus _VI_FUNC viGpibPassControl(ViSession vi, ViUInt16 primAddr, ViUInt16 secAddr);
ViStatus _VI_FUNC viVxiCommandQuery(ViSession vi, ViUInt16 mode, ViUInt32 cmd, ViPUInt32 response);
ViStatus _VI_FUNC viAssertUtilSignal(ViSession vi, ViUInt16 line);
ViStatus _VI_FUNC viAssertIntrSignal(ViSession vi, ViInt16 mode, ViUInt32 statusID);
ViStatus _VI_FUNC viMapTrigger(ViSession vi, ViInt16 trigSrc, ViInt16 trigDest, ViUInt16 mode);
ViStatus _VI_FUNC viUnmapTrigger(ViSession vi, ViInt16 trigSrc, ViInt16 trigDest);
ViStatus _VI_FUNC viUsbControlOut(ViSession vi, ViInt16 bmRequestType, ViInt16 bRequest,
                                  ViUInt16 wValue, ViUInt16 wIndex, ViUInt16 wLength, ViBuf buf);
/* The buffer must hold wLength bytes. The count fits a ViUInt16 because wLength itself is 16 bits. */
ViStatus _VI_FUNC viUsbControlIn(ViSession vi, ViInt16 bmRequestType, ViInt16 bRequest,
                                 ViUInt16 wValue, ViUInt16 wIndex, ViUInt16 wLength, ViPBuf buf,
                                 ViPUInt16 retCnt);

#ifdef __cplusplus
}
#endif

/* Attributes */
#define VI_ATTR_RSRC_CLASS 0xBFFF0001UL
/* In this list the string attributes are those starting 0xBFFF, the numeric ones those starting
   0x3FFF. The UL suffix keeps the values unsigned. */
#define VI_ATTR_RSRC_NAME 0xBFFF0002UL
#define VI_ATTR_RSRC_IMPL_VERSION 0x3FFF0003UL
#define VI_ATTR_RSRC_LOCK_STATE 0x3FFF0004UL
#define VI_ATTR_SEND_END_EN 0x3FFF0016UL
/* Setting the character alone does not change how reads end; VI_ATTR_TERMCHAR_EN must be on as
   well. */
#define VI_ATTR_TERMCHAR 0x3FFF0018UL
#define VI_ATTR_TMO_VALUE 0x3FFF001AUL
#define VI_ATTR_IO_PROT 0x3FFF001CUL
#define VI_ATTR_RD_BUF_SIZE 0x3FFF002BUL
#define VI_ATTR_WR_BUF_SIZE 0x3FFF002EUL
#define VI_ATTR_SUPPRESS_END_EN 0x3FFF0036UL
#define VI_ATTR_TERMCHAR_EN 0x3FFF0038UL
#define VI_ATTR_MANF_ID 0x3FFF00D9UL
#define VI_ATTR_MODEL_CODE 0x3FFF00DFUL
#define VI_ATTR_SLOT 0x3FFF00E8UL
#define VI_ATTR_RSRC_SPEC_VERSION 0x3FFF0170UL
#define VI_ATTR_INTF_TYPE 0x3FFF0171UL
#define VI_ATTR_RSRC_MANF_NAME 0xBFFF0174UL
#define VI_ATTR_INTF_NUM 0x3FFF0176UL
#define VI_ATTR_TCPIP_ADDR 0xBFFF0195UL
#define VI_ATTR_TCPIP_HOSTNAME 0xBFFF0196UL
#define VI_ATTR_TCPIP_PORT 0x3FFF0197UL
#define VI_ATTR_TCPIP_DEVICE_NAME 0xBFFF0199UL
#define VI_ATTR_TCPIP_NODELAY 0x3FFF019AUL
#define VI_ATTR_TCPIP_KEEPALIVE 0x3FFF019BUL

/* Event types */
#define VI_EVENT_IO_COMPLETION 0x3FFF2009UL
#define VI_EVENT_TRIG 0xBFFF200AUL
#define VI_EVENT_SERVICE_REQ 0x3FFF200BUL
#define VI_EVENT_CLEAR 0x3FFF200DUL
#define VI_EVENT_EXCEPTION 0xBFFF200EUL
#define VI_ALL_ENABLED_EVENTS 0x3FFF7FFFUL

/* Completion and warning codes */
#define _VI_ERROR (-2147483647L - 1)
/* Completion codes and warnings are positive and errors negative, so a failure test is status < 0.
   Comparing with VI_SUCCESS alone would take a read that filled its buffer, VI_SUCCESS_MAX_CNT,
   for a failure. */
#define VI_SUCCESS_EVENT_EN 0x3FFF0002L
#define VI_SUCCESS_EVENT_DIS 0x3FFF0003L
#define VI_SUCCESS_QUEUE_EMPTY 0x3FFF0004L
#define VI_SUCCESS_TERM_CHAR 0x3FFF0005L
#define VI_SUCCESS_MAX_CNT 0x3FFF0006L
#define VI_SUCCESS_NESTED_EXCLUSIVE 0x3FFF009AL
#define VI_WARN_NULL_OBJECT 0x3FFF0082L
#define VI_WARN_NSUP_ATTR_STATE 0x3FFF0084L
#define VI_WARN_UNKNOWN_STATUS 0x3FFF0085L
#define VI_WARN_NSUP_BUF 0x3FFF0088L

/* Error codes (negative as 32-bit signed values) */
#define VI_ERROR_SYSTEM_ERROR (_VI_ERROR + 0x3FFF0000L)
/* Each error adds its offset to the lowest 32-bit value, which is written as -2147483647L - 1
   because 2147483648 does not fit a 32-bit long. */
#define VI_ERROR_INV_OBJECT (_VI_ERROR + 0x3FFF000EL)
#define VI_ERROR_RSRC_LOCKED (_VI_ERROR + 0x3FFF000FL)
#define VI_ERROR_INV_EXPR (_VI_ERROR + 0x3FFF0010L)
#define VI_ERROR_RSRC_NFOUND (_VI_ERROR + 0x3FFF0011L)
#define VI_ERROR_INV_RSRC_NAME (_VI_ERROR + 0x3FFF0012L)
#define VI_ERROR_INV_ACC_MODE (_VI_ERROR + 0x3FFF0013L)
/* As a number this is -2147483648 + 1073676309 = -1073807339, or 0xBFFF0015 in 32 bits. */
#define VI_ERROR_TMO (_VI_ERROR + 0x3FFF0015L)
#define VI_ERROR_CLOSING_FAILED (_VI_ERROR + 0x3FFF0016L)
#define VI_ERROR_NSUP_ATTR (_VI_ERROR + 0x3FFF001DL)
#define VI_ERROR_NSUP_ATTR_STATE (_VI_ERROR + 0x3FFF001EL)
#define VI_ERROR_ATTR_READONLY (_VI_ERROR + 0x3FFF001FL)
#define VI_ERROR_INV_LOCK_TYPE (_VI_ERROR + 0x3FFF0020L)
#define VI_ERROR_INV_ACCESS_KEY (_VI_ERROR + 0x3FFF0021L)
#define VI_ERROR_INV_EVENT (_VI_ERROR + 0x3FFF0026L)
#define VI_ERROR_INV_MECH (_VI_ERROR + 0x3FFF0027L)
#define VI_ERROR_NENABLED (_VI_ERROR + 0x3FFF002FL)
#define VI_ERROR_INV_SETUP (_VI_ERROR + 0x3FFF003AL)
#define VI_ERROR_ABORT (_VI_ERROR + 0x3FFF0030L)
#define VI_ERROR_ALLOC (_VI_ERROR + 0x3FFF003CL)
#define VI_ERROR_INV_MASK (_VI_ERROR + 0x3FFF003DL)
#define VI_ERROR_IO (_VI_ERROR + 0x3FFF003EL)
#define VI_ERROR_INV_FMT (_VI_ERROR + 0x3FFF003FL)
#define VI_ERROR_NSUP_FMT (_VI_ERROR + 0x3FFF0041L)
#define VI_ERROR_NSUP_OPER (_VI_ERROR + 0x3FFF0067L)
#define VI_ERROR_USER_BUF (_VI_ERROR + 0x3FFF0071L)
#define VI_ERROR_RSRC_BUSY (_VI_ERROR + 0x3FFF0072L)
#define VI_ERROR_INV_PARAMETER (_VI_ERROR + 0x3FFF0078L)
#define VI_ERROR_INV_PROT (_VI_ERROR + 0x3FFF0079L)
#define VI_ERROR_INV_SIZE (_VI_ERROR + 0x3FFF007BL)
#define VI_ERROR_SESN_NLOCKED (_VI_ERROR + 0x3FFF009CL)
#define VI_ERROR_FILE_ACCESS (_VI_ERROR + 0x3FFF00A1L)
#define VI_ERROR_FILE_IO (_VI_ERROR + 0x3FFF00A2L)
#define VI_ERROR_CONN_LOST (_VI_ERROR + 0x3FFF00A6L)

/* Interface types */
#define VI_INTF_GPIB 1
#define VI_INTF_VXI 2
#define VI_INTF_GPIB_VXI 3
#define VI_INTF_ASRL 4
#define VI_INTF_PXI 5
#define VI_INTF_TCPIP 6
#define VI_INTF_USB 7

/* Other constants */
#define VI_FIND_BUFLEN 256
#define VI_TMO_IMMEDIATE 0L
/* This is the largest ViUInt32, so code that adds a margin to a time-out must treat it apart:
   adding 1 in 32 bits wraps to 0, an immediate time-out. */
#define VI_TMO_INFINITE 0xFFFFFFFFUL
#define VI_NO_LOCK 0L
#define VI_EXCLUSIVE_LOCK 1L
#define VI_SHARED_LOCK 2L
/* A separate bit that can be joined to a lock mode in viOpen: VI_EXCLUSIVE_LOCK | VI_LOAD_CONFIG
   is 5. */
#define VI_LOAD_CONFIG 4L
#define VI_UNKNOWN_SLOT (-1)
#define VI_READ_BUF 1
#define VI_WRITE_BUF 2
/* The buffer values are single bits and can be joined: discarding both formatted buffers is 4 | 8
   = 12. */
#define VI_READ_BUF_DISCARD 4
#define VI_WRITE_BUF_DISCARD 8
#define VI_IO_IN_BUF 16
#define VI_IO_OUT_BUF 32
#define VI_IO_IN_BUF_DISCARD 64
#define VI_IO_OUT_BUF_DISCARD 128
/* The serial names repeat the values of VI_IO_IN_BUF and VI_IO_OUT_BUF, so the two sets cannot be
   told apart in a mask or used as separate switch cases. */
#define VI_ASRL_IN_BUF 16
#define VI_ASRL_OUT_BUF 32
#define VI_QUEUE 1
/* The mechanisms are bits, so VI_QUEUE | VI_HNDLR, 3, enables both at once. */
#define VI_HNDLR 2
#define VI_SUSPEND_HNDLR 4
#define VI_ALL_MECH 0xFFFF
#define VI_PROT_NORMAL 1
#define VI_PROT_4882_STRS 4
#define VI_TRIG_PROT_DEFAULT 0
#define VI_LOCAL_SPACE 0

#endif
