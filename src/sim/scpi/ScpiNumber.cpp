/*
 * Converts numbers to and from their text with to_chars and from_chars, which ignore the locale,
 * and adjusts the results where the SCPI forms differ.
 */
#include "scpi/ScpiNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace k2260sim {

namespace {

constexpr double kScpiInfinity = 9.9e37;

} // namespace

std::string FormatNr3(double value) {
    if (!std::isfinite(value)) {
        // The sign bit is read directly because a NaN has no order to compare by.
        value = std::signbit(value) ? -kScpiInfinity : kScpiInfinity;
    }
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 8);
    // For 50 the buffer holds "5.00000000e+01"; the code adds the leading '+', writes 'E', and
    // pads the exponent to "001".
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    std::string_view exponent = text.substr(e + 1);
    std::string out;
    out += mantissa.front() == '-' ? '-' : '+';
    out += mantissa.front() == '-' ? mantissa.substr(1) : mantissa;
    out += 'E';
    out += exponent.front();
    std::string_view digits = exponent.substr(1);
    out.append(digits.size() < 3 ? 3 - digits.size() : 0, '0');
    out += digits;
    return out;
}

std::string FormatNr1(long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, result.ptr);
    return value >= 0 ? "+" + out : out;
}

std::optional<double> ParseDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes no leading '+', so it is removed first. Without this test "+-5" would
        // then be read as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Requiring the end of the text refuses "5V", and the finite test refuses "inf" and "nan",
    // which from_chars accepts.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace k2260sim
