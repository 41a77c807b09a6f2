#pragma once

#include "builder/Samples.h"

#include <cstddef>
#include <vector>

// Linear resampling: point k of the P points made (k = 0 .. P-1) takes the source's value at
// position k * (M - 1) / (P - 1) of its M samples, interpolated on the straight line between
// the two samples around it; so the first and the last sample are kept. With times (a
// two-column file) the positions are the times t0 + k * (tLast - t0) / (P - 1), interpolated
// between the samples before and after each. No filter is applied: a source made much shorter
// keeps only the samples it passes through.
namespace builder {

std::vector<double> Resample(const Samples& source, std::size_t points);

} // namespace builder
