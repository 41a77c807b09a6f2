#pragma once

#include "builder/BuilderLimits.h"
#include "builder/Samples.h"

#include <optional>
#include <string>
#include <string_view>

// CSV and text files of samples: one column of values, or two columns of time and value.
// Fields are separated by a comma, a semicolon, a tab or blanks; the separator is the first of
// tab, semicolon, blank and comma that splits the first data line into numbers. Numbers are
// read in the C locale; when the separator is not a comma a decimal comma is taken as well.
// The first line is a header when it holds no numbers; blank lines are skipped.
namespace builder {

Outcome<Samples> ReadDelimitedText(std::string_view text,
                                   std::size_t maxSamples = kMaxSourceSamples);

// Reads the file (at most maxBytes) and then its text.
Outcome<Samples> ReadDelimitedFile(const std::string& path,
                                   std::size_t maxBytes = kMaxTextFileBytes,
                                   std::size_t maxSamples = kMaxSourceSamples);

// A whole field as a finite number in the C locale (blanks around it and a leading '+'
// allowed); with decimalComma a single comma stands for the point. Nothing otherwise.
std::optional<double> ParseDecimal(std::string_view field, bool decimalComma);

} // namespace builder
