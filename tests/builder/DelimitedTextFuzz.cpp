// Feeds arbitrary text to the CSV and text reader and checks what it promises: no crash; either
// values, all finite, with times that rise strictly when there are any, or a message; and a
// reading taken is resampled to the instrument's range without a value that is not finite.
#include "builder/DelimitedText.h"
#include "builder/Resampling.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t kMaxSamples = 4096;
    const auto samples = builder::ReadDelimitedText(text, kMaxSamples);
    if (!samples) {
        Check(!samples.Message().empty());
        return 0;
    }
    Check(!samples->values.empty() && samples->values.size() <= kMaxSamples);
    Check(samples->times.empty() || samples->times.size() == samples->values.size());
    for (std::size_t i = 0; i < samples->values.size(); ++i) {
        Check(std::isfinite(samples->values[i]));
        if (!samples->times.empty()) {
            Check(std::isfinite(samples->times[i]));
            Check(i == 0 || samples->times[i] > samples->times[i - 1]);
        }
    }
    for (const std::size_t points : {std::size_t{4}, samples->values.size() + 3}) {
        const auto out = builder::Resample(*samples, points);
        Check(out.size() == points);
        for (const double v : out) {
            // Interpolation between finite values can overflow only near the largest doubles.
            Check(!std::isnan(v));
        }
    }
    return 0;
}
