// viScanf's conversions over the bytes of one message, never writing past a caller's buffer.
//
// %d %i %u %o %x (int; ViInt16 with h, ViInt32 with l, ViInt64 with ll), %f %e %g (ViReal32;
// ViReal64 with l or L), %c, %s (one word), %t (the rest of the message, its terminator
// included) and %T (up to and with the next line feed). A string needs its buffer's bound:
// a width (%255t: at most 255 characters and the NUL) or "#" (%#t: a ViInt32* before the
// buffer holding its size in bytes, on return the characters stored). The "," modifier reads
// a comma-separated list of numbers into an array: %,10lf for 10 ViReal64, %,#lf with a
// ViInt32* (capacity in, count out) before the array. What does not fit is read and dropped,
// so the next message starts in step. "*" suppresses the assignment. A reply that does not
// match the format is VI_ERROR_INV_FMT; an unbounded string conversion VI_ERROR_NSUP_FMT.
#pragma once

#include "visatype.h"

#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>

namespace k2260::visa {

// Unread bytes of the message being scanned, kept by the session between calls.
struct ScanBuffer {
    std::string bytes;
    std::size_t position = 0;
    bool ended = true; // the bytes hold the end of their message: read no further

    void Clear() {
        bytes.clear();
        position = 0;
        ended = true;
    }
};

// Fetches the next part of the message; `ended` when it holds the message's end.
using ScanFill = std::function<ViStatus(std::string& chunk, bool& ended)>;

// The longest number a conversion reads; a longer one does not match.
inline constexpr std::size_t kMaxNumberText = 256;

// `buffer` starts a new message when it is empty and ended. On return, what is left of an
// ended message is dropped.
ViStatus FormatScan(const char* format, va_list* arguments, ScanBuffer& buffer,
                    const ScanFill& fill);

} // namespace k2260::visa
