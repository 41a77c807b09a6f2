// Command and query entries: one message per call, checked as the session asks.
#include "EntrySupport.h"
#include "ReplyParsing.h"
#include "ScpiText.h"
#include "kvx2260.h"

#include <cfloat>
#include <limits>

using namespace k2260::driver;

namespace {

// A missing or blank header is a bad argument; one that would change the message is refused
// with a status of its own, so the caller can tell the user which text is at fault.
ViStatus CheckHeader(ViString header) {
    // The null test comes first because a string view cannot be made from a null pointer.
    if (!header || TrimTrailingBlanks(header).empty()) {
        return KVX2260_ERROR_PARAMETER2;
    }
    return IsSafeText(header) ? VI_SUCCESS : KVX2260_ERROR_INVALID_CHARACTER;
}

// Other values are refused rather than read as true, so a flag of 2 is a parameter error.
bool IsDriverFlag(ViInt32 flag) {
    return flag == 0 || flag == 1;
}

// The register is read back only when the session has error checking on and the flag is 1. With
// either one off the command is just sent, and an instrument error stays unnoticed here.
ViStatus SendCommand(ViSession vi, std::string_view header, std::string_view argument,
                     ViInt32 flag) {
    return OnSession(vi, [&](ScpiExchange& exchange, const SessionState& state) {
        return exchange.Command(header, argument, state.errorCheck && flag == 1);
    });
}

// Parses a query's answer into *out with `parse`; an instrument error still delivers a value.
template <typename T, typename Parse>
ViStatus ValueQuery(ViSession vi, std::string_view header, T* out, Parse parse) {
    // Status and value travel separately: *out is written whenever an answer arrived and parsed,
    // even if the register reported an error. In the other cases *out keeps what the caller had in
    // it.
    return OnSession(vi, [&](ScpiExchange& exchange, const SessionState& state) {
        Answer answer;
        const ViStatus status = exchange.Query(header, state.errorCheck, answer);
        if (!answer.present) {
            return status;
        }
        const auto value = parse(answer.text);
        if (!value) {
            // An error already found explains the unreadable answer better than a parse failure
            // does. It also matters to OnSession, which takes KVX2260_ERROR_INV_RESPONSE as a sign
            // that the link is out of step.
            return status < 0 ? status : KVX2260_ERROR_INV_RESPONSE;
        }
        *out = static_cast<T>(*value);
        return status;
    });
}

// The limits of T bound the parse, so the later cast cannot change the value. For a ViInt16 an
// answer of "40000" lies above 32767 and is refused instead of wrapping to a negative number.
template <typename T>
ViStatus IntegerQuery(ViSession vi, ViString header, T* out) {
    if (const ViStatus status = CheckHeader(header); status < 0) {
        return status;
    }
    if (!out) {
        return KVX2260_ERROR_PARAMETER3;
    }
    return ValueQuery(vi, header, out, [](std::string_view text) {
        return ParseInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    });
}

// The limit is applied while the value is still a double. An answer of 1E39 is a good ViReal64 but
// exceeds FLT_MAX, about 3.4E38, so the ViReal32 query refuses it before the narrowing cast.
template <typename T>
ViStatus RealQuery(ViSession vi, ViString header, T* out, double limit) {
    if (const ViStatus status = CheckHeader(header); status < 0) {
        return status;
    }
    if (!out) {
        return KVX2260_ERROR_PARAMETER3;
    }
    return ValueQuery(vi, header, out, [limit](std::string_view text) {
        auto value = ParseReal(text);
        if (value && (*value > limit || *value < -limit)) {
            value.reset();
        }
        return value;
    });
}

} // namespace

extern "C" {

ViStatus kvx2260_cmd(ViSession vi, ViString header) {
    if (const ViStatus status = CheckHeader(header); status < 0) {
        return status;
    }
    // This entry has no flag parameter, so the session's setting alone decides whether the command
    // is checked.
    return SendCommand(vi, header, {}, 1);
}

ViStatus kvx2260_cmdInt(ViSession vi, ViString header, ViInt32 value, ViInt32 flag) {
    if (const ViStatus status = CheckHeader(header); status < 0) {
        return status;
    }
    if (!IsDriverFlag(flag)) {
        return KVX2260_ERROR_PARAMETER4;
    }
    return SendCommand(vi, header, FormatInteger(value), flag);
}

ViStatus kvx2260_cmdReal(ViSession vi, ViString header, ViReal64 value, ViInt32 flag) {
    if (const ViStatus status = CheckHeader(header); status < 0) {
        return status;
    }
    // Formatting doubles as the check of the value: infinities and NaN have no text and count as a
    // bad third parameter.
    const auto text = FormatReal(value);
    if (!text) {
        return KVX2260_ERROR_PARAMETER3;
    }
    if (!IsDriverFlag(flag)) {
        return KVX2260_ERROR_PARAMETER4;
    }
    return SendCommand(vi, header, *text, flag);
}

ViStatus kvx2260_cmdString(ViSession vi, ViString header, ViString argument, ViInt32 flag) {
    if (const ViStatus status = CheckHeader(header); status < 0) {
        return status;
    }
    if (!argument) {
        return KVX2260_ERROR_PARAMETER3;
    }
    // The result is a view into the caller's argument, not a copy, which works because the send is
    // over before this entry returns. An empty argument is accepted and sends the header alone.
    const auto text = MeasureSafeText(argument);
    if (!text) {
        return KVX2260_ERROR_INVALID_CHARACTER;
    }
    if (!IsDriverFlag(flag)) {
        return KVX2260_ERROR_PARAMETER4;
    }
    return SendCommand(vi, header, *text, flag);
}

ViStatus kvx2260_cmdInt16_Q(ViSession vi, ViString header, ViPInt16 value) {
    return IntegerQuery(vi, header, value);
}

ViStatus kvx2260_cmdInt32_Q(ViSession vi, ViString header, ViPInt32 value) {
    return IntegerQuery(vi, header, value);
}

ViStatus kvx2260_cmdReal64_Q(ViSession vi, ViString header, ViPReal64 value) {
    return RealQuery(vi, header, value, DBL_MAX);
}

ViStatus kvx2260_cmdReal32_Q(ViSession vi, ViString header, ViPReal32 value) {
    return RealQuery(vi, header, value, FLT_MAX);
}

ViStatus kvx2260_cmdString_Q(ViSession vi, ViString header, ViInt32 bufferSize, ViChar buffer[]) {
    if (const ViStatus status = CheckHeader(header); status < 0) {
        return status;
    }
    if (bufferSize < 1) {
        return KVX2260_ERROR_PARAMETER3;
    }
    if (!buffer) {
        return KVX2260_ERROR_PARAMETER4;
    }
    return OnSession(vi, [&](ScpiExchange& exchange, const SessionState& state) {
        Answer answer;
        const ViStatus status = exchange.Query(header, state.errorCheck, answer);
        if (!answer.present) {
            return status;
        }
        // CopyText stands first in the condition, so the buffer is filled even when the driver had
        // already cut the reply. With bufferSize 4 the answer "ABCDE" arrives as "ABC" and a NUL.
        const bool cut =
            CopyText(answer.text, buffer, static_cast<std::size_t>(bufferSize)) || answer.truncated;
        // The warning replaces plain success only; an instrument error is the more important news
        // and is kept.
        return (status == VI_SUCCESS && cut) ? KVX2260_WARN_TRUNCATED : status;
    });
}

// The pointer is tested here because it is the second parameter of this entry, while IntegerQuery
// would report it as the third.
ViStatus kvx2260_opc_Q(ViSession vi, ViPInt16 complete) {
    if (!complete) {
        return KVX2260_ERROR_PARAMETER2;
    }
    // A writable array, since ViString is a pointer to non-const characters.
    char header[] = "*OPC?";
    return IntegerQuery(vi, header, complete);
}

ViStatus kvx2260_readStatusByte_Q(ViSession vi, ViPInt16 statusByte) {
    if (!statusByte) {
        return KVX2260_ERROR_PARAMETER2;
    }
    // This goes straight to the transport: no message is built, and the session's error checking
    // plays no part.
    return OnSession(vi, [&](ScpiExchange& exchange, const SessionState&) {
        ViUInt16 stb = 0;
        const ViStatus status = exchange.ReadStatusByte(stb);
        if (status >= 0) {
            *statusByte = static_cast<ViInt16>(stb);
        }
        return status;
    });
}

} // extern "C"
