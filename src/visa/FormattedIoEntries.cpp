// Formatted and buffered I/O entries (see FormatPrint.h and FormatScan.h for the conversions).
#include "FormatScan.h"
#include "VisaEntryGuard.h"
#include "visa.h"

#include <cstdarg>
#include <cstring>

using namespace k2260::visa;

namespace {

// The session's work on a copy of the caller's list, ended here.
template <typename Work>
ViStatus WithArguments(ViSession vi, ViVAList params, Work work) {
    va_list arguments;
    va_copy(arguments, params);
    const ViStatus status =
        OnSession(vi, [&](InstrumentSession& session) { return work(session, &arguments); });
    va_end(arguments);
    return status;
}

} // namespace

extern "C" {

ViStatus _VI_FUNC viVPrintf(ViSession vi, ViString writeFmt, ViVAList params) {
    return WithArguments(vi, params, [&](InstrumentSession& session, va_list* arguments) {
        return session.Print(writeFmt, arguments);
    });
}

ViStatus _VI_FUNCC viPrintf(ViSession vi, ViString writeFmt, ...) {
    va_list params;
    va_start(params, writeFmt);
    const ViStatus status = viVPrintf(vi, writeFmt, params);
    va_end(params);
    return status;
}

ViStatus _VI_FUNC viVScanf(ViSession vi, ViString readFmt, ViVAList params) {
    return WithArguments(vi, params, [&](InstrumentSession& session, va_list* arguments) {
        return session.Scan(readFmt, arguments);
    });
}

ViStatus _VI_FUNCC viScanf(ViSession vi, ViString readFmt, ...) {
    va_list params;
    va_start(params, readFmt);
    const ViStatus status = viVScanf(vi, readFmt, params);
    va_end(params);
    return status;
}

ViStatus _VI_FUNC viVQueryf(ViSession vi, ViString writeFmt, ViString readFmt, ViVAList params) {
    return WithArguments(vi, params, [&](InstrumentSession& session, va_list* arguments) {
        return session.Query(writeFmt, readFmt, arguments);
    });
}

ViStatus _VI_FUNCC viQueryf(ViSession vi, ViString writeFmt, ViString readFmt, ...) {
    va_list params;
    va_start(params, readFmt);
    const ViStatus status = viVQueryf(vi, writeFmt, readFmt, params);
    va_end(params);
    return status;
}

ViStatus _VI_FUNC viVSScanf(ViSession vi, ViBuf buf, ViString readFmt, ViVAList params) {
    if (!buf) {
        return VI_ERROR_USER_BUF;
    }
    return WithArguments(vi, params, [&](InstrumentSession&, va_list* arguments) {
        // The caller's text is the whole message.
        ScanBuffer text;
        text.bytes = reinterpret_cast<const char*>(buf);
        const ScanFill none = [](std::string&, bool& ended) {
            ended = true;
            return static_cast<ViStatus>(VI_SUCCESS);
        };
        text.ended = false;
        return FormatScan(readFmt, arguments, text, none);
    });
}

ViStatus _VI_FUNCC viSScanf(ViSession vi, ViBuf buf, ViString readFmt, ...) {
    va_list params;
    va_start(params, readFmt);
    const ViStatus status = viVSScanf(vi, buf, readFmt, params);
    va_end(params);
    return status;
}

// Formatting into a caller's buffer of unknown size cannot be bounded: viPrintf and a write of
// one's own do the same safely.
ViStatus _VI_FUNC viVSPrintf(ViSession vi, ViPBuf buf, ViString writeFmt, ViVAList parms) {
    (void)buf;
    (void)writeFmt;
    (void)parms;
    return OnSession(vi, [](InstrumentSession&) -> ViStatus { return VI_ERROR_NSUP_OPER; });
}

ViStatus _VI_FUNCC viSPrintf(ViSession vi, ViPBuf buf, ViString writeFmt, ...) {
    (void)buf;
    (void)writeFmt;
    return OnSession(vi, [](InstrumentSession&) -> ViStatus { return VI_ERROR_NSUP_OPER; });
}

ViStatus _VI_FUNC viBufWrite(ViSession vi, ViBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) {
    return Transfer(vi, buf, cnt, retCnt, &InstrumentSession::Write);
}

ViStatus _VI_FUNC viBufRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) {
    return Transfer(vi, buf, cnt, retCnt, &InstrumentSession::BufferedRead);
}

} // extern "C"
