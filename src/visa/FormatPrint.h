// viPrintf's formatting: a format and its arguments to the bytes of one message.
//
// Conversions: %d %i %u %o %x %X %c %s %e %E %f %g %G and %%, with flags, width and precision
// (numbers always in the C locale); "h" makes an integer ViInt16, "l" ViInt32 (as VISA counts
// it on every platform), "ll" ViInt64. The "," modifier writes a comma-separated list: %,5d
// takes a pointer to 5 ints (ViInt16 with h, ViInt64 with ll), %,5f a pointer to 5 ViReal64
// (ViReal32 with h); the count may be "*" or "#", taken from an int argument before the
// pointer. Anything else is VI_ERROR_INV_FMT (malformed) or VI_ERROR_NSUP_FMT.
#pragma once

#include "visatype.h"

#include <cstdarg>
#include <string>

namespace k2260::visa {

// The most elements one "," conversion may write.
inline constexpr int kMaxFormattedArray = 1 << 20;

// Takes the arguments it converts from `arguments`, so that a query's reading part can follow.
ViStatus FormatPrint(const char* format, va_list* arguments, std::string& out);

} // namespace k2260::visa
