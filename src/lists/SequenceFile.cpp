/*
 * Turns a sequence record into the text of its file and a file's fields back into a record, where
 * entries count from 1 and fields from 0.
 */
#include "lists/SequenceFile.h"

#include "lists/ListFileText.h"

#include <algorithm>

std::string FormatSequenceFile(const SequenceRecord& record) {
    std::string text;
    for (int entry = 1; entry <= record.entryCount && entry <= kMaxListElements; ++entry) {
        if (entry > 1) {
            text += ',';
        }
        text += std::to_string(record.repetitions[entry]) + ',' + record.segments[entry];
    }
    return text;
}

// No fields at all read as the empty file does: one entry without count and name.
bool LoadSequenceFields(std::span<const std::string> fields, SequenceRecord& record) {
    // Rounds up: 3 fields make 2 entries, the second with a count and an empty name.
    const std::size_t entries = std::max<std::size_t>((fields.size() + 1) / 2, 1);
    // Checked before the first write, so a refusal cannot leave a half-filled record.
    if (entries > kMaxListElements) {
        return false;
    }
    const auto field = [&](std::size_t index) {
        return index < fields.size() ? fields[index] : std::string();
    };
    for (std::size_t entry = 1; entry <= entries; ++entry) {
        record.repetitions[entry] = ReadListInteger(field(2 * entry - 2));
        record.segments[entry] = field(2 * entry - 1);
    }
    record.entryCount = static_cast<int16_t>(entries);
    return true;
}
