#pragma once

#include "instrument/SettingCodes.h"

#include <cstdint>

// Segment points are volts, while the instrument reads its amplitude back in the unit chosen
// for it. The segment panel's point range is that amplitude as a peak voltage.
namespace point_range {

// Units are VoltageUnitsCode, loads OutputLoadCode and impedances OutputImpedanceCode.

// True when the unit is a power, which needs the load to become a voltage.
bool IsPowerUnit(int16_t unit);

// The load's resistance in ohms from the output load code and, for an open output, the output
// impedance code (the power then goes into the source's own impedance).
double LoadOhms(int16_t loadCode, int16_t impedanceCode);

// The amplitude in the unit as a peak voltage, for a user waveform, whose RMS the instrument
// counts as its peak.
double PeakVolts(double amplitude, int16_t unit, double loadOhms);

} // namespace point_range
