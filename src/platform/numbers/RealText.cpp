#include "platform/numbers/RealText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// "%g"'s own precision: a value that six digits hold exactly is written as "%g" writes it.
constexpr int kLeastDigits = 6;

// The significant digits of the shortest text that reads back as x.
int ShortestDigits(double x) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::scientific);
    int digits = 0;
    for (const char* c = buffer.data(); c != result.ptr && *c != 'e'; ++c) {
        digits += *c >= '0' && *c <= '9' ? 1 : 0;
    }
    return digits;
}

} // namespace

// std::to_chars follows printf's "%g" rules but never consults the locale.
std::string FormatReal(double value) {
    std::array<char, 40> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general,
                      std::max(kLeastDigits, ShortestDigits(value)));
    return std::string(text.data(), result.ptr);
}

std::string FormatRealPair(double first, double second) {
    return FormatReal(first) + ',' + FormatReal(second);
}
