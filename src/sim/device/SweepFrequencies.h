// The coupling of the four sweep frequencies: setting start or stop keeps the other end and
// derives center and span; setting center or span keeps the other and derives start and stop.
#pragma once

#include "device/InstrumentSettings.h"

namespace k2260sim {

void SetSweepStart(GeneratorSettings& settings, double hertz);
void SetSweepStop(GeneratorSettings& settings, double hertz);
void SetSweepCenter(GeneratorSettings& settings, double hertz);
void SetSweepSpan(GeneratorSettings& settings, double hertz);

} // namespace k2260sim
