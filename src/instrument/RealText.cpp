/*
 * Turns doubles into text with std::to_chars, whose shortest form needs at most 24 characters, so
 * 32 always suffice.
 */
#include "instrument/RealText.h"

#include <array>
#include <charconv>

std::string FormatReal(double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string FormatRealPair(double first, double second) {
    return FormatReal(first) + ',' + FormatReal(second);
}
