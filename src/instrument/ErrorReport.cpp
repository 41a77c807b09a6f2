/*
 * Shows the user a failed instrument call, once TakeFailureReport agrees that the status is to be
 * reported. The poll timer is stopped before the message boxes and started again after them. A
 * queue status reads the instrument's errors and shows them box by box, a time-out has its own
 * text, and other statuses use the instrument's message.
 */
#include "instrument/ErrorReport.h"

namespace {

// The format with its "%s" replaced by text; the text never acts as a format itself.
std::string FormatQueuedError(const std::string& format, const char* text) {
    std::string message = format;
    if (const std::size_t at = message.find("%s"); at != std::string::npos) {
        // Only the first "%s" is filled in; a format without one is used as it stands.
        message.replace(at, 2, text);
    }
    if (message.size() > kMaxQueuedErrorMessageLength) {
        message.resize(kMaxQueuedErrorMessageLength);
    }
    return message;
}

void ShowQueuedErrors(CInstrument& instrument, gui::Services& services, const std::string& format) {
    // The bound ends the loop even if the instrument keeps answering with errors.
    for (int shown = 0; shown < kMaxQueuedErrorMessages; ++shown) {
        // A failing query leaves the code untouched: 0 then ends the loop.
        int32_t code = 0;
        const char* text = instrument.QueryError(code);
        if (code == 0 || text == nullptr) {
            return;
        }
        const std::string message = FormatQueuedError(format, text);
        services.Beep();
        services.MessageBox(message);
    }
}

} // namespace

void ReportInstrumentError(CInstrument& instrument, int32_t status, gui::Services& services,
                           const std::function<void()>& startPollTimer,
                           const ErrorReportTexts& texts) {
    if (!instrument.TakeFailureReport(status)) {
        return;
    }
    services.StopMainTimer(kPollTimerId);
    if (status == kInstrumentQueueErrorStatus) {
        ShowQueuedErrors(instrument, services, texts.queuedErrorFormat);
    } else if (status == kTimeOutStatus) {
        services.MessageBox(texts.timeOut);
    } else if (const char* text = instrument.GetErrorMessage(status);
               text != nullptr && *text != '\0') {
        services.MessageBox(text);
    }
    startPollTimer();
}
