/*
 * Registers the commands for the companion's inputs 1 and 2 and outputs 2 to 4. Each definition is
 * bound to one setting and then narrowed to a single header suffix, so the same header text can be
 * added several times with a different target each time. The handlers hold references into the
 * instrument's companion settings, which must therefore outlive the table.
 */
#include "commands/Commands.h"
#include "commands/ParameterReader.h"
#include "commands/SettingHandlers.h"
#include "scpi/ScpiError.h"
#include "scpi/ScpiNumber.h"

#include <cmath>

namespace k2260sim {

namespace {

using namespace scpi_error;

// Minimum and maximum suffix are set equal, so the entry covers one connector only. This keeps
// OUTPut2 to OUTPut4 apart from the generator's own OUTPut# entries.
CommandDefinition Companion(CommandDefinition definition, int suffix) {
    definition.suffixMin = suffix;
    definition.suffixMax = suffix;
    definition.companion = true;
    return definition;
}

// Attenuations are whole decibels; the query answers NR1.
CommandDefinition InputAttenuation(int& setting) {
    return {"INPut#:ATTenuation",
            [&setting](CommandContext& ctx) {
                // The range check comes before the rounding, so the stored value stays within
                // 0..31; 10.5 dB becomes 11.
                if (const auto value = ReadNumber(ctx, {0, 31, 0}, kDecibels)) {
                    setting = static_cast<int>(std::lround(*value));
                }
            },
            [&setting](CommandContext& ctx) {
                // ReplyNumber would write the current value as NR3, so the plain query is answered
                // here. With a parameter it takes over, for MIN, MAX and DEF or to refuse anything
                // else.
                if (ctx.Params().empty()) {
                    ctx.Reply(FormatNr1(setting));
                } else {
                    ReplyNumber(ctx, setting, {0, 31, 0});
                }
            }};
}

CommandDefinition Output2Attenuation(int& setting) {
    return {"OUTPut#:ATTenuation",
            [&setting](CommandContext& ctx) {
                const auto value = ReadNumber(ctx, {0, 20, 0}, kDecibels);
                if (!value) {
                    return;
                }
                // The range alone would let 10 dB through. The exact comparison is sound for the
                // limits, since ReadNumber clamps a value a hair above 20 to 20 itself.
                if (*value != 0 && *value != 20) {
                    ctx.Fail(kIllegalParameterValue, "attenuation is 0 or 20 dB");
                    return;
                }
                setting = static_cast<int>(*value);
            },
            [&setting](CommandContext& ctx) {
                if (ctx.Params().empty()) {
                    ctx.Reply(FormatNr1(setting));
                } else {
                    ReplyNumber(ctx, setting, {0, 20, 0});
                }
            }};
}

} // namespace

void RegisterCompanionCommands(CommandTable& table, Instrument& instrument) {
    CompanionSettings& c = instrument.companion;
    for (int input = 1; input <= 2; ++input) {
        table.Add(Companion(
            ImpedanceSetting("INPut#:IMPedance", c.inputImpedance[input - 1], {50, 75, 1e6}, 75),
            input));
        table.Add(Companion(InputAttenuation(c.inputAttenuation[input - 1]), input));
    }
    // Output 2 uses element 0 and, unlike outputs 3 and 4, also accepts 0 ohms.
    table.Add(
        Companion(ImpedanceSetting("OUTPut#:IMPedance", c.outputImpedance[0], {0, 50, 75}, 50), 2));
    // The array starts at output 2, hence the offset: outputs 3 and 4 use elements 1 and 2.
    for (int output = 3; output <= 4; ++output) {
        table.Add(Companion(
            ImpedanceSetting("OUTPut#:IMPedance", c.outputImpedance[output - 2], {50, 75}, 50),
            output));
    }
    table.Add(Companion(Output2Attenuation(c.output2Attenuation), 2));
    table.Add(Companion(BooleanSetting("OUTPut#[:STATe]", c.output2On), 2));
    // Query only; it answers from the same flag that OUTPut2:STATe sets.
    table.Add(Companion({"OUTPut#:STATe:ACTive?",
                         {},
                         [&c](CommandContext& ctx) {
                             if (ExpectParameterCount(ctx, 0)) {
                                 ctx.Reply(BooleanReply(c.output2On));
                             }
                         }},
                        2));
    table.Add(Companion(NumberSetting(
                            "[SOURce#:]VOLTage[:LEVel][:IMMediate]:OFFSet", c.output2Offset,
                            [] {
                                return NumericRange{-10, 10, 0};
                            },
                            kVolts),
                        2));
}

} // namespace k2260sim
