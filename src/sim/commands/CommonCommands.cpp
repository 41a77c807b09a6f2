/*
 * Fills the command table with the IEEE 488.2 common commands and the SYSTem and STATus groups.
 * Each entry pairs a header with a set handler and a query handler, and an empty handler stands
 * where the header lacks that form. Small wrappers turn plain callables into handlers that first
 * refuse unwanted parameters. The handlers refer to the instrument and its status registers
 * instead of copying them, so the instrument must outlive the table.
 */
#include "commands/Commands.h"
#include "commands/ParameterReader.h"
#include "scpi/ScpiError.h"
#include "scpi/ScpiNumber.h"

#include <cmath>

namespace k2260sim {

namespace {

// A command without parameters: answers whether it may run.
bool NoParameters(CommandContext& ctx) {
    return ExpectParameterCount(ctx, 0);
}

// The callable runs only after the parameter check, so a refused query does not pop an error or
// take an event register.
CommandHandler ReplyWith(std::function<std::string()> reply) {
    return [reply = std::move(reply)](CommandContext& ctx) {
        if (NoParameters(ctx)) {
            ctx.Reply(reply());
        }
    };
}

CommandHandler Run(std::function<void()> action) {
    return [action = std::move(action)](CommandContext& ctx) {
        if (NoParameters(ctx)) {
            action();
        }
    };
}

// Keeps a reference to the register, so the target must live as long as the handler. The value is
// limited to 0..max before it is rounded, so rounding cannot carry it past max; 31.5 is stored as
// 32.
CommandHandler SetRegister(int& target, int max) {
    return [&target, max](CommandContext& ctx) {
        if (const auto value = ReadNumber(ctx, {0, static_cast<double>(max), 0})) {
            target = static_cast<int>(std::lround(*value));
        }
    };
}

} // namespace

void RegisterCommonCommands(CommandTable& table, Instrument& instrument) {
    StatusRegisters& status = instrument.status;
    table.Add({"*IDN?", {}, ReplyWith([&] { return instrument.config.identity; })});
    table.Add({"*RST", Run([&] { instrument.Reset(); }), {}});
    table.Add({"*CLS", Run([&] { status.Clear(); }), {}});
    table.Add({"*ESR?", {}, ReplyWith([&] { return FormatNr1(status.TakeEventStatus()); })});
    table.Add({"*ESE", SetRegister(status.eventEnable, 255),
               ReplyWith([&] { return FormatNr1(status.eventEnable); })});
    table.Add({"*SRE", SetRegister(status.serviceEnable, 255),
               ReplyWith([&] { return FormatNr1(status.serviceEnable); })});
    // The flag is set by Device before each handler runs: in "*IDN?;*STB?" it is already true when
    // the status byte is built.
    table.Add({"*STB?", {}, ReplyWith([&] {
                   return FormatNr1(status.StatusByte(instrument.responsePending));
               })});
    // The query can answer 1 at once, because a handler has finished before the next unit of the
    // message starts.
    table.Add({"*OPC", Run([&] { status.SetOperationComplete(); }),
               ReplyWith([] { return std::string("1"); })});
    table.Add({"*OPT?", {}, ReplyWith([&] {
                   return std::string(instrument.config.companion ? "0,1" : "0,0");
               })});
    table.Add({"*TST?", {}, [&](CommandContext& ctx) {
                   if (!NoParameters(ctx)) {
                       return;
                   }
                   // Reported to the status registers directly: failing the context would make
                   // Device discard the reply, and the client needs the result code as well.
                   if (instrument.config.selfTestResult != 0) {
                       status.ReportError(scpi_error::kSelfTestFailed);
                   }
                   ctx.Reply(FormatNr1(instrument.config.selfTestResult));
               }});
    table.Add({"*WAI", Run([] {}), {}});
    // The bus trigger (also what a VXI-11 device_trigger delivers). The simulated sweep runs
    // on its own, so the trigger has nothing to start; it is accepted and logged.
    table.Add({"*TRG", Run([] {}), {}});

    table.Add({"SYSTem:ERRor[:NEXT]?", {}, ReplyWith([&] { return status.Errors().Pop(); })});
    table.Add({"SYSTem:ERRor:COUNt?", {}, ReplyWith([&] {
                   return FormatNr1(static_cast<long long>(status.Errors().Size()));
               })});
    table.Add({"SYSTem:VERSion?", {}, ReplyWith([] { return std::string("1992.0"); })});

    table.Add({"STATus:OPERation:CONDition?", {}, ReplyWith([&] {
                   return FormatNr1(status.OperationCondition());
               })});
    table.Add({"STATus:OPERation[:EVENt]?", {}, ReplyWith([&] {
                   return FormatNr1(status.TakeOperationEvent());
               })});
    // 32767 sets the fifteen low bits; SCPI leaves bit 15 of its status registers unused.
    table.Add({"STATus:OPERation:ENABle", SetRegister(status.operationEnable, 32767),
               ReplyWith([&] { return FormatNr1(status.operationEnable); })});
    table.Add({"STATus:PRESet", Run([&] { status.Preset(); }), {}});
}

} // namespace k2260sim
