// Feeds arbitrary text to the formula entry and checks what it promises: no crash or hang;
// either one finite value per point, or a message.
#include "builder/Formula.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string formula(reinterpret_cast<const char*>(data), size);
    constexpr int32_t kPoints = 16;
    const auto values = builder::EvaluateFormula(formula, kPoints);
    if (!values) {
        Check(!values.Message().empty());
        return 0;
    }
    Check(values->size() == static_cast<std::size_t>(kPoints));
    for (const double v : *values) {
        Check(std::isfinite(v));
    }
    return 0;
}
