#include "ErrorReport.h"

#include <cstdio>

namespace {

void ShowQueuedErrors(CInstrument& instrument, gui::Services& services) {
    for (int shown = 0; shown < kMaxQueuedErrorMessages; ++shown) {
        // A failing query leaves the code untouched: 0 then ends the loop.
        int32_t code = 0;
        const char* text = instrument.QueryError(code);
        if (code == 0 || text == nullptr) {
            return;
        }
        char message[kMaxQueuedErrorMessageLength + 1];
        std::snprintf(message, sizeof message, kInstrumentErrorFormat, text);
        services.Beep();
        services.MessageBox(message);
    }
}

} // namespace

void ReportInstrumentError(CInstrument& instrument, int32_t status, gui::Services& services,
                           const std::function<void()>& startPollTimer) {
    services.StopMainTimer(kPollTimerId);
    if (status == kInstrumentQueueErrorStatus) {
        ShowQueuedErrors(instrument, services);
    } else if (status == kTimeOutStatus) {
        services.MessageBox(kTimeOutMessage);
    } else if (const char* text = instrument.GetErrorMessage(status);
               text != nullptr && *text != '\0') {
        services.MessageBox(text);
    }
    startPollTimer();
}
