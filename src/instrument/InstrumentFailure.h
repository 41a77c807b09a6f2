#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CInstrument;

// What an instrument failure says, as lines of text rather than message boxes: for the console
// and for a recalled setup that stops, which show it in place.
namespace failure {

// The errors the instrument queued, oldest first, each as "CODE,TEXT" (the queue is emptied,
// up to the number ReportInstrumentError would show).
std::vector<std::string> TakeQueuedErrors(CInstrument& instrument);

// The failure with this status: the queued errors for the queued-error status, timeOutText for
// a time-out, else the instrument's message for the status (or the status in hexadecimal).
std::vector<std::string> Describe(CInstrument& instrument, int32_t status,
                                  const std::string& timeOutText);

} // namespace failure
