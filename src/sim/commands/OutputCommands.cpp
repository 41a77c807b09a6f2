/*
 * Registers the commands for the generator's own output: state, amplitude mode, source impedance,
 * assumed load and low-pass filter. Most are bound straight to a setting; load and filter have
 * handlers of their own because they accept just a few values out of a range. The handlers refer
 * to the generator settings, which must outlive the table.
 */
#include "commands/Commands.h"
#include "commands/ParameterReader.h"
#include "commands/SettingHandlers.h"
#include "scpi/ScpiError.h"
#include "scpi/ScpiNumber.h"

namespace k2260sim {

namespace {

using namespace scpi_error;

bool IsInf(const Parameter& param) {
    return param.kind == ParameterKind::kCharacter && param.text == "INF";
}

// The load the amplitude is computed for: 50 or 75 ohms, or INF for an open circuit.
void SetLoad(CommandContext& ctx, GeneratorSettings& g) {
    // INF must be caught before ReadNumber, which knows only MIN, MAX and DEF as words and would
    // refuse it.
    if (ctx.Params().size() == 1 && IsInf(ctx.Params().front())) {
        g.outputLoad = kInfiniteLoad;
        return;
    }
    const auto value = ReadNumber(ctx, {50, kInfiniteLoad, 50}, kOhms);
    if (!value) {
        return;
    }
    // A value that reaches kInfiniteLoad counts as an open circuit, which is also how MAX gets
    // through. 60 is refused here, 40 already by the range above.
    if (*value != 50 && *value != 75 && *value < kInfiniteLoad) {
        ctx.Fail(kIllegalParameterValue, "load is 50, 75 or INF");
        return;
    }
    g.outputLoad = *value;
}

// The low-pass filter has two cut-offs; a frequency picks the lowest that passes it.
void SetFilterFrequency(CommandContext& ctx, GeneratorSettings& g) {
    // The range starts at 0, so MIN and any low frequency end at kFilterLow. That agrees with the
    // query, whose minimum is kFilterLow.
    if (const auto value = ReadNumber(ctx, {0, kFilterHigh, kFilterHigh}, kHertz)) {
        g.filterFrequency = *value <= kFilterLow ? kFilterLow : kFilterHigh;
    }
}

} // namespace

void RegisterOutputCommands(CommandTable& table, Instrument& instrument) {
    GeneratorSettings& g = instrument.generator;
    table.Add(BooleanSetting("OUTPut#[:STATe]", g.outputOn));
    table.Add(BooleanSetting("OUTPut#:AMPLitude", g.outputAmplitudeMode));
    table.Add(ImpedanceSetting("OUTPut#:IMPedance", g.outputImpedance, {50, 75}, 50));
    table.Add({"OUTPut#:LOAD", [&g](CommandContext& ctx) { SetLoad(ctx, g); },
               [&g](CommandContext& ctx) {
                   ReplyNumber(ctx, g.outputLoad, {50, kInfiniteLoad, 50});
               }});
    table.Add({"OUTPut#:FILTer[:LPASs]:FREQuency",
               [&g](CommandContext& ctx) { SetFilterFrequency(ctx, g); },
               [&g](CommandContext& ctx) {
                   ReplyNumber(ctx, g.filterFrequency, {kFilterLow, kFilterHigh, kFilterHigh});
               }});
    table.Add(BooleanSetting("OUTPut#:FILTer[:LPASs][:STATe]", g.filterOn));
}

} // namespace k2260sim
