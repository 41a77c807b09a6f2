// Feeds arbitrary file contents to the segment file reader and checks what it promises: no
// crash; either the file is taken, with 1 to 100 points and nothing beyond them touched, or it
// holds more than 100 values and the segment is left exactly as it was; a taken segment saved
// and read again gives back its values to six significant digits.
#include "lists/ListFileText.h"
#include "lists/SegmentFile.h"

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

constexpr double kUntouched = -12345.678;

SegmentRecord Sentinel() {
    SegmentRecord segment;
    segment.pointCount = 7;
    segment.currentPoint = 3;
    segment.name = "KEEP";
    segment.points.fill(kUntouched);
    return segment;
}

bool SameToSixDigits(double a, double b) {
    if (std::isinf(a) || std::fabs(a) > 1e307) {
        return true; // rounding to six digits may carry the largest doubles past the range
    }
    return std::fabs(a - b) <= std::fabs(a) * 5e-6;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SegmentRecord segment = Sentinel();
    const bool taken = ReadSegmentText(text, segment);
    const auto fields = SplitListFields(text, size + 1);
    Check(fields.has_value());
    if (!taken) {
        Check(fields->size() > static_cast<size_t>(kMaxListElements));
        Check(segment.pointCount == 7 && segment.points == Sentinel().points);
        return 0;
    }
    Check(segment.pointCount >= 1 && segment.pointCount <= kMaxListElements);
    Check(static_cast<size_t>(segment.pointCount) == fields->size());
    Check(segment.name == "KEEP" && segment.currentPoint == 3);
    for (int k = segment.pointCount + 1; k <= kMaxListElements; ++k) {
        Check(segment.points[static_cast<size_t>(k)] == kUntouched);
    }
    SegmentRecord again = Sentinel();
    Check(ReadSegmentText(FormatSegmentFile(segment), again));
    Check(again.pointCount == segment.pointCount);
    for (int k = 1; k <= segment.pointCount; ++k) {
        const auto i = static_cast<size_t>(k);
        Check(!std::isnan(segment.points[i]));
        Check(SameToSixDigits(segment.points[i], again.points[i]));
    }
    return 0;
}
