#pragma once

#include "builder/Samples.h"
#include "builder/Scaling.h"

#include <cstdint>
#include <string_view>
#include <vector>

// From a source to the segment's volts: resampled to the number of points, then scaled.
namespace builder {

struct Shaping {
    int32_t points = 0;
    Scaling scaling;
};

// The point count typed in a box: a whole number from 4 to 262,144.
Outcome<int32_t> ReadPointCount(std::string_view text);

// The scaling of the mode with the peak and offset typed (volts; a decimal comma is taken);
// the peak must be above 0. The texts are read only for kPeakAndOffset.
Outcome<Scaling> ReadScaling(ScalingMode mode, std::string_view peak, std::string_view offset);

std::vector<double> ShapeSamples(const Samples& source, const Shaping& shaping);

// The point count a source suggests: its length, within 4 to 262,144.
int32_t SuggestedPointCount(std::size_t sourceLength);

} // namespace builder
