#include "commands/Commands.h"
#include "commands/ParameterReader.h"
#include "commands/SettingHandlers.h"
#include "device/SignalLimits.h"

#include <vector>

namespace k2260sim {

namespace {

constexpr Token kVoltageUnits[] = {{"DBM", "DBM"}, {"V", "V"},       {"VPK", "VPK"},
                                   {"VPP", "VPP"}, {"VRMS", "VRMS"}, {"W", "W"}};
constexpr UnitScale kDbmUnits[] = {{"DBM", 1}};
constexpr UnitScale kWattUnits[] = {{"W", 1}, {"MW", 1e-3}, {"UW", 1e-6}};

// Suffixes that scale an amplitude within its current unit.
std::span<const UnitScale> AmplitudeUnits(VoltageUnit unit) {
    switch (unit) {
    case VoltageUnit::kDbm:
        return kDbmUnits;
    case VoltageUnit::kWatt:
        return kWattUnits;
    default:
        return kVolts;
    }
}

} // namespace

void RegisterVoltageCommands(CommandTable& table, Instrument& instrument) {
    GeneratorSettings& g = instrument.generator;
    auto amplitudeRange = [&g] {
        const Limits limits = AmplitudeLimits(g);
        return NumericRange{limits.min, limits.max,
                            AmplitudeInUnit(g, GeneratorSettings{}.amplitudePeak)};
    };
    table.Add({"[SOURce#:]VOLTage[:LEVel][:IMMediate][:AMPLitude]",
               [&g, amplitudeRange](CommandContext& ctx) {
                   if (const auto value =
                           ReadNumber(ctx, amplitudeRange(), AmplitudeUnits(g.voltageUnit))) {
                       g.amplitudePeak = PeakFromUnit(g, *value);
                   }
               },
               [&g, amplitudeRange](CommandContext& ctx) {
                   ReplyNumber(ctx, AmplitudeInUnit(g, g.amplitudePeak), amplitudeRange());
               }});
    table.Add(NumberSetting(
        "[SOURce#:]VOLTage[:LEVel][:IMMediate]:OFFSet", g.offset,
        [&g] {
            const Limits limits = OffsetLimits(g);
            return NumericRange{limits.min, limits.max, 0};
        },
        kVolts));
    table.Add(TokenSetting("[SOURce:]VOLTage[:LEVel][:IMMediate][:AMPLitude]:UNIT[:VOLTage]",
                           kVoltageUnits, g.voltageUnit));
}

} // namespace k2260sim
