// Session entries: opening and closing, settings, reset, self test, error queue, revisions
// and status texts.
#include "BusTrace.h"
#include "DriverStatus.h"
#include "EntrySupport.h"
#include "ReplyParsing.h"
#include "VisaStatusTexts.h"
#include "kvx2260.h"

#include <climits>
#include <cstdio>
#include <string_view>

using namespace k2260::driver;

namespace {

// Ends before the model's suffix letter, so a K2260A matches too.
constexpr std::string_view kIdentityPrefix = "CORVENA-SYSTEMS,K2260";
// In milliseconds, the unit of VI_ATTR_TMO_VALUE: 10 seconds.
constexpr ViUInt32 kDefaultTimeout = 10000;

// Unchecked query: these answer the instrument's own state and must not disturb it further.
ViStatus Ask(ScpiExchange& exchange, const char* message, Answer& answer) {
    const ViStatus status = exchange.Query(message, false, answer);
    // VISA errors are negative. Positive completion codes and warnings become VI_SUCCESS, so
    // callers only need to test for less than zero.
    return status < 0 ? status : VI_SUCCESS;
}

ViStatus Reset(ScpiExchange& exchange) {
    // *CLS empties the error queue that *RST leaves; *OPC? waits until the reset is done.
    Answer answer;
    if (const ViStatus status = Ask(exchange, "*RST;*CLS;*OPC?", answer); status < 0) {
        return status;
    }
    // The range 1 to 1 accepts nothing but a one, in any numeric form such as "1" or "+1".
    return ParseInteger(answer.text, 1, 1) ? VI_SUCCESS : KVX2260_ERROR_INV_RESPONSE;
}

ViStatus CheckIdentity(ScpiExchange& exchange) {
    Answer answer;
    if (const ViStatus status = Ask(exchange, "*IDN?", answer); status < 0) {
        return status;
    }
    // Only the prefix length is compared, so the fields after it do not matter. An answer shorter
    // than the prefix simply compares unequal.
    return answer.text.compare(0, kIdentityPrefix.size(), kIdentityPrefix) == 0
               ? VI_SUCCESS
               : KVX2260_ERROR_FAIL_ID_QUERY;
}

// Reading the event status register clears it, so a bit an earlier program left there is never
// blamed on the first checked operation. The error queue stays as it is, for the user to read.
ViStatus ClearEventStatus(ScpiExchange& exchange) {
    Answer answer;
    if (const ViStatus status = Ask(exchange, "*ESR?", answer); status < 0) {
        return status;
    }
    // The register has eight bits, hence 255. Its value is dropped; the parse only proves that the
    // reply was a register value.
    return ParseInteger(answer.text, 0, 255) ? VI_SUCCESS : KVX2260_ERROR_INV_RESPONSE;
}

ViStatus Configure(const VisaEntries& visa, ViSession session) {
    // Reads end at a line feed, matching the one BuildMessage puts after every message, and writes
    // assert END with their last byte.
    const struct {
        ViAttr attribute;
        ViAttrState value;
    } settings[] = {
        {VI_ATTR_TERMCHAR, '\n'},
        {VI_ATTR_TERMCHAR_EN, VI_TRUE},
        {VI_ATTR_SEND_END_EN, VI_TRUE},
        {VI_ATTR_TMO_VALUE, kDefaultTimeout},
    };
    // Stops at the first attribute that is refused; Open then closes everything.
    for (const auto& setting : settings) {
        if (const ViStatus status = visa.setAttribute(session, setting.attribute, setting.value);
            status < 0) {
            return status;
        }
    }
    return VI_SUCCESS;
}

ViStatus Open(ViRsrc rsrc, bool idQuery, bool reset, ViSession& session) {
    const VisaEntries* visa = Visa();
    if (!visa) {
        return KVX2260_ERROR_NO_VISA;
    }
    ViSession rm = VI_NULL;
    // Nothing has been opened when this fails, so there is nothing to close.
    if (const ViStatus status = visa->openDefaultRM(&rm); status < 0) {
        return status;
    }
    // Closing the resource manager closes the session opened through it, too.
    ViStatus status = visa->open(rm, rsrc, VI_NULL, VI_NULL, &session);
    if (status >= 0) {
        status = Configure(*visa, session);
    }
    // Covers a failed open and a failed Configure alike: closing rm also ends a session that was
    // opened but could not be set up.
    if (status < 0) {
        visa->close(rm);
        return status;
    }
    // From here on a failing status must also take the entry out again, or the registry would go
    // on naming a closed session.
    SessionRegistry::Instance().Add(session, rm);
    // A new session starts in step, as no earlier question can have a late answer.
    VisaTransport transport(*visa, session, true);
    ScpiExchange exchange(transport);
    // The identity comes before the reset, so an instrument that fails the check is not reset.
    status = idQuery ? CheckIdentity(exchange) : VI_SUCCESS;
    if (status >= 0 && reset) {
        status = Reset(exchange);
    }
    if (status >= 0) {
        // Runs last and whether or not a reset was asked for, so the first checked operation
        // starts with a cleared register.
        status = ClearEventStatus(exchange);
    }
    if (status < 0) {
        SessionRegistry::Instance().Remove(session);
        visa->close(rm);
    }
    return status;
}

} // namespace

extern "C" {

ViStatus kvx2260_init(ViRsrc rsrc, ViBoolean idQuery, ViBoolean reset, ViPSession vi) {
    // Checked first, though it is the last parameter, because the handle is set to VI_NULL before
    // the others are looked at. Every later failure therefore leaves the caller with VI_NULL.
    if (!vi) {
        return KVX2260_ERROR_PARAMETER4;
    }
    *vi = VI_NULL;
    if (!rsrc) {
        return KVX2260_ERROR_PARAMETER1;
    }
    // ViBoolean is an integer type, so values such as 2 can arrive; only VI_FALSE and VI_TRUE are
    // accepted.
    if (idQuery > VI_TRUE) {
        return KVX2260_ERROR_PARAMETER2;
    }
    if (reset > VI_TRUE) {
        return KVX2260_ERROR_PARAMETER3;
    }
    return Guarded([&] {
        // Open may fill this in and still fail, for instance on the identity check. The handle is
        // passed on only after success.
        ViSession session = VI_NULL;
        const ViStatus status = Open(rsrc, idQuery == VI_TRUE, reset == VI_TRUE, session);
        if (status >= 0) {
            *vi = session;
        }
        return status;
    });
}

ViStatus kvx2260_close(ViSession vi) {
    return Guarded([&]() -> ViStatus {
        // The entry goes first, so the handle is gone for the driver even if VISA fails to close
        // it. A second close finds no entry and gets VI_ERROR_INV_OBJECT.
        const auto state = SessionRegistry::Instance().Remove(vi);
        if (!state) {
            return VI_ERROR_INV_OBJECT;
        }
        // A session in the registry was opened through a bound VISA.
        const VisaEntries& visa = *Visa();
        // The session is closed before its resource manager, which would otherwise close it and
        // leave vi invalid for this call. Both closes are tried, and the session's error takes
        // precedence.
        const ViStatus status = visa.close(vi);
        const ViStatus rmStatus = visa.close(state->resourceManager);
        return status < 0 ? status : rmStatus;
    });
}

ViStatus kvx2260_reset(ViSession vi) {
    return OnSession(vi,
                     [](ScpiExchange& exchange, const SessionState&) { return Reset(exchange); });
}

ViStatus kvx2260_timeOut(ViSession vi, ViInt32 milliseconds) {
    // This also refuses -1, the bit pattern of VI_TMO_INFINITE. Zero is allowed.
    if (milliseconds < 0) {
        return KVX2260_ERROR_PARAMETER2;
    }
    // Nothing is sent to the instrument; OnSession serves here to reject handles the driver did
    // not open.
    return OnSession(vi, [&](ScpiExchange&, const SessionState&) {
        return Visa()->setAttribute(vi, VI_ATTR_TMO_VALUE, static_cast<ViAttrState>(milliseconds));
    });
}

ViStatus kvx2260_errorQueryDetect(ViSession vi, ViBoolean on) {
    if (on > VI_TRUE) {
        return KVX2260_ERROR_PARAMETER2;
    }
    // Only the registry entry changes, so no transport is needed. SetErrorCheck returning false
    // means the session is unknown.
    return Guarded([&]() -> ViStatus {
        return SessionRegistry::Instance().SetErrorCheck(vi, on == VI_TRUE) ? VI_SUCCESS
                                                                            : VI_ERROR_INV_OBJECT;
    });
}

ViStatus kvx2260_self_test(ViSession vi, ViPInt16 result, ViChar message[]) {
    if (!result) {
        return KVX2260_ERROR_PARAMETER2;
    }
    if (!message) {
        return KVX2260_ERROR_PARAMETER3;
    }
    return OnSession(vi, [&](ScpiExchange& exchange, const SessionState&) {
        Answer answer;
        if (const ViStatus status = Ask(exchange, "*TST?", answer); status < 0) {
            return status;
        }
        // The limits make the cast to ViInt16 exact: an answer of 40000 is refused instead of
        // wrapping. OnSession then marks the link out of step.
        const auto code = ParseInteger(answer.text, SHRT_MIN, SHRT_MAX);
        if (!code) {
            return KVX2260_ERROR_INV_RESPONSE;
        }
        *result = static_cast<ViInt16>(*code);
        // A failed self test is still a successful call: the verdict is in result and message,
        // while the returned status only tells whether the test could be asked for and its answer
        // read.
        if (*code == 0) {
            std::snprintf(message, KVX2260_TEXT_SIZE, "Self Test Passed");
        } else {
            std::snprintf(message, KVX2260_TEXT_SIZE, "Self Test Failed (code %d)",
                          static_cast<int>(*code));
        }
        // The returns of a lambda without a declared return type must all have the same type,
        // hence the cast.
        return static_cast<ViStatus>(VI_SUCCESS);
    });
}

ViStatus kvx2260_error_query(ViSession vi, ViPInt32 code, ViChar message[]) {
    if (!code) {
        return KVX2260_ERROR_PARAMETER2;
    }
    if (!message) {
        return KVX2260_ERROR_PARAMETER3;
    }
    return OnSession(vi, [&](ScpiExchange& exchange, const SessionState&) {
        Answer answer;
        // Reading removes the oldest entry from the instrument's queue, so callers repeat the call
        // until code is 0 to empty it.
        if (const ViStatus status = Ask(exchange, "SYST:ERR?", answer); status < 0) {
            return status;
        }
        const auto entry = ParseErrorEntry(answer.text);
        if (!entry) {
            return KVX2260_ERROR_INV_RESPONSE;
        }
        *code = static_cast<ViInt32>(entry->code);
        // A text too long for the buffer is cut without a warning, as CopyText's result is not
        // used.
        CopyText(entry->text, message, KVX2260_TEXT_SIZE);
        return static_cast<ViStatus>(VI_SUCCESS);
    });
}

ViStatus kvx2260_error_message(ViSession vi, ViStatus status, ViChar message[]) {
    if (!message) {
        return KVX2260_ERROR_PARAMETER3;
    }
    // The sources are tried in order: the driver's own texts, the fixed VISA texts, then the
    // loaded library. VI_SUCCESS here means that a text was found, even when status itself is an
    // error.
    if (const char* text = DriverStatusText(status)) {
        CopyText(text, message, KVX2260_TEXT_SIZE);
        return VI_SUCCESS;
    }
    // The statuses VISA names read the same whichever VISA library is loaded; others are the
    // loaded library's own (the session may be VI_NULL here).
    if (const char* text = k2260::visa::FindVisaStatusText(status)) {
        CopyText(text, message, KVX2260_TEXT_SIZE);
        return VI_SUCCESS;
    }
    // viStatusDesc is given no buffer size, so it writes into a full-size VISA buffer, and
    // CopyText then cuts the text to the caller's size.
    ViChar text[VI_FIND_BUFLEN] = {};
    const VisaEntries* visa = Visa();
    // Compared with VI_SUCCESS, not just tested for errors: for a status it does not know, VISA
    // returns a positive warning, which must lead to the text below.
    if (visa && visa->statusDesc(vi, status, text) == VI_SUCCESS) {
        CopyText(text, message, KVX2260_TEXT_SIZE);
        return VI_SUCCESS;
    }
    // Message is filled even in this case. The unsigned cast prints a negative status as its bit
    // pattern, so -1 reads 0xFFFFFFFF.
    std::snprintf(message, KVX2260_TEXT_SIZE, "Unknown status 0x%08X",
                  static_cast<unsigned>(status));
    return VI_WARN_UNKNOWN_STATUS;
}

ViStatus kvx2260_revision_query(ViSession vi, ViChar driverRevision[], ViChar firmwareRevision[]) {
    if (!driverRevision) {
        return KVX2260_ERROR_PARAMETER2;
    }
    if (!firmwareRevision) {
        return KVX2260_ERROR_PARAMETER3;
    }
    // Both buffers are set before the session is looked up, so a bad handle or failed query still
    // delivers the driver revision, with an empty firmware text.
    CopyText(KVX2260_DRIVER_REVISION, driverRevision, KVX2260_TEXT_SIZE);
    firmwareRevision[0] = '\0';
    return OnSession(vi, [&](ScpiExchange& exchange, const SessionState&) {
        Answer answer;
        if (const ViStatus status = Ask(exchange, "*IDN?", answer); status < 0) {
            return status;
        }
        const auto firmware = FirmwareRevision(answer.text);
        if (!firmware) {
            return KVX2260_ERROR_INV_RESPONSE;
        }
        // The field is a view, so it is copied out while answer still exists.
        CopyText(*firmware, firmwareRevision, KVX2260_TEXT_SIZE);
        return static_cast<ViStatus>(VI_SUCCESS);
    });
}

ViStatus kvx2260_set_trace_callback(kvx2260_trace_callback callback, void* context) {
    // Takes no session: the callback serves the whole process and can be set before kvx2260_init,
    // to see the opening exchange too.
    return Guarded([&]() -> ViStatus {
        SetTraceCallback(callback, context);
        return VI_SUCCESS;
    });
}

} // extern "C"
