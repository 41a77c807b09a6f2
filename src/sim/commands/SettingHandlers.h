// Table entries for the common shapes of setting: an enumerated token, a boolean and a
// number with limits, each bound to the setting it reads and writes.
#pragma once

#include "commands/CommandTable.h"
#include "commands/ParameterReader.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

namespace k2260sim {

// The setting holds the index of its token (an enumeration in token order or an int).
template <typename Setting>
CommandDefinition TokenSetting(std::string_view pattern, std::span<const Token> tokens,
                               Setting& setting) {
    return {pattern,
            [tokens, &setting](CommandContext& ctx) {
                if (const auto index = ReadToken(ctx, tokens)) {
                    setting = static_cast<Setting>(*index);
                }
            },
            [tokens, &setting](CommandContext& ctx) {
                if (ExpectParameterCount(ctx, 0)) {
                    ctx.Reply(std::string(tokens[static_cast<size_t>(setting)].reply));
                }
            }};
}

inline CommandDefinition BooleanSetting(std::string_view pattern, bool& setting) {
    return {pattern,
            [&setting](CommandContext& ctx) {
                if (const auto on = ReadBoolean(ctx)) {
                    setting = *on;
                }
            },
            [&setting](CommandContext& ctx) {
                if (ExpectParameterCount(ctx, 0)) {
                    ctx.Reply(BooleanReply(setting));
                }
            }};
}

// A number whose range may follow other settings, so it is asked for at each use.
inline CommandDefinition NumberSetting(std::string_view pattern, double& setting,
                                       std::function<NumericRange()> range,
                                       std::span<const UnitScale> units = {}) {
    return {pattern,
            [&setting, range, units](CommandContext& ctx) {
                if (const auto value = ReadNumber(ctx, range(), units)) {
                    setting = *value;
                }
            },
            [&setting, range](CommandContext& ctx) { ReplyNumber(ctx, setting, range()); }};
}

// An impedance with a few discrete values in ascending order (MIN the first, MAX the last);
// another value is refused with -224.
CommandDefinition ImpedanceSetting(std::string_view pattern, double& setting,
                                   std::initializer_list<double> allowed, double resetValue);

} // namespace k2260sim
