// The length modifier and conversion letter that end a conversion of a VISA format string, read
// alike by formatted printing and scanning.
#pragma once

namespace k2260::visa {

// The argument's size as the length modifier names it: "h" short, "l" (or "L") ViInt32 or
// ViReal64 as VISA counts them, "ll" ViInt64.
enum class FormatSize { Default, Short, Long, LongLong };

// Reads the length modifier, if any, and the conversion letter after it; false at the end of the
// format, where a letter was due.
inline bool ReadSizeAndType(const char*& p, FormatSize& size, char& type) {
    if (*p == 'h') {
        size = FormatSize::Short;
        ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
        size = FormatSize::LongLong;
        p += 2;
    } else if (*p == 'l' || *p == 'L') {
        size = FormatSize::Long;
        ++p;
    }
    type = *p;
    if (type == '\0') {
        return false;
    }
    ++p;
    return true;
}

} // namespace k2260::visa
