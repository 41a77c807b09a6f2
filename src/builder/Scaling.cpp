/*
 * Maps values to volts in place and finds the first value outside a range, with the message that
 * reports it.
 */
#include "builder/Scaling.h"

#include "controls/EngineeringNumber.h"

#include <algorithm>

namespace builder {

void ApplyScaling(std::span<double> values, const Scaling& scaling) {
    if (scaling.mode == ScalingMode::kAsTheyStand || values.empty()) {
        return;
    }
    // Both extremes are copied out before the loop, because the iterators point into the values
    // being overwritten.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const double minimum = *low;
    const double span = *high - minimum;
    for (double& value : values) {
        // With peak 2 and offset 1, the values 0, 5 and 10 become -1, 1 and 3.
        value = span > 0 ? scaling.offset + scaling.peak * (2 * (value - minimum) / span - 1)
                         : scaling.offset;
    }
}

std::optional<std::size_t> FirstOutside(std::span<const double> values, double low, double high) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Written as a negation so that a NaN, which fails both comparisons, counts as outside.
        if (!(values[i] >= low && values[i] <= high)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string OutsideRangeMessage(std::size_t index, double value, double low, double high) {
    return "Point " + std::to_string(index + 1) + " (" + FormatGeneral(value) +
           " V) lies beyond the instrument's amplitude range of " + FormatGeneral(low) + " to " +
           FormatGeneral(high) + " V. Nothing was sent.";
}

} // namespace builder
