#include "device/SignalLimits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace k2260sim {

namespace {

constexpr double kMatchedPeak = 5.12;
constexpr double kLowestDbm = -100;

// Peak over RMS of the waveform; DC, square and user waveforms count their peak.
double CrestFactor(WaveFunction function) {
    switch (function) {
    case WaveFunction::kSine:
        return std::numbers::sqrt2;
    case WaveFunction::kTriangle:
    case WaveFunction::kRamp:
        return std::sqrt(3.0);
    default:
        return 1;
    }
}

double PowerLoad(const GeneratorSettings& settings) {
    return settings.outputLoad >= kInfiniteLoad ? settings.outputImpedance : settings.outputLoad;
}

double OutputPeak(const GeneratorSettings& settings) {
    return settings.outputLoad >= kInfiniteLoad ? 2 * kMatchedPeak : kMatchedPeak;
}

double WattsFromRms(double rms, double load) {
    return rms * rms / load;
}

} // namespace

double ReferenceFrequency(const GeneratorSettings& settings) {
    switch (settings.reference) {
    case ReferenceSource::kInternal1:
        return 40e6;
    case ReferenceSource::kInternal2:
        return 42949672.96;
    case ReferenceSource::kClock10:
        return 10e6;
    default:
        return settings.externalReference;
    }
}

double MaxOutputFrequency(const GeneratorSettings& settings) {
    const double reference = ReferenceFrequency(settings);
    switch (settings.function) {
    case WaveFunction::kSquare:
        return reference * 0.0625;
    case WaveFunction::kTriangle:
    case WaveFunction::kRamp:
        return reference * 0.00125;
    default:
        return reference * 0.25;
    }
}

Limits FrequencyLimits(const GeneratorSettings& settings) {
    return {0, MaxOutputFrequency(settings)};
}

double AmplitudeInUnit(const GeneratorSettings& settings, double peak) {
    const double rms = peak / CrestFactor(settings.function);
    switch (settings.voltageUnit) {
    case VoltageUnit::kVolt:
    case VoltageUnit::kVoltPeak:
        return peak;
    case VoltageUnit::kVoltPeakToPeak:
        return 2 * peak;
    case VoltageUnit::kVoltRms:
        return rms;
    case VoltageUnit::kWatt:
        return WattsFromRms(rms, PowerLoad(settings));
    case VoltageUnit::kDbm: {
        const double watts = WattsFromRms(rms, PowerLoad(settings));
        if (!(watts > 0)) {
            return kLowestDbm;
        }
        // Rounded to the level's resolution, so that 0 dBm reads back as 0 and not as the
        // rounding error of the conversion.
        const double dbm = std::round(10 * std::log10(watts / 1e-3) * 1e9) / 1e9;
        return std::max(kLowestDbm, dbm);
    }
    }
    return peak;
}

double PeakFromUnit(const GeneratorSettings& settings, double value) {
    const double crest = CrestFactor(settings.function);
    switch (settings.voltageUnit) {
    case VoltageUnit::kVolt:
    case VoltageUnit::kVoltPeak:
        return value;
    case VoltageUnit::kVoltPeakToPeak:
        return value / 2;
    case VoltageUnit::kVoltRms:
        return value * crest;
    case VoltageUnit::kWatt:
        return std::sqrt(std::max(0.0, value) * PowerLoad(settings)) * crest;
    case VoltageUnit::kDbm:
        return std::sqrt(1e-3 * std::pow(10, value / 10) * PowerLoad(settings)) * crest;
    }
    return value;
}

Limits AmplitudeLimits(const GeneratorSettings& settings) {
    const double peak = std::max(0.0, OutputPeak(settings) - std::fabs(settings.offset));
    const double max = AmplitudeInUnit(settings, peak);
    switch (settings.voltageUnit) {
    case VoltageUnit::kWatt:
        return {0, max};
    case VoltageUnit::kDbm:
        return {kLowestDbm, max};
    default:
        return {-max, max};
    }
}

Limits OffsetLimits(const GeneratorSettings& settings) {
    const double max = std::max(0.0, OutputPeak(settings) - std::fabs(settings.amplitudePeak));
    return {-max, max};
}

Limits PmDeviationLimits(const GeneratorSettings& settings) {
    const double max = settings.pmInRadians ? 2 * std::numbers::pi : 360;
    return {-max, max};
}

} // namespace k2260sim
