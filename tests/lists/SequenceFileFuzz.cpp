// Feeds arbitrary file contents to the sequence file reader and checks what it promises: no
// crash, never more entries than the record holds, a refused file leaves the record as it
// was, and what it took is written back into a text that reads the same again.
#include "lists/ListFileText.h"
#include "lists/SequenceFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool SameEntries(const SequenceRecord& a, const SequenceRecord& b) {
    if (a.entryCount != b.entryCount) {
        return false;
    }
    for (int i = 1; i <= a.entryCount; ++i) {
        if (a.repetitions[i] != b.repetitions[i] || a.segments[i] != b.segments[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SequenceRecord record;
    record.entryCount = 1;
    record.segments[1] = "BEFORE";
    const SequenceRecord before = record;

    const auto fields = SplitListFields(text, 2 * kMaxListElements);
    if (!fields || !LoadSequenceFields(*fields, record)) {
        Check(SameEntries(record, before));
        return 0;
    }
    Check(record.entryCount >= 1 && record.entryCount <= kMaxListElements);

    // Names without commas and of at most 24 characters come back unchanged.
    bool plain = true;
    for (int i = 1; i <= record.entryCount; ++i) {
        plain = plain && record.segments[i].find(',') == std::string::npos &&
                record.segments[i].size() <= kMaxListFieldLength;
    }
    if (plain) {
        SequenceRecord again;
        const auto written = SplitListFields(FormatSequenceFile(record), 2 * kMaxListElements);
        Check(written && LoadSequenceFields(*written, again) && SameEntries(record, again));
    }
    return 0;
}
