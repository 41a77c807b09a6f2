/*
 * Reads the parameters of a command into numbers, booleans, tokens, names and lists, and formats
 * the matching replies. The readers share one contract: on bad input they fail the context with a
 * SCPI error and return nothing, so a handler only has to test the result and leave its setting
 * alone. Readers of a single value check the parameter count first, which makes the access to the
 * first parameter valid. ReadNumber adds keywords and a range on top of unit scaling, while
 * ReadNumberAt and the lists do the scaling alone.
 */
#include "commands/ParameterReader.h"

#include "scpi/Mnemonic.h"
#include "scpi/ScpiError.h"
#include "scpi/ScpiNumber.h"

#include <algorithm>
#include <cmath>

namespace k2260sim {

namespace {

using namespace scpi_error;

// Values this close to a limit count as the limit: a client that prints a limit it was given
// with fewer digits than we wrote it must still be able to set it.
constexpr double kRelativeTolerance = 1e-9;

enum class Keyword { kNone, kMin, kMax, kDefault };

// Only character data can be a keyword; a quoted "MIN" is a string and yields kNone.
Keyword KeywordOf(const Parameter& param) {
    if (param.kind != ParameterKind::kCharacter) {
        return Keyword::kNone;
    }
    if (Mnemonic("MINimum").Matches(param.text)) {
        return Keyword::kMin;
    }
    if (Mnemonic("MAXimum").Matches(param.text)) {
        return Keyword::kMax;
    }
    if (Mnemonic("DEFault").Matches(param.text)) {
        return Keyword::kDefault;
    }
    return Keyword::kNone;
}

double KeywordValue(Keyword keyword, const NumericRange& range) {
    switch (keyword) {
    case Keyword::kMin:
        return range.min;
    case Keyword::kMax:
        return range.max;
    // Takes DEF, but also kNone, so callers must rule out kNone beforehand.
    default:
        return range.def;
    }
}

// Converts a parameter to the base unit. A number without a unit is taken to be in that unit
// already; with a scale of 1000 for its unit, 2 becomes 2000.
std::optional<double> Scaled(CommandContext& ctx, const Parameter& param,
                             std::span<const UnitScale> units) {
    if (param.kind == ParameterKind::kString) {
        ctx.Fail(kDataType);
        return std::nullopt;
    }
    if (param.kind == ParameterKind::kCharacter) {
        ctx.Fail(kInvalidCharacterData);
        return std::nullopt;
    }
    if (param.unit.empty()) {
        return param.number;
    }
    const auto it = std::find_if(units.begin(), units.end(),
                                 [&](const UnitScale& u) { return u.unit == param.unit; });
    if (it == units.end()) {
        // Two different errors: the command takes no units at all, or it takes some but not this
        // one.
        ctx.Fail(units.empty() ? kSuffixNotAllowed : kInvalidSuffix);
        return std::nullopt;
    }
    return param.number * it->scale;
}

bool TokenMatches(std::string_view pattern, std::string_view input) {
    const SuffixedWord wanted = SplitSuffix(pattern);
    const SuffixedWord given = SplitSuffix(input);
    if (!Mnemonic(wanted.name).Matches(given.name)) {
        return false;
    }
    // A pattern ending in 1 also matches a word without a number, since a missing suffix means 1;
    // a pattern ending in 2 needs the 2. A pattern without a number refuses any word that has one.
    return wanted.suffix ? given.suffix.value_or(1) == *wanted.suffix : !given.suffix;
}

} // namespace

bool ExpectParameterCount(CommandContext& ctx, size_t count) {
    if (ctx.Params().size() < count) {
        ctx.Fail(kMissingParameter);
        return false;
    }
    if (ctx.Params().size() > count) {
        ctx.Fail(kParameterNotAllowed);
        return false;
    }
    return true;
}

std::optional<double> ReadNumber(CommandContext& ctx, const NumericRange& range,
                                 std::span<const UnitScale> units) {
    if (!ExpectParameterCount(ctx, 1)) {
        return std::nullopt;
    }
    const Parameter& param = ctx.Params().front();
    // Keywords come first, because Scaled rejects all character data. Their values are taken from
    // the range as they are, without the check below.
    if (const Keyword keyword = KeywordOf(param); keyword != Keyword::kNone) {
        return KeywordValue(keyword, range);
    }
    const auto value = Scaled(ctx, param, units);
    if (!value) {
        return std::nullopt;
    }
    // The tolerance grows with the limit: for a maximum of 10 it is 1e-8, so 10.000000005 passes
    // and 10.001 does not. A limit of 0 has no tolerance.
    if (*value < range.min - kRelativeTolerance * std::fabs(range.min) ||
        *value > range.max + kRelativeTolerance * std::fabs(range.max)) {
        ctx.Fail(kDataOutOfRange);
        return std::nullopt;
    }
    // Brings a value accepted by the tolerance back to the limit, so callers can rely on the
    // result lying inside the range.
    return std::clamp(*value, range.min, range.max);
}

// Applies neither keywords nor a range, and ignores parameters after the index; the caller must
// check the count and the limits.
std::optional<double> ReadNumberAt(CommandContext& ctx, size_t index,
                                   std::span<const UnitScale> units) {
    if (index >= ctx.Params().size()) {
        ctx.Fail(kMissingParameter);
        return std::nullopt;
    }
    return Scaled(ctx, ctx.Params()[index], units);
}

// Answers both forms of a numeric query: the current value without a parameter, or the limit or
// default that a single keyword asks for. A number as the parameter is an error.
void ReplyNumber(CommandContext& ctx, double current, const NumericRange& range) {
    if (ctx.Params().empty()) {
        ctx.Reply(FormatNr3(current));
        return;
    }
    if (ctx.Params().size() > 1) {
        ctx.Fail(kParameterNotAllowed);
        return;
    }
    const Keyword keyword = KeywordOf(ctx.Params().front());
    if (keyword == Keyword::kNone) {
        ctx.Fail(kIllegalParameterValue, "expected MIN, MAX or DEF");
        return;
    }
    ctx.Reply(FormatNr3(KeywordValue(keyword, range)));
}

std::optional<bool> ReadBoolean(CommandContext& ctx) {
    if (!ExpectParameterCount(ctx, 1)) {
        return std::nullopt;
    }
    const Parameter& param = ctx.Params().front();
    if (param.kind == ParameterKind::kNumeric && param.unit.empty()) {
        // The number is rounded before the test, so 0.4 is off, while 0.5 and -1 are on.
        return std::round(param.number) != 0;
    }
    if (param.kind == ParameterKind::kCharacter && (param.text == "ON" || param.text == "OFF")) {
        return param.text == "ON";
    }
    // A wrong word such as YES is an illegal value; a string or a number with a unit is the wrong
    // type.
    ctx.Fail(param.kind == ParameterKind::kCharacter ? kIllegalParameterValue : kDataType);
    return std::nullopt;
}

// Returns the position in the caller's table, so reordering that table changes what the result
// means. The first match wins if patterns overlap.
std::optional<size_t> ReadToken(CommandContext& ctx, std::span<const Token> tokens) {
    if (!ExpectParameterCount(ctx, 1)) {
        return std::nullopt;
    }
    const Parameter& param = ctx.Params().front();
    if (param.kind != ParameterKind::kCharacter) {
        ctx.Fail(kDataType);
        return std::nullopt;
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (TokenMatches(tokens[i].pattern, param.text)) {
            return i;
        }
    }
    ctx.Fail(kIllegalParameterValue);
    return std::nullopt;
}

std::optional<std::string> ReadName(CommandContext& ctx) {
    if (!ExpectParameterCount(ctx, 1)) {
        return std::nullopt;
    }
    const Parameter& param = ctx.Params().front();
    // A name must be a bare word; one in quotes is refused as the wrong type.
    if (param.kind != ParameterKind::kCharacter) {
        ctx.Fail(kDataType, "expected a name");
        return std::nullopt;
    }
    return param.text;
}

namespace {

// A list takes one parameter at least and maxCount at most; fails the command otherwise.
bool ListLengthFits(CommandContext& ctx, size_t maxCount) {
    if (ctx.Params().empty()) {
        ctx.Fail(kMissingParameter);
        return false;
    }
    if (ctx.Params().size() > maxCount) {
        ctx.Fail(kTooMuchData);
        return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<double>> ReadNumberList(CommandContext& ctx, size_t maxCount,
                                                  std::span<const UnitScale> units) {
    const auto& params = ctx.Params();
    if (!ListLengthFits(ctx, maxCount)) {
        return std::nullopt;
    }
    std::vector<double> values;
    values.reserve(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const auto value = ReadNumberAt(ctx, i, units);
        // ReadNumberAt has already failed the context. The values read so far are dropped, so the
        // caller gets a complete list or none.
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

std::optional<std::vector<std::string>> ReadNameList(CommandContext& ctx, size_t maxCount) {
    const auto& params = ctx.Params();
    if (!ListLengthFits(ctx, maxCount)) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const Parameter& param : params) {
        // One parameter that is not a bare word rejects the whole list.
        if (param.kind != ParameterKind::kCharacter) {
            ctx.Fail(kDataType, "expected a name");
            return std::nullopt;
        }
        names.push_back(param.text);
    }
    return names;
}

std::string BooleanReply(bool on) {
    return on ? "1" : "0";
}

// A quote inside the text is doubled, as SCPI strings require: a"b is written as "a""b".
std::string QuotedString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + '"';
}

std::string NumberListReply(std::span<const double> values) {
    std::string out;
    for (double value : values) {
        // The test on the text so far leaves out the comma before the first value; an empty list
        // gives an empty text.
        if (!out.empty()) {
            out += ',';
        }
        out += FormatNr3(value);
    }
    return out;
}

} // namespace k2260sim
