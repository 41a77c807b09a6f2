// Numbers on the wire, independent of the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace k2260sim {

// IEEE 488.2 NR3 as this instrument writes it: sign, one digit, '.', eight digits, 'E', sign,
// three digits ("+5.00000000E+001"). Infinite or NaN values are written as 9.9E37 with their
// sign, the SCPI stand-in for infinity.
std::string FormatNr3(double value);

// IEEE 488.2 NR1 with an explicit sign ("+0", "-113").
std::string FormatNr1(long long value);

// A decimal number as SCPI's NRf allows it (sign, digits, point, exponent) covering the whole
// text; nothing when the text is not such a number or its value is not finite.
std::optional<double> ParseDecimal(std::string_view text);

} // namespace k2260sim
