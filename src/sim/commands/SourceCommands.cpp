#include "commands/Commands.h"
#include "commands/ParameterReader.h"
#include "commands/SettingHandlers.h"
#include "device/SignalLimits.h"
#include "device/SweepFrequencies.h"
#include "scpi/ScpiError.h"
#include "scpi/ScpiNumber.h"

#include <cmath>
#include <numbers>

namespace k2260sim {

namespace {

using namespace scpi_error;

// Token tables in the order of the settings' enumerations; the reply is the short form.
constexpr Token kFunctions[] = {{"DC", "DC"},        {"SINusoid", "SIN"}, {"SQUare", "SQU"},
                                {"TRIangle", "TRI"}, {"RAMP", "RAMP"},    {"USER", "USER"}};
constexpr Token kFrequencyModes[] = {
    {"CW", "CW"}, {"FIXed", "FIX"}, {"SWEep", "SWE"}, {"LIST", "LIST"}, {"FSKey", "FSK"}};
constexpr Token kReferenceSources[] = {{"INTernal1", "INT"}, {"INTernal2", "INT2"},
                                       {"EXTernal", "EXT"},  {"CLK10", "CLK10"},
                                       {"ECLTrg0", "ECLT0"}, {"ECLTrg1", "ECLT1"}};
constexpr Token kFskSources[] = {{"EXTernal", "EXT"},  {"TTLTrg0", "TTLT0"}, {"TTLTrg1", "TTLT1"},
                                 {"TTLTrg2", "TTLT2"}, {"TTLTrg3", "TTLT3"}, {"TTLTrg4", "TTLT4"},
                                 {"TTLTrg5", "TTLT5"}, {"TTLTrg6", "TTLT6"}, {"TTLTrg7", "TTLT7"}};
constexpr Token kPmSources[] = {
    {"DPORt", "DPOR"}, {"INTernal", "INT"}, {"VXI", "VXI"}, {"LBUS", "LBUS"}};
constexpr Token kSweepTriggerSources[] = {
    {"BUS", "BUS"}, {"HOLD", "HOLD"}, {"LINK", "LINK"}, {"TIMer", "TIM"}};
constexpr Token kSpacings[] = {{"LOGarithmic", "LOG"}, {"LINear", "LIN"}};
constexpr Token kDirections[] = {{"UP", "UP"}, {"DOWN", "DOWN"}};
constexpr Token kPolarities[] = {{"NORMal", "NORM"}, {"INVerted", "INV"}};
constexpr Token kPmUnits[] = {{"DEGree", "DEG"}, {"RADian", "RAD"}};

constexpr double kMaxCount = 65535;
constexpr double kInfiniteCount = 9.9e37;

// A two-way choice kept as a bool, false for the first token.
CommandDefinition BinaryTokenSetting(std::string_view pattern, std::span<const Token> tokens,
                                     bool& setting) {
    return {pattern,
            [tokens, &setting](CommandContext& ctx) {
                if (const auto index = ReadToken(ctx, tokens)) {
                    setting = *index == 1;
                }
            },
            [tokens, &setting](CommandContext& ctx) {
                if (ExpectParameterCount(ctx, 0)) {
                    ctx.Reply(std::string(tokens[setting ? 1 : 0].reply));
                }
            }};
}

// Arm and trigger counts: 1 to 65535 or INF.
CommandDefinition CountSetting(std::string_view pattern, double& setting, int suffix = 1) {
    const NumericRange range{1, kMaxCount, 1};
    CommandDefinition definition{
        pattern,
        [&setting, range](CommandContext& ctx) {
            const auto& params = ctx.Params();
            if (params.size() == 1 && params[0].kind == ParameterKind::kCharacter &&
                params[0].text == "INF") {
                setting = kInfiniteCount;
            } else if (const auto value = ReadNumber(ctx, range)) {
                setting = std::round(*value);
            }
        },
        [&setting, range](CommandContext& ctx) { ReplyNumber(ctx, setting, range); }};
    definition.suffixMin = suffix;
    definition.suffixMax = suffix;
    return definition;
}

// A sweep frequency, limited like the output frequency, coupled to the other three.
CommandDefinition SweepSetting(std::string_view pattern, Instrument& instrument, double& setting,
                               double resetValue, void (*set)(GeneratorSettings&, double)) {
    GeneratorSettings& g = instrument.generator;
    auto range = [&g, resetValue] {
        const Limits limits = FrequencyLimits(g);
        return NumericRange{limits.min, limits.max, resetValue};
    };
    return {pattern,
            [&g, range, set](CommandContext& ctx) {
                if (const auto value = ReadNumber(ctx, range(), kHertz)) {
                    set(g, *value);
                }
            },
            [&setting, range](CommandContext& ctx) { ReplyNumber(ctx, setting, range()); }};
}

void Initiate(CommandContext& ctx, Instrument& instrument) {
    if (!ExpectParameterCount(ctx, 0)) {
        return;
    }
    const GeneratorSettings& g = instrument.generator;
    if (instrument.running) {
        ctx.Fail(kInitIgnored);
    } else if (g.function == WaveFunction::kUser &&
               !instrument.lists.IsDefinedSequence(g.userWaveform)) {
        ctx.Fail(kSettingsConflict, "no user waveform selected");
    } else if (g.frequencyMode == FrequencyMode::kList && instrument.lists.frequencies.empty()) {
        ctx.Fail(kSettingsConflict, "frequency list empty");
    } else {
        instrument.SetRunning(true);
    }
}

void AddFrequencyCommands(CommandTable& table, Instrument& instrument) {
    GeneratorSettings& g = instrument.generator;
    const GeneratorSettings reset;
    auto frequencyRange = [&g] {
        const Limits limits = FrequencyLimits(g);
        return NumericRange{limits.min, limits.max, GeneratorSettings{}.frequency};
    };
    table.Add(TokenSetting("[SOURce:]FREQuency:MODE", kFrequencyModes, g.frequencyMode));
    table.Add(NumberSetting("[SOURce:]FREQuency[:CW|:FIXed]", g.frequency, frequencyRange, kHertz));
    table.Add(
        SweepSetting("[SOURce:]FREQuency:STARt", instrument, g.start, reset.start, SetSweepStart));
    table.Add(
        SweepSetting("[SOURce:]FREQuency:STOP", instrument, g.stop, reset.stop, SetSweepStop));
    table.Add(SweepSetting("[SOURce:]FREQuency:CENTer", instrument, g.center, reset.center,
                           SetSweepCenter));
    table.Add(
        SweepSetting("[SOURce:]FREQuency:SPAN", instrument, g.span, reset.span, SetSweepSpan));
    table.Add({"[SOURce:]FREQuency:RANGe",
               [&g](CommandContext& ctx) {
                   if (const auto value = ReadNumber(ctx, {0, 1, 0})) {
                       g.frequencyRange = static_cast<int>(std::lround(*value));
                   }
               },
               [&g](CommandContext& ctx) {
                   if (ExpectParameterCount(ctx, 0)) {
                       ctx.Reply(FormatNr1(g.frequencyRange));
                   }
               }});
    table.Add({"[SOURce:]FREQuency:FSKey",
               [&g](CommandContext& ctx) {
                   if (ctx.Params().size() != 2) {
                       ctx.Fail(ctx.Params().size() < 2 ? kMissingParameter : kParameterNotAllowed);
                       return;
                   }
                   const auto first = ReadNumberAt(ctx, 0, kHertz);
                   const auto second = ReadNumberAt(ctx, 1, kHertz);
                   if (!first || !second) {
                       return;
                   }
                   const Limits limits = FrequencyLimits(g);
                   for (double f : {*first, *second}) {
                       if (f < limits.min || f > limits.max) {
                           ctx.Fail(kDataOutOfRange);
                           return;
                       }
                   }
                   g.fsk1 = *first;
                   g.fsk2 = *second;
               },
               [&g](CommandContext& ctx) {
                   if (ExpectParameterCount(ctx, 0)) {
                       ctx.Reply(FormatNr3(g.fsk1) + ',' + FormatNr3(g.fsk2));
                   }
               }});
    table.Add(TokenSetting("[SOURce:]FREQuency:FSKey:SOURce", kFskSources, g.fskSource));
}

void AddSweepAndReferenceCommands(CommandTable& table, Instrument& instrument) {
    GeneratorSettings& g = instrument.generator;
    table.Add(NumberSetting(
        "[SOURce:]SWEep:TIME", g.sweepTime,
        [] {
            return NumericRange{1e-3, 1e6, 1};
        },
        kSeconds));
    table.Add(BinaryTokenSetting("[SOURce:]SWEep:SPACing", kSpacings, g.sweepLinear));
    table.Add(BinaryTokenSetting("[SOURce:]SWEep:DIRection", kDirections, g.sweepDown));
    table.Add(CountSetting("ARM:SWEep:COUNt", g.armSweepCount));
    table.Add(CountSetting("ARM[:STARt]:LAYer#:COUNt", g.armLayerCount[0], 1));
    table.Add(CountSetting("ARM[:STARt]:LAYer#:COUNt", g.armLayerCount[1], 2));
    table.Add(TokenSetting("TRIGger:SWEep:SOURce", kSweepTriggerSources, g.sweepTrigger));
    table.Add(NumberSetting(
        "TRIGger:SWEep:TIMer", g.sweepTimer,
        [] {
            return NumericRange{1e-6, 1e6, 1e-3};
        },
        kSeconds));
    table.Add(TokenSetting("[SOURce:]ROSCillator:SOURce", kReferenceSources, g.reference));
    table.Add(NumberSetting(
        "[SOURce:]ROSCillator:FREQuency:EXTernal", g.externalReference,
        [] {
            return NumericRange{1, 42949672, GeneratorSettings{}.externalReference};
        },
        kHertz));
}

void AddModulationCommands(CommandTable& table, Instrument& instrument) {
    GeneratorSettings& g = instrument.generator;
    table.Add(BinaryTokenSetting("[SOURce:]RAMP:POLarity", kPolarities, g.rampInverted));
    table.Add(BinaryTokenSetting("[SOURce:]PM:UNIT[:ANGLe]", kPmUnits, g.pmInRadians));
    table.Add(BooleanSetting("[SOURce:]PM:STATe", g.pmOn));
    table.Add(TokenSetting("[SOURce:]PM:SOURce", kPmSources, g.pmSource));
    table.Add(BooleanSetting("[SOURce:]AM:STATe", g.amOn));
    // The deviation is kept in radians and read and written in the current unit.
    auto toUnit = [&g] { return g.pmInRadians ? 1.0 : 180 / std::numbers::pi; };
    table.Add({"[SOURce:]PM:DEViation",
               [&g, toUnit](CommandContext& ctx) {
                   const Limits limits = PmDeviationLimits(g);
                   const UnitScale units[] = {{"RAD", toUnit()},
                                              {"DEG", toUnit() * std::numbers::pi / 180}};
                   if (const auto value = ReadNumber(ctx, {limits.min, limits.max, 0}, units)) {
                       g.pmDeviation = *value / toUnit();
                   }
               },
               [&g, toUnit](CommandContext& ctx) {
                   const Limits limits = PmDeviationLimits(g);
                   ReplyNumber(ctx, g.pmDeviation * toUnit(), {limits.min, limits.max, 0});
               }});
}

} // namespace

void RegisterSourceCommands(CommandTable& table, Instrument& instrument) {
    GeneratorSettings& g = instrument.generator;
    table.Add({"ABORt",
               [&instrument](CommandContext& ctx) {
                   if (ExpectParameterCount(ctx, 0)) {
                       instrument.SetRunning(false);
                   }
               },
               {}});
    table.Add({"INITiate[:IMMediate]",
               [&instrument](CommandContext& ctx) { Initiate(ctx, instrument); },
               {}});
    table.Add(TokenSetting("[SOURce:]FUNCtion[:SHAPe]", kFunctions, g.function));
    table.Add({"[SOURce:]FUNCtion:USER",
               [&instrument](CommandContext& ctx) {
                   const auto name = ReadName(ctx);
                   if (!name) {
                       return;
                   }
                   // The user waveform is a sequence; a segment plays only as part of one.
                   if (!instrument.lists.IsDefinedSequence(*name)) {
                       ctx.Fail(kIllegalParameterValue, "no sequence defined as " + *name);
                       return;
                   }
                   instrument.generator.userWaveform = *name;
               },
               [&g](CommandContext& ctx) {
                   if (ExpectParameterCount(ctx, 0)) {
                       ctx.Reply(QuotedString(g.userWaveform));
                   }
               }});
    AddFrequencyCommands(table, instrument);
    AddSweepAndReferenceCommands(table, instrument);
    AddModulationCommands(table, instrument);
}

} // namespace k2260sim
