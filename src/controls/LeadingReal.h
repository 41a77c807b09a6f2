#pragma once

#include <string_view>

// The decimal number at the start of text as strtod reads it in the C locale (leading white
// space, sign, decimal point, exponent), without any prefix scaling; 0 when text starts with
// no number or the number is not a number.
double ParseLeadingReal(std::string_view text);
