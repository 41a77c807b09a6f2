// Feeds arbitrary file contents to the frequency list file reader and checks what it promises:
// no crash, never more frequencies than the record holds, the current point untouched, a
// refused file leaving the record as it was.
#include "lists/FrequencyListFile.h"
#include "lists/ListFileText.h"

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
    FrequencyListRecord record;
    record.pointCount = 2;
    record.currentPoint = 7;
    record.frequencies[1] = 1000;
    record.frequencies[2] = 2000;
    const FrequencyListRecord before = record;

    const auto fields = SplitListFields(text, kMaxListElements);
    if (!fields || !LoadFrequencyListFields(*fields, record)) {
        Check(record.pointCount == before.pointCount && record.frequencies == before.frequencies);
        return 0;
    }
    Check(record.pointCount >= 1 && record.pointCount <= kMaxListElements);
    Check(static_cast<size_t>(record.pointCount) == fields->size());
    Check(record.currentPoint == 7);
    // The file writer takes back whatever the reader gave, within the record.
    const std::string written = FormatFrequencyListFile(record);
    Check(SplitListFields(written, kMaxListElements).has_value());
    return 0;
}
