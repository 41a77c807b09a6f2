#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How real and integer values are printed for and read from the operator: numbers with an SI
// prefix ("60 M", "250 m") and the range labels of the entry dialogs. Every function here works
// in the C locale whatever locale the process runs in, so a decimal point is always ".".

// x as printf's "%g" prints it (six significant digits, an exponent of at least two digits).
std::string FormatGeneral(double x);

// x as printf's "%f" prints it (fixed point, six decimals), as list texts send it.
std::string FormatFixed(double x);

// x with its SI prefix: "60 M", "250 m", "-400 " (a blank without prefix), "0.005 p"; "0.00"
// below 1e-15 in magnitude; at 1e15 and above x itself as "%g" prints it, without a suffix.
std::string FormatEngineering(double x);

// The number at the start of text (strtod rules: leading white space, sign, decimal point,
// exponent), scaled by the prefix letter that follows it after any blanks: E T G M k m u n p,
// case-sensitive ("K" is no prefix), any other character scales by 1. The result is limited to
// [minimum, maximum]. Text without a number, and NaN, give 0 without limiting; the caller's own
// range check then applies.
double ParseEngineering(std::string_view text, double minimum, double maximum);

// The leading decimal integer of text (atol rules: leading white space and one sign; no digits
// gives 0). A value beyond the 32-bit range is clamped to it instead of overflowing.
int32_t ParseLeadingInteger(std::string_view text);

// The decimal number at the start of text as strtod reads it in the C locale (leading white
// space, sign, decimal point, exponent), without any prefix scaling; 0 when text starts with
// no number or the number is not a number.
double ParseLeadingReal(std::string_view text);

// Whether text reads as a number the operator meant: blanks, an optional sign, digits with an
// optional decimal point and exponent, blanks, then optionally one prefix letter of
// ParseEngineering and a unit (Hz, V, s, dB, deg, ...), blanks. Anything else ("abc", "12x",
// "2,5k", "1..2", "0x10", "10 K", an empty text) is refused, so a typing slip is never sent as 0
// or as the digits before it.
bool ReadsAsEngineeringNumber(std::string_view text);
// The same for a whole number: blanks, an optional sign, digits, optionally a unit, blanks.
bool ReadsAsInteger(std::string_view text);

// "Range (%G to %G)" and "Range (%ld to %ld)" of the entry dialogs.
std::string FormatRealRangeLabel(double minimum, double maximum);
std::string FormatIntegerRangeLabel(int32_t minimum, int32_t maximum);
