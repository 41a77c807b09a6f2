#include "controls/EngineeringNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale.h>
#include <optional>
#include <stdlib.h>
#include <string>

namespace {

struct Prefix {
    char letter;
    double multiplier;
};

// "E" is read but never written: it is the exponent letter, so "2E" means 2e15 only when no
// exponent digits follow it.
constexpr Prefix kPrefixes[] = {{'E', 1e15}, {'T', 1e12}, {'G', 1e9},  {'M', 1e6},  {'k', 1e3},
                                {'m', 1e-3}, {'u', 1e-6}, {'n', 1e-9}, {'p', 1e-12}};

struct Suffix {
    int exponent;
    const char* text;
};

constexpr Suffix kSuffixes[] = {{12, " T"}, {9, " G"},  {6, " M"},  {3, " k"},  {0, " "},
                                {-3, " m"}, {-6, " u"}, {-9, " n"}, {-12, " p"}};

// Values in [1e-15, 1e-12) are shown in pico with a mantissa below 1.
constexpr int kSubPicoExponent = -15;
// From here on the value is printed plainly; scaling further cannot change the result.
constexpr int kPlainExponent = 15;

constexpr double kSmallestShown = 1e-15;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The "C" locale object is built into the C library and is never freed.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

double MultiplierOf(char letter) {
    for (const Prefix& prefix : kPrefixes) {
        if (prefix.letter == letter) {
            return prefix.multiplier;
        }
    }
    return 1;
}

double Limit(double value, double minimum, double maximum) {
    if (value >= maximum) {
        return maximum;
    }
    if (value <= minimum) {
        return minimum;
    }
    return value;
}

char UpperOf(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToUpper(std::string text) {
    for (char& c : text) {
        c = UpperOf(c);
    }
    return text;
}

} // namespace

std::string FormatGeneral(double x) {
    // to_chars with a precision behaves as printf "%.6g" in the C locale, i.e. as "%g".
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::general, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatFixed(double x) {
    // The largest double has 309 digits before the point.
    std::array<char, 320> buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatEngineering(double x) {
    const double sign = x < 0 ? -1 : 1;
    double a = std::fabs(x);
    if (a < kSmallestShown) {
        return "0.00";
    }
    int exponent = 0;
    while (a < 1) {
        a *= 1000;
        exponent -= 3;
    }
    // Bounded so that an infinity ends the loop.
    while (a >= 1000 && exponent < kPlainExponent) {
        a *= 0.001;
        exponent += 3;
    }
    if (exponent == kSubPicoExponent) {
        return FormatGeneral(sign * (a * 0.001)) + " p";
    }
    for (const Suffix& suffix : kSuffixes) {
        if (suffix.exponent == exponent) {
            return FormatGeneral(sign * a) + suffix.text;
        }
    }
    return FormatGeneral(x);
}

namespace {

// The number at the start of the text as strtod reads it in the C locale, and what follows it;
// nothing when the text starts with no number or with NaN. The text is a C string: nothing
// after a zero byte counts.
struct LeadingNumber {
    double value;
    std::string rest;
};

std::optional<LeadingNumber> ReadLeadingNumber(std::string_view text) {
    const std::string line(text.substr(0, text.find('\0')));
    char* end = nullptr;
    const double number = strtod_l(line.c_str(), &end, CLocale());
    if (end == line.c_str() || std::isnan(number)) {
        return std::nullopt;
    }
    return LeadingNumber{number, end};
}

} // namespace

double ParseEngineering(std::string_view text, double minimum, double maximum) {
    const auto number = ReadLeadingNumber(text);
    if (!number) {
        return 0;
    }
    const char* end = number->rest.c_str();
    while (IsBlank(*end)) {
        ++end;
    }
    const double multiplier = *end == '\0' ? 1 : MultiplierOf(*end);
    return Limit(number->value * multiplier, minimum, maximum);
}

double ParseLeadingReal(std::string_view text) {
    const auto number = ReadLeadingNumber(text);
    return number ? number->value : 0;
}

int32_t ParseLeadingInteger(std::string_view text) {
    constexpr int64_t kLargestMagnitude = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLargestMagnitude);
    }
    if (negative) {
        return static_cast<int32_t>(-magnitude);
    }
    return static_cast<int32_t>(std::min(magnitude, kLargestMagnitude - 1));
}

namespace {

// The units the panels' values carry; matched without regard to case, as an operator types them.
constexpr std::string_view kUnits[] = {"Hz", "V",   "Vpp", "Vrms", "dBm", "dB",
                                       "s",  "sec", "deg", "rad",  "%"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsPrefix(char c) {
    for (const Prefix& prefix : kPrefixes) {
        if (prefix.letter == c) {
            return true;
        }
    }
    return false;
}

bool IsUnit(std::string_view word) {
    for (std::string_view unit : kUnits) {
        if (word.size() == unit.size() &&
            std::equal(word.begin(), word.end(), unit.begin(),
                       [](char a, char b) { return UpperOf(a) == UpperOf(b); })) {
            return true;
        }
    }
    return false;
}

// Reads text from its front as the checks go; each step answers whether it took anything.
class TextReader {
public:
    explicit TextReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    char Next() const { return AtEnd() ? '\0' : text_[at_]; }
    void Skip() { ++at_; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(text_[at_])) {
            ++at_;
        }
    }
    bool SkipSign() {
        if (Next() == '+' || Next() == '-') {
            ++at_;
            return true;
        }
        return false;
    }
    bool SkipDigits() {
        const std::size_t start = at_;
        while (!AtEnd() && IsDigit(text_[at_])) {
            ++at_;
        }
        return at_ > start;
    }
    // An optional unit, then nothing but blanks.
    bool EndsWithUnitAtMost() {
        std::size_t end = text_.size();
        while (end > at_ && IsBlank(text_[end - 1])) {
            --end;
        }
        const std::string_view word = text_.substr(at_, end - at_);
        at_ = text_.size();
        return word.empty() || IsUnit(word);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Sign, digits with an optional decimal point, optional exponent: what strtod would read, in
// the only forms an operator means (no hexadecimal, no infinity, no NaN).
bool ReadDecimal(TextReader& reader) {
    reader.SkipSign();
    const bool whole = reader.SkipDigits();
    bool fraction = false;
    if (reader.Next() == '.') {
        reader.Skip();
        fraction = reader.SkipDigits();
    }
    if (!whole && !fraction) {
        return false;
    }
    if (reader.Next() == 'e' || reader.Next() == 'E') {
        // strtod takes the exponent only with its digits; "2E" leaves the E as the prefix.
        TextReader exponent = reader;
        exponent.Skip();
        exponent.SkipSign();
        if (exponent.SkipDigits()) {
            reader = exponent;
        }
    }
    return true;
}

} // namespace

bool ReadsAsEngineeringNumber(std::string_view text) {
    TextReader reader(text);
    reader.SkipBlanks();
    if (!ReadDecimal(reader)) {
        return false;
    }
    reader.SkipBlanks();
    if (IsPrefix(reader.Next())) {
        reader.Skip();
    }
    return reader.EndsWithUnitAtMost();
}

bool ReadsAsInteger(std::string_view text) {
    TextReader reader(text);
    reader.SkipBlanks();
    reader.SkipSign();
    if (!reader.SkipDigits()) {
        return false;
    }
    reader.SkipBlanks();
    return reader.EndsWithUnitAtMost();
}

std::string FormatRealRangeLabel(double minimum, double maximum) {
    return "Range (" + ToUpper(FormatGeneral(minimum)) + " to " + ToUpper(FormatGeneral(maximum)) +
           ")";
}

std::string FormatIntegerRangeLabel(int32_t minimum, int32_t maximum) {
    return "Range (" + std::to_string(minimum) + " to " + std::to_string(maximum) + ")";
}
