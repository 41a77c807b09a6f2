#pragma once

#include "instrument/Instrument.h"
#include "platform/gui/Services.h"
#include "visa/visa.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The driver's status for an error found in the instrument's error queue while error-query
// detection is on, and VISA's time-out status.
inline constexpr int32_t kInstrumentQueueErrorStatus = static_cast<int32_t>(0xBFFC0D07);
inline constexpr int32_t kTimeOutStatus = static_cast<int32_t>(VI_ERROR_TMO);

// The main window's poll timer, stopped while the report's message boxes are open.
inline constexpr int kPollTimerId = 1;
// One message per queued error, at most this many: a module whose queue never empties must not
// hold the operator in message boxes for ever. An IEEE 488.2 error queue holds 20 to 30 entries.
inline constexpr int kMaxQueuedErrorMessages = 30;
// The longest queued-error message, in characters.
inline constexpr std::size_t kMaxQueuedErrorMessageLength = 299;

// The texts the report shows: string table entries 9 and 8, which the application loads from
// its resources. The defaults are the same texts.
struct ErrorReportTexts {
    // The first "%s" stands for the instrument's text of a queued error.
    std::string queuedErrorFormat = "Instrument reports error: %s";
    std::string timeOut = "Time Out !";
};

// Shows an instrument failure: status is the instrument's GetLastStatus() after it raised.
// A queued-error status shows each queued error (with a beep) until the queue answers code 0 or
// no text; a time-out shows texts.timeOut; any other status shows the instrument's message for
// it, or nothing when it has none. A failure the instrument says is no news (the link was down
// already and this was reported) shows nothing. The poll timer is stopped first and restarted at
// the end with startPollTimer.
void ReportInstrumentError(CInstrument& instrument, int32_t status, gui::Services& services,
                           const std::function<void()>& startPollTimer,
                           const ErrorReportTexts& texts = {});
