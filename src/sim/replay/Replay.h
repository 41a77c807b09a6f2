// k2260-sim --replay FILE: a SCPI script run against the simulated instrument itself, with no
// socket, so an exported script or a saved setup can be checked without a client.
#pragma once

#include "commands/Device.h"

#include <istream>
#include <ostream>

namespace k2260sim {

// What Replay answers when the script could not be read to its end.
inline constexpr int kReplayUnreadable = 2;

// Runs the script's lines in order (blank lines and lines starting with '#' are skipped),
// writes each query's answer as a line of out, and stops at the first line that leaves an
// error in the error queue, writing "line N: CODE,"TEXT" in: LINE". A line longer than
// maxLineLength is thrown away as the socket throws it away, and no more than that is ever
// held. Answers 0 when every line ran without error, 1 otherwise, and kReplayUnreadable when
// the script went bad before its end.
int Replay(Device& device, std::istream& script, std::ostream& out, size_t maxLineLength);

} // namespace k2260sim
