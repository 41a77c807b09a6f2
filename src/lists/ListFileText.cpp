/*
 * Turns lists of numbers into comma-separated text and back. Writing formats each value and widens
 * short exponents; reading first splits the text into fields and then converts them one by one.
 * The splitter enforces the limit on the number of fields, so the parser has no check of its own
 * and passes the refusal on.
 */
#include "lists/ListFileText.h"

#include "controls/EngineeringNumber.h"

#include <cstdint>

namespace {

constexpr std::size_t kExponentDigits = 3;

} // namespace

std::string FormatListValue(double x) {
    std::string text = FormatGeneral(x);
    const std::size_t e = text.find('e');
    // Without an exponent, as in "1.5", there is nothing to widen.
    if (e == std::string::npos || e + 2 > text.size()) {
        return text;
    }
    // After the letter comes the sign, then the digits.
    const std::size_t digits = text.size() - (e + 2);
    // "2e-07" has two digits after the sign, so one zero goes in at index 3 and gives "2e-007".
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
    return ParseLeadingReal(field);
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
