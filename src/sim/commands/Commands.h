// Registration of the instrument's command groups in its command table.
#pragma once

#include "commands/CommandTable.h"
#include "device/Instrument.h"

namespace k2260sim {

// IEEE 488.2 common commands, SYSTem and STATus.
void RegisterCommonCommands(CommandTable& table, Instrument& instrument);
// Function, frequency, sweep, reference, modulation, trigger and run control.
void RegisterSourceCommands(CommandTable& table, Instrument& instrument);
void RegisterVoltageCommands(CommandTable& table, Instrument& instrument);
void RegisterOutputCommands(CommandTable& table, Instrument& instrument);
// Segments, sequences and the frequency list.
void RegisterListCommands(CommandTable& table, Instrument& instrument);
// The K2261 inputs and outputs; their entries are marked as the companion's.
void RegisterCompanionCommands(CommandTable& table, Instrument& instrument);

} // namespace k2260sim
