/*
 * Turns a failure status into lines of text: the queued-error status drains the instrument's
 * queue, which may yield no line, and any other status yields exactly one.
 */
#include "instrument/InstrumentFailure.h"

#include "instrument/ErrorReport.h"
#include "instrument/Instrument.h"

#include <array>
#include <cstdio>

namespace failure {

std::vector<std::string> TakeQueuedErrors(CInstrument& instrument) {
    std::vector<std::string> errors;
    for (int taken = 0; taken < kMaxQueuedErrorMessages; ++taken) {
        // A failing query leaves the code untouched: 0 then ends the loop.
        int32_t code = 0;
        const char* text = instrument.QueryError(code);
        if (code == 0 || text == nullptr) {
            break;
        }
        // The text is copied before the next QueryError replaces it; code -113 with "Undefined
        // header" becomes "-113,Undefined header".
        errors.push_back(std::to_string(code) + "," + text);
    }
    return errors;
}

std::vector<std::string> Describe(CInstrument& instrument, int32_t status,
                                  const std::string& timeOutText) {
    if (status == kInstrumentQueueErrorStatus) {
        return TakeQueuedErrors(instrument);
    }
    if (status == kTimeOutStatus) {
        return {timeOutText};
    }
    if (const char* text = instrument.GetErrorMessage(status); text != nullptr && *text != '\0') {
        return {text};
    }
    // With no message the status itself is shown, cast to unsigned so that -1 reads "status
    // 0xFFFFFFFF".
    std::array<char, 32> hex{};
    std::snprintf(hex.data(), hex.size(), "status 0x%08X", static_cast<uint32_t>(status));
    return {hex.data()};
}

} // namespace failure
