#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The text rules the three list files share: one line of fields separated by commas, numbers
// in the C locale whatever the user's locale.

// The longest field a reader takes in one piece; a longer one is split.
inline constexpr std::size_t kMaxListFieldLength = 24;

// x as FormatReal writes it ("%g" with at least six significant digits, more only when needed
// to read back the same double), with an exponent of at least three
// digits: 1.5, 2e-007, 1e+006, 1234567, 0.30000000000000004.
std::string FormatListValue(double x);

// The values joined by single commas, each as FormatListValue writes it; no line end.
std::string FormatListValues(std::span<const double> values);

// The fields of a list file's text, as its reader takes them: up to the next comma or the end,
// at most kMaxListFieldLength characters; the comma is consumed. The end counts only when a
// read meets it, so text ending in a comma gives one more, empty field and empty text gives
// one empty field. Line ends are ordinary characters. Nothing when the text holds more than
// maxFields fields.
std::optional<std::vector<std::string>> SplitListFields(std::string_view text,
                                                        std::size_t maxFields);

// A field's value as atof reads a decimal number (leading white space, sign, fraction, exponent
// of two or three digits alike); 0 when the field does not start with a decimal number, as for
// "inf", "nan" or the hexadecimal "0x10" (its "0" is read, as the prefix that is decimal).
double ReadListReal(std::string_view field);
// A field's value as atoi reads it, kept in 16 bits.
int16_t ReadListInteger(std::string_view field);

// The values of a segment or frequency list file; nothing when it holds more than maxValues.
std::optional<std::vector<double>> ParseListValues(std::string_view text, std::size_t maxValues);
