#include "device/SweepFrequencies.h"

namespace k2260sim {

namespace {

void FromEnds(GeneratorSettings& s) {
    s.center = (s.start + s.stop) * 0.5;
    s.span = s.stop - s.start;
}

void FromCenter(GeneratorSettings& s) {
    s.start = s.center - s.span * 0.5;
    s.stop = s.center + s.span * 0.5;
}

} // namespace

void SetSweepStart(GeneratorSettings& settings, double hertz) {
    settings.start = hertz;
    FromEnds(settings);
}

void SetSweepStop(GeneratorSettings& settings, double hertz) {
    settings.stop = hertz;
    FromEnds(settings);
}

void SetSweepCenter(GeneratorSettings& settings, double hertz) {
    settings.center = hertz;
    FromCenter(settings);
}

void SetSweepSpan(GeneratorSettings& settings, double hertz) {
    settings.span = hertz;
    FromCenter(settings);
}

} // namespace k2260sim
