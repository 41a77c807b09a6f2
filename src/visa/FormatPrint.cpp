/*
 * Turns a printf-like format and its arguments into text by rebuilding each conversion for
 * snprintf. FormatPrint copies literal characters, Parse reads one conversion into a Conversion,
 * and AppendArray, AppendOne or Append formats the value. Arguments are taken in the order the
 * format names them, with count, width and precision before the value, so the steps in Parse must
 * keep their order. The first error ends the call, and the text formatted before it stays in the
 * output.
 */
#include "FormatPrint.h"

#include "CLocale.h"
#include "FormatLength.h"
#include "visa.h"

#include <cstdio>
#include <cstring>

namespace k2260::visa {
namespace {

using Size = FormatSize;

// A width or precision of -1 means the format gave none and PrintfConversion leaves it out; 0 is a
// real value.
struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    bool array = false;
    int count = 0;
    Size size = Size::Default;
    char type = 0;
};

bool IsFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

// Digits or "*" (an int argument); -1 when absent. False for a number too large or negative.
bool ReadNumber(const char*& p, va_list& arguments, int& out) {
    if (*p == '*') {
        ++p;
        out = va_arg(arguments, int);
        return out >= 0;
    }
    if (*p < '0' || *p > '9') {
        out = -1;
        return true;
    }
    long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Checked after each digit, so value is at most 1048576 before the next one is added and
        // cannot overflow.
        if (value > kMaxFormattedArray) {
            return false;
        }
    }
    out = static_cast<int>(value);
    return true;
}

ViStatus Parse(const char*& p, va_list& arguments, Conversion& c) {
    // Leading zeros are flags, not part of the width: %05d gives the flag "0" and width 5.
    while (IsFlag(*p)) {
        c.flags += *p++;
    }
    if (*p == ',') {
        ++p;
        c.array = true;
        if (*p == '#') {
            ++p;
            c.count = va_arg(arguments, int);
        } else if (!ReadNumber(p, arguments, c.count) || c.count < 0) {
            return VI_ERROR_INV_FMT;
        }
        // A count from an argument has not passed the digit limit in ReadNumber, so the upper
        // bound is checked here for every form.
        if (c.count < 0 || c.count > kMaxFormattedArray) {
            return VI_ERROR_INV_FMT;
        }
    }
    if (!ReadNumber(p, arguments, c.width)) {
        return VI_ERROR_INV_FMT;
    }
    if (*p == '.') {
        ++p;
        if (!ReadNumber(p, arguments, c.precision)) {
            return VI_ERROR_INV_FMT;
        }
        // A dot without digits means precision 0, as in C: %.f prints 3.7 as 4.
        if (c.precision < 0) {
            c.precision = 0;
        }
    }
    if (!ReadSizeAndType(p, c.size, c.type)) {
        return VI_ERROR_INV_FMT;
    }
    // The type is not 0 here, because ReadSizeAndType refuses that; strchr would find a 0 at the
    // end of its string.
    if (std::strchr("diuoxXcseEfgG", c.type) == nullptr) {
        return VI_ERROR_NSUP_FMT;
    }
    if (c.array && std::strchr("diuoxXeEfgG", c.type) == nullptr) {
        return VI_ERROR_NSUP_FMT;
    }
    return VI_SUCCESS;
}

// The printf conversion of one value, with the length the C library needs.
std::string PrintfConversion(const Conversion& c, const char* length) {
    // Numbers that came from "*" are written out as digits, so snprintf needs just the value: %*d
    // with 6 becomes %6lld.
    std::string conversion = "%" + c.flags;
    if (c.width >= 0) {
        conversion += std::to_string(c.width);
    }
    if (c.precision >= 0) {
        conversion += "." + std::to_string(c.precision);
    }
    return conversion + length + c.type;
}

template <typename T>
void Append(std::string& out, const std::string& conversion, T value) {
    char buffer[512];
    const int size = std::snprintf(buffer, sizeof buffer, conversion.c_str(), value);
    if (size < 0) {
        return;
    }
    // snprintf returns the full length without the NUL, so 512 or more means the text was cut; it
    // is then formatted again into a string of the right size.
    if (static_cast<std::size_t>(size) < sizeof buffer) {
        out.append(buffer, static_cast<std::size_t>(size));
        return;
    }
    std::string large(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(large.data(), large.size(), conversion.c_str(), value);
    out.append(large.data(), static_cast<std::size_t>(size));
}

bool IsReal(char type) {
    return std::strchr("eEfgG", type) != nullptr;
}

bool IsSigned(char type) {
    return type == 'd' || type == 'i';
}

void AppendInteger(std::string& out, const Conversion& c, long long value) {
    // Both branches print 64 bits, so the caller must already have narrowed the value and extended
    // it by its sign or with zeros.
    if (IsSigned(c.type)) {
        Append(out, PrintfConversion(c, "ll"), value);
    } else {
        Append(out, PrintfConversion(c, "ll"), static_cast<unsigned long long>(value));
    }
}

void AppendOne(std::string& out, const Conversion& c, va_list& arguments) {
    if (IsReal(c.type)) {
        Append(out, PrintfConversion(c, ""), va_arg(arguments, double));
    } else if (c.type == 'c') {
        Append(out, PrintfConversion(c, ""), va_arg(arguments, int));
    } else if (c.size == Size::LongLong) {
        AppendInteger(out, c, va_arg(arguments, long long));
    } else {
        const int value = va_arg(arguments, int);
        // A short arrives promoted to int and is cut back here: %hu with -1 prints 65535.
        if (c.size == Size::Short) {
            AppendInteger(out, c,
                          IsSigned(c.type) ? static_cast<short>(value)
                                           : static_cast<unsigned short>(value));
        } else {
            // Going through unsigned prevents sign extension to 64 bits: %x with -1 prints
            // ffffffff, not sixteen digits.
            AppendInteger(out, c,
                          IsSigned(c.type) ? static_cast<long long>(value)
                                           : static_cast<long long>(static_cast<unsigned>(value)));
        }
    }
}

void AppendArray(std::string& out, const Conversion& c, va_list& arguments) {
    // The pointer is taken even for a count of 0, which keeps later arguments in step; a null
    // pointer writes nothing.
    const void* data = va_arg(arguments, const void*);
    for (int i = 0; i < c.count && data; ++i) {
        if (i > 0) {
            out += ',';
        }
        if (IsReal(c.type)) {
            const double value = c.size == Size::Short ? static_cast<const ViReal32*>(data)[i]
                                                       : static_cast<const ViReal64*>(data)[i];
            Append(out, PrintfConversion(c, ""), value);
        } else if (c.size == Size::Short) {
            const ViInt16 value = static_cast<const ViInt16*>(data)[i];
            AppendInteger(out, c,
                          IsSigned(c.type) ? static_cast<long long>(value)
                                           : static_cast<long long>(static_cast<ViUInt16>(value)));
        } else if (c.size == Size::LongLong) {
            AppendInteger(out, c, static_cast<const ViInt64*>(data)[i]);
        } else {
            const ViInt32 value = static_cast<const ViInt32*>(data)[i];
            AppendInteger(out, c,
                          IsSigned(c.type) ? static_cast<long long>(value)
                                           : static_cast<long long>(static_cast<ViUInt32>(value)));
        }
    }
}

} // namespace

ViStatus FormatPrint(const char* format, va_list* argumentList, std::string& out) {
    out.clear();
    if (!format) {
        return VI_ERROR_INV_FMT;
    }
    va_list& arguments = *argumentList;
    const CLocaleScope cLocale;
    ViStatus status = VI_SUCCESS;
    for (const char* p = format; *p && status == VI_SUCCESS;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += *p++;
            continue;
        }
        Conversion c;
        status = Parse(p, arguments, c);
        if (status != VI_SUCCESS) {
            break;
        }
        if (c.array) {
            AppendArray(out, c, arguments);
        } else if (c.type == 's') {
            const char* text = va_arg(arguments, const char*);
            // A null string prints as empty text with the width still applied: %5s gives five
            // spaces.
            Append(out, PrintfConversion(c, ""), text ? text : "");
        } else {
            AppendOne(out, c, arguments);
        }
    }
    return status;
}

} // namespace k2260::visa
