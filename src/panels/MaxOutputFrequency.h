#pragma once

#include <cstdint>
#include <optional>

// The highest frequency the generator plays a function at, from the reference frequency R (Hz)
// and the frequency range r (0 Low, 1 High): a fixed fraction of R, which square, triangle and
// ramp multiply by r, so their maximum is 0 in the low range. DC, and a function code outside
// the function list, has none.
std::optional<double> MaxOutputFrequency(int16_t functionCode, double reference, int16_t range);
