#include "lists/ListFileText.h"

#include "controls/EngineeringNumber.h"
#include "platform/numbers/RealText.h"

#include <charconv>
#include <cstdint>

namespace {

constexpr std::size_t kExponentDigits = 3;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The first position at or after i that holds no digit.
std::size_t PastDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

std::size_t PastSign(std::string_view text, std::size_t i) {
    return i < text.size() && (text[i] == '+' || text[i] == '-') ? i + 1 : i;
}

// The length of the decimal number at the start of text: optional sign, digits with at most
// one decimal point and at least one digit, then an exponent only when digits follow its letter.
std::size_t DecimalPrefixLength(std::string_view text) {
    const std::size_t start = PastSign(text, 0);
    std::size_t end = PastDigits(text, start);
    std::size_t digits = end - start;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = PastDigits(text, end + 1);
        digits += fraction - (end + 1);
        end = fraction;
    }
    if (digits == 0) {
        return 0;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        const std::size_t exponent = PastSign(text, end + 1);
        const std::size_t past = PastDigits(text, exponent);
        if (past > exponent) {
            end = past;
        }
    }
    return end;
}

} // namespace

std::string FormatListValue(double x) {
    std::string text = FormatReal(x);
    const std::size_t e = text.find('e');
    if (e == std::string::npos || e + 2 > text.size()) {
        return text;
    }
    // After the letter comes the sign, then the digits.
    const std::size_t digits = text.size() - (e + 2);
    if (digits < kExponentDigits) {
        text.insert(e + 2, kExponentDigits - digits, '0');
    }
    return text;
}

std::string FormatListValues(std::span<const double> values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += FormatListValue(values[i]);
    }
    return text;
}

std::optional<std::vector<std::string>> SplitListFields(std::string_view text,
                                                        std::size_t maxFields) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        // Tested before a field is taken: with a limit of 2, "1,2" passes, while "1,2," asks for a
        // third, empty field and is refused.
        if (fields.size() == maxFields) {
            return std::nullopt;
        }
        const std::size_t start = at;
        while (at < text.size() && text[at] != ',' && at - start < kMaxListFieldLength) {
            ++at;
        }
        fields.emplace_back(text.substr(start, at - start));
        if (at == text.size()) {
            return fields;
        }
        // A field cut at the length limit has no comma to skip: 30 digits give fields of 24 and 6.
        // If a comma follows exactly 24 characters it is consumed, so no empty field arises.
        if (text[at] == ',') {
            ++at;
        }
    }
}

double ReadListReal(std::string_view field) {
    std::size_t start = 0;
    while (start < field.size() && IsSpace(field[start])) {
        ++start;
    }
    const std::string_view rest = field.substr(start);
    // Only the decimal prefix reaches the C library, so neither "inf" nor "0x10" is a number.
    return ParseLeadingReal(rest.substr(0, DecimalPrefixLength(rest)));
}

// The detour through the unsigned type keeps the low 16 bits: 65540 reads as 4.
int16_t ReadListInteger(std::string_view field) {
    // atoi's value kept in 16 bits, as a cast to a 16-bit integer keeps it.
    return static_cast<int16_t>(static_cast<uint16_t>(ParseLeadingInteger(field)));
}

std::optional<std::vector<double>> ParseListValues(std::string_view text, std::size_t maxValues) {
    const auto fields = SplitListFields(text, maxValues);
    if (!fields) {
        return std::nullopt;
    }
    std::vector<double> values;
    values.reserve(fields->size());
    for (const std::string& field : *fields) {
        values.push_back(ReadListReal(field));
    }
    return values;
}
