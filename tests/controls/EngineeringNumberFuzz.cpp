// Feeds arbitrary operator text to the numeric entry rules and checks what they promise: no
// crash, a parsed real is 0 or inside its range, a leading integer agrees with strtol clamped to
// 32 bits, a formatted value reads back within six significant digits and passes the entry
// dialogs' check, and a whole number the check takes is a number to the real check too.
#include "controls/EngineeringNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

int32_t ReferenceInteger(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double limited = ParseEngineering(text, -1e6, 6e7);
    Check(limited == 0 || (limited >= -1e6 && limited <= 6e7));

    const double huge = std::numeric_limits<double>::max();
    const double value = ParseEngineering(text, -huge, huge);
    Check(!std::isnan(value));

    const std::string asC(text.substr(0, text.find('\0')));
    Check(ParseLeadingInteger(text) == ReferenceInteger(asC));

    if (ReadsAsInteger(text)) {
        Check(ReadsAsEngineeringNumber(text));
    }

    const std::string shown = FormatEngineering(value);
    Check(ReadsAsEngineeringNumber(shown));
    const double back = ParseEngineering(shown, -huge, huge);
    if (std::fabs(value) < 1e-15) {
        Check(back == 0);
    } else {
        Check(std::fabs(back - value) <= std::fabs(value) * 5e-6);
    }
    return 0;
}
