// Reading the parameters of a command the way SCPI defines their forms: numbers with MIN,
// MAX, DEF and suffix units, booleans, character tokens, names and lists. Each reader reports
// its own errors on the context and answers nothing after an error.
#pragma once

#include "commands/CommandContext.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace k2260sim {

struct NumericRange {
    double min;
    double max;
    double def; // the reset value, for DEF
};

// A suffix unit and the factor that brings it to the command's own unit.
struct UnitScale {
    std::string_view unit;
    double scale;
};

inline constexpr UnitScale kHertz[] = {{"HZ", 1}, {"KHZ", 1e3}, {"MHZ", 1e6}, {"GHZ", 1e9}};
inline constexpr UnitScale kSeconds[] = {{"S", 1}, {"MS", 1e-3}, {"US", 1e-6}, {"NS", 1e-9}};
inline constexpr UnitScale kVolts[] = {{"V", 1}, {"MV", 1e-3}, {"UV", 1e-6}};
inline constexpr UnitScale kOhms[] = {{"OHM", 1}, {"KOHM", 1e3}, {"MOHM", 1e6}};
inline constexpr UnitScale kDecibels[] = {{"DB", 1}};

// The token of an enumerated setting. The pattern is a mnemonic ("SINusoid") that may end in
// the suffix it requires ("TTLTrg3", "INTernal1"); an omitted suffix in the input counts as 1.
// The reply is what the query answers for it.
struct Token {
    std::string_view pattern;
    std::string_view reply;
};

bool ExpectParameterCount(CommandContext& ctx, size_t count);

// The one numeric parameter of a command, MIN, MAX or DEF, checked against the range
// (-222 outside it).
std::optional<double> ReadNumber(CommandContext& ctx, const NumericRange& range,
                                 std::span<const UnitScale> units = {});
// Numeric parameter number index of a list, unchecked, without MIN/MAX/DEF.
std::optional<double> ReadNumberAt(CommandContext& ctx, size_t index,
                                   std::span<const UnitScale> units);

// The reply of a numeric query: the current value, or MIN, MAX or DEF when asked for.
void ReplyNumber(CommandContext& ctx, double current, const NumericRange& range);

std::optional<bool> ReadBoolean(CommandContext& ctx); // ON, OFF or a number (non-zero is on)
std::optional<size_t> ReadToken(CommandContext& ctx, std::span<const Token> tokens);
std::optional<std::string> ReadName(CommandContext& ctx); // character data, upper case

std::optional<std::vector<double>> ReadNumberList(CommandContext& ctx, size_t maxCount,
                                                  std::span<const UnitScale> units = {});
std::optional<std::vector<std::string>> ReadNameList(CommandContext& ctx, size_t maxCount);

std::string BooleanReply(bool on);
std::string QuotedString(std::string_view text);
std::string NumberListReply(std::span<const double> values);

} // namespace k2260sim
