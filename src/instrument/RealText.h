#pragma once

#include <string>

// Real numbers as the front panel writes them to the instrument, into its trace and into setup
// files: the fewest digits that read back as the same double, in the C locale whatever the
// user's locale. One formatter, so no two sides can print a value differently.
std::string FormatReal(double value);
// Two values joined by a comma, as the FSK frequencies are sent.
std::string FormatRealPair(double first, double second);
