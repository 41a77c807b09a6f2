#pragma once

#include <cstdint>
#include <optional>

// The highest frequency the generator plays a function at, from the reference frequency R (Hz):
// a fixed fraction of R by function. The frequency range does not lower it: the low range has
// the high range's ceiling, as the module has, since a ceiling of 0 Hz would leave square,
// triangle and ramp no frequency at all in the range *RST starts in. DC, and a function code
// outside the function list, has none.
std::optional<double> MaxOutputFrequency(int16_t functionCode, double reference);
