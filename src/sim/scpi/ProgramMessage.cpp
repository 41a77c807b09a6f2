/*
 * Turns one received line into program units by hand-written scanning. The line is split at
 * semicolons, each piece gets its header read first and its parameters after it, and each
 * parameter is parsed by the kind its first character shows. Helpers answer an error number and
 * fill the unit as they go, so a unit with an error may hold the nodes or parameters read before
 * it. An error ends the parsing of its own unit only; the units after it are still parsed.
 */
#include "scpi/ProgramMessage.h"

#include "scpi/Mnemonic.h"
#include "scpi/ScpiError.h"
#include "scpi/ScpiNumber.h"

#include <cctype>

namespace k2260sim {

namespace {

using namespace scpi_error;

bool IsWhite(char c) {
    return c == ' ' || c == '\t';
}
bool IsAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsWordChar(char c) {
    return IsAlpha(c) || IsDigit(c) || c == '_';
}
bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits at separators outside quoted strings; a quote left open runs to the end.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char separator) {
    // Splitting a;"b;c" at ';' gives two pieces, a and "b;c". Empty pieces are kept, and even an
    // empty text gives one, so callers decide what an empty piece means.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0; // a doubled quote closes and reopens, which changes nothing here
            }
        } else if (IsQuote(c)) {
            // The opening character is remembered, so the other kind of quote inside the string is
            // plain text and cannot close it.
            quote = c;
        } else if (c == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

bool HasInvalidCharacter(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab is the one control character let through. DEL and every byte above it are refused,
        // inside quoted strings too, because the whole unit is checked before it is parsed.
        if ((byte < 0x20 && c != '\t') || byte >= 0x7f) {
            return true;
        }
    }
    return false;
}

// The text must start with its quote. "a""b" gives a"b: the doubled quote adds one character and
// skips two. Once the string is closed, only white space may follow.
int ParseString(std::string_view text, Parameter& param) {
    const char quote = text.front();
    param.kind = ParameterKind::kString;
    size_t i = 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                param.text += quote;
                i += 2;
                continue;
            }
            return Trim(text.substr(i + 1)).empty() ? kNone : kSyntax;
        }
        param.text += text[i++];
    }
    // The text ended before a closing quote was found.
    return kStringData;
}

int ParseCharacter(std::string_view text, Parameter& param) {
    param.kind = ParameterKind::kCharacter;
    for (char c : text) {
        if (!IsWordChar(c)) {
            return kInvalidCharacterData;
        }
    }
    if (text.size() > kMaxMnemonicLength) {
        return kCharacterDataTooLong;
    }
    param.text = ToUpper(text);
    return kNone;
}

// "1.5e3 mV" is cut into the number "1.5e3" and the unit "MV". The scan finds where the number
// ends; the conversion is left to ParseDecimal.
int ParseNumeric(std::string_view text, Parameter& param) {
    param.kind = ParameterKind::kNumeric;
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point will do, so "5." and ".5" pass, while "+" or "." alone
    // stops here.
    if (digits == 0) {
        return kNumericData;
    }
    // An 'e' belongs to the number only when digits follow it, after an optional sign. Otherwise i
    // stays put and the letter starts the unit: "5EV" is 5 with the unit "EV".
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    const std::string_view number = text.substr(0, i);
    const std::string_view unit = Trim(text.substr(i));
    for (char c : unit) {
        if (!IsAlpha(c)) {
            // What the rest starts with decides the error: "1.2.3" leaves ".3" and is bad numeric
            // data, while "5 m2" starts with a letter and is a bad suffix.
            return unit.front() == '.' || IsDigit(unit.front()) ? kNumericData : kInvalidSuffix;
        }
    }
    const auto value = ParseDecimal(number);
    // Well-formed text can still fail here, for example "1E999", which is beyond the range of a
    // double.
    if (!value) {
        return kNumericData;
    }
    param.number = *value;
    param.text = std::string(number);
    param.unit = ToUpper(unit);
    return kNone;
}

int ParseParameter(std::string_view text, Parameter& param) {
    // The text must not be empty; ParseParameters refuses empty pieces before calling.
    const char first = text.front();
    if (IsQuote(first)) {
        return ParseString(text, param);
    }
    if (IsAlpha(first)) {
        return ParseCharacter(text, param);
    }
    if (IsDigit(first) || first == '+' || first == '-' || first == '.') {
        return ParseNumeric(text, param);
    }
    // '#' introduces non-decimal numbers and blocks, which no command of this instrument takes.
    return first == '#' ? kDataType : kSyntax;
}

int ParseParameters(std::string_view text, ProgramUnit& unit) {
    text = Trim(text);
    if (text.empty()) {
        return kNone;
    }
    // Once there is any text, every comma needs a parameter on both sides, so "1,,2" and "1," are
    // syntax errors.
    for (std::string_view piece : SplitOutsideQuotes(text, ',')) {
        piece = Trim(piece);
        if (piece.empty()) {
            return kSyntax;
        }
        Parameter param;
        if (const int error = ParseParameter(piece, param); error != kNone) {
            return error;
        }
        unit.params.push_back(std::move(param));
    }
    return kNone;
}

// Reads the header at the start of text; answers the error and where the header ends.
int ParseHeader(std::string_view text, ProgramUnit& unit, size_t& end) {
    // The text must not be empty, which ParseProgramMessage ensures by skipping empty pieces.
    size_t i = 0;
    if (text[i] == '*') {
        ++i;
        while (i < text.size() && IsAlpha(text[i])) {
            ++i;
        }
        if (i == 1) {
            return kSyntax;
        }
        unit.common = true;
        unit.nodes.push_back({ToUpper(text.substr(0, i)), std::nullopt});
    } else {
        if (text[i] == ':') {
            unit.rooted = true;
            ++i;
        }
        while (true) {
            const size_t start = i;
            // Each pass needs a letter here, so a header ending in a colon, such as "SOUR:", fails
            // on the pass after it.
            if (i >= text.size() || !IsAlpha(text[i])) {
                return kSyntax;
            }
            while (i < text.size() && IsWordChar(text[i])) {
                ++i;
            }
            const SuffixedWord word = SplitSuffix(text.substr(start, i - start));
            // The length limit applies to the name without its suffix digits.
            if (word.name.size() > kMaxMnemonicLength) {
                return kMnemonicTooLong;
            }
            if (word.suffix && *word.suffix < 0) {
                return kSuffixOutOfRange;
            }
            unit.nodes.push_back({ToUpper(word.name), word.suffix});
            if (i < text.size() && text[i] == ':') {
                ++i;
                continue;
            }
            break;
        }
    }
    if (i < text.size() && text[i] == '?') {
        unit.query = true;
        ++i;
    }
    end = i;
    unit.header = std::string(text.substr(0, i));
    // Only white space may separate header and parameters, so "FREQ?5" is a syntax error. The
    // header is stored before this test and stays available for reporting.
    return i == text.size() || IsWhite(text[i]) ? kNone : kSyntax;
}

ProgramUnit ParseUnit(std::string_view text) {
    ProgramUnit unit;
    if (HasInvalidCharacter(text)) {
        unit.header = std::string(text.substr(0, text.find_first_of(" \t")));
        unit.error = kInvalidCharacter;
        return unit;
    }
    size_t end = 0;
    unit.error = ParseHeader(text, unit, end);
    // ParseHeader returns early on some errors without storing a header; the text up to the first
    // white space then stands in for it.
    if (unit.header.empty()) {
        unit.header = std::string(text.substr(0, text.find_first_of(" \t")));
    }
    if (unit.error == kNone) {
        unit.error = ParseParameters(text.substr(end), unit);
    }
    return unit;
}

} // namespace

std::vector<ProgramUnit> ParseProgramMessage(std::string_view message) {
    std::vector<ProgramUnit> units;
    for (std::string_view piece : SplitOutsideQuotes(message, ';')) {
        piece = Trim(piece);
        // Empty units are dropped without an error: "A;;B" gives two units, and a blank line gives
        // none.
        if (!piece.empty()) {
            units.push_back(ParseUnit(piece));
        }
    }
    return units;
}

} // namespace k2260sim
