/*
 * Turns the texts typed in the builder into a checked point count and scaling, then makes the
 * segment's volts from a source with them. The readers return a message for the user when a text
 * is refused.
 */
#include "builder/SegmentShaping.h"

#include "builder/BuilderLimits.h"
#include "builder/DelimitedText.h"
#include "builder/Resampling.h"

#include <algorithm>
#include <charconv>

namespace builder {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

} // namespace

Outcome<int32_t> ReadPointCount(std::string_view text) {
    text = Trimmed(text);
    int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The number must use up the whole text, so "1000x" and "1e3" are refused. The count is read
    // as 64 bits and checked before it is narrowed.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        count < kMinSegmentPoints || count > kMaxSegmentPoints) {
        return Outcome<int32_t>::Failure("The number of points must be a whole number from " +
                                         std::to_string(kMinSegmentPoints) + " to " +
                                         std::to_string(kMaxSegmentPoints) + ".");
    }
    return static_cast<int32_t>(count);
}

Outcome<Scaling> ReadScaling(ScalingMode mode, std::string_view peak, std::string_view offset) {
    Scaling scaling;
    scaling.mode = mode;
    // The peak and offset are not looked at here, so a bad text left in their boxes does not stop
    // this mode.
    if (mode == ScalingMode::kAsTheyStand) {
        return scaling;
    }
    const auto peakValue = ParseDecimal(peak, true);
    // The negated comparison refuses a NaN as well as zero and negative numbers.
    if (!peakValue || !(*peakValue > 0)) {
        return Outcome<Scaling>::Failure("The peak amplitude must be a number of volts above 0.");
    }
    const auto offsetValue = ParseDecimal(offset, true);
    if (!offsetValue) {
        return Outcome<Scaling>::Failure("The offset must be a number of volts.");
    }
    scaling.peak = *peakValue;
    scaling.offset = *offsetValue;
    return scaling;
}

std::vector<double> ShapeSamples(const Samples& source, const Shaping& shaping) {
    // Resampling comes first so that the scaling sees the final points: a source peak that falls
    // between two of them would otherwise leave the segment short of its full amplitude.
    std::vector<double> volts = Resample(source, static_cast<std::size_t>(shaping.points));
    ApplyScaling(volts, shaping.scaling);
    return volts;
}

int32_t SuggestedPointCount(std::size_t sourceLength) {
    // Clamped before it is narrowed to 32 bits, so a very long source cannot overflow the count.
    return static_cast<int32_t>(std::clamp<std::size_t>(
        sourceLength, kMinSegmentPoints, static_cast<std::size_t>(kMaxSegmentPoints)));
}

} // namespace builder
