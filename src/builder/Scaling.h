#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// How the builder turns a source's values into volts.
namespace builder {

enum class ScalingMode {
    kAsTheyStand,   // the values are volts
    kPeakAndOffset, // the values are stretched to run from offset - peak to offset + peak
};

struct Scaling {
    ScalingMode mode = ScalingMode::kAsTheyStand;
    double peak = 1.0;   // volts
    double offset = 0.0; // volts
};

// With kPeakAndOffset the smallest value becomes offset - peak and the largest offset + peak;
// values that are all alike become the offset.
void ApplyScaling(std::span<double> values, const Scaling& scaling);

// The index of the first value outside [low, high], if any.
std::optional<std::size_t> FirstOutside(std::span<const double> values, double low, double high);

// The message that refuses point index (0-based) for lying outside [low, high] volts.
std::string OutsideRangeMessage(std::size_t index, double value, double low, double high);

} // namespace builder
