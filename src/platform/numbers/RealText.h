#pragma once

#include <string>

// Real numbers as the front panel and the driver write them: to the instrument, into the trace,
// into setup and list files. The layout is "%g"'s with at least its six significant digits, more
// only where six would not read back as the same double; the C locale whatever the user's
// locale. One formatter, so no two sides can print a value differently.
std::string FormatReal(double value);
// Two values joined by a comma, as the FSK frequencies are sent.
std::string FormatRealPair(double first, double second);
