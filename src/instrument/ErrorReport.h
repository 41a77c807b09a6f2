#pragma once

#include "Instrument.h"
#include "platform/gui/Services.h"
#include "visa/visa.h"

#include <cstdint>
#include <functional>

// Texts of the string table the report shows (entries 9 and 8), kept here so the resources and
// the report cannot drift apart.
inline constexpr const char* kInstrumentErrorFormat = "Instrument reports error: %s";
inline constexpr const char* kTimeOutMessage = "Time Out !";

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
inline constexpr int kMaxQueuedErrorMessageLength = 299;

// Shows an instrument failure: status is the instrument's GetLastStatus() after it raised.
// A queued-error status shows each queued error (with a beep) until the queue answers code 0 or
// no text; a time-out shows kTimeOutMessage; any other status shows the instrument's message for
// it, or nothing when it has none. The poll timer is stopped first and restarted at the end with
// startPollTimer.
void ReportInstrumentError(CInstrument& instrument, int32_t status, gui::Services& services,
                           const std::function<void()>& startPollTimer);
