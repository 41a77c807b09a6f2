// Limits that follow the settings: the highest output frequency from the function, the
// reference oscillator and the frequency range; the amplitude and offset from the load, the
// function and each other; and the amplitude in each voltage unit.
#pragma once

#include "device/InstrumentSettings.h"

namespace k2260sim {

struct Limits {
    double min;
    double max;
};

double ReferenceFrequency(const GeneratorSettings& settings);

// Sine and user waveforms reach a quarter of the reference, square a sixteenth and triangle
// and ramp an 800th of it, in either frequency range: the low range gets the high range's
// ceiling, the only one known, since a ceiling of 0 Hz would leave these functions no frequency
// at all after *RST. DC plays at any frequency the sine allows.
double MaxOutputFrequency(const GeneratorSettings& settings);
Limits FrequencyLimits(const GeneratorSettings& settings);

// The amplitude in the current unit from a peak voltage, and back.
double AmplitudeInUnit(const GeneratorSettings& settings, double peakVolts);
double PeakFromUnit(const GeneratorSettings& settings, double value);

// In the current unit; the peak amplitude plus the offset magnitude stays within the output's
// peak voltage (5.12 V into a matched load, twice that into an open circuit).
Limits AmplitudeLimits(const GeneratorSettings& settings);
Limits OffsetLimits(const GeneratorSettings& settings);

Limits PmDeviationLimits(const GeneratorSettings& settings); // in the current PM unit

} // namespace k2260sim
