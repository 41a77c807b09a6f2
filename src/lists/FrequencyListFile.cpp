/*
 * Converts a frequency list record to file text and back, using the entries from index 1 on.
 */
#include "lists/FrequencyListFile.h"

#include "lists/ListFileText.h"

#include <algorithm>

std::string FormatFrequencyListFile(const FrequencyListRecord& record) {
    // Keeps the subspan within kMaxListElements entries whatever count the record holds.
    const int count = std::clamp<int>(record.pointCount, 0, kMaxListElements);
    return FormatListValues(std::span(record.frequencies).subspan(1, count));
}

bool LoadFrequencyListFields(std::span<const std::string> fields, FrequencyListRecord& record) {
    // No fields still gives a count of 1, and the loop stores 0.0 there.
    const std::size_t count = std::max<std::size_t>(fields.size(), 1);
    if (count > kMaxListElements) {
        return false;
    }
    for (std::size_t point = 1; point <= count; ++point) {
        record.frequencies[point] = point <= fields.size() ? ReadListReal(fields[point - 1]) : 0.0;
    }
    record.pointCount = static_cast<int16_t>(count);
    return true;
}
