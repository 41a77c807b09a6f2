#pragma once

#include "instrument/IoTrace.h"

#include <deque>
#include <string>

// The commands an I/O trace holds as a plain SCPI script, one command per line, in the order
// they went out, that k2260-sim --replay or any SCPI client can play back. The driver's
// chained error check (";*ESR?") is taken off; a message of several commands becomes one line
// each; queries become comments ("# SOUR:FUNC?") or are left out. Writes that failed, reads
// and device clears are not commands the instrument took, so they are left out.
std::string ScriptFromTrace(const std::deque<TraceEntry>& entries, bool queriesAsComments);
