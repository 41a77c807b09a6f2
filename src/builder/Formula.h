#pragma once

#include "builder/Samples.h"

#include <cstdint>
#include <string>
#include <vector>

// A waveform from a formula in x (0 to 1 over the segment), n (0 to N-1), N and pi, with
// muParser's functions (sin, cos, exp, sqrt, abs, min, max, the ?: choice, ...). Parsed once
// and evaluated over all points in muParser's bulk mode.
namespace builder {

// The longest formula taken; longer text is refused unparsed.
inline constexpr std::size_t kMaxFormulaLength = 4096;

// The values at points n = 0 .. points-1, where x = n / (points - 1). A syntax error names its
// position (the first character is 1); a point whose value is not a finite number is named.
Outcome<std::vector<double>> EvaluateFormula(const std::string& formula, int32_t points);

} // namespace builder
