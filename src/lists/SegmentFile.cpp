/*
 * Converts between a segment record and the fields of its file. Writing takes the points up to the
 * count; reading sets the count from the number of fields. The record counts from 1 and the fields
 * from 0, so both directions shift by one.
 */
#include "lists/SegmentFile.h"

#include "lists/ListFileText.h"

#include <algorithm>
#include <span>

std::string FormatSegmentFile(const SegmentRecord& segment) {
    const auto count =
        static_cast<std::size_t>(std::clamp<int>(segment.pointCount, 0, kMaxListElements));
    // Starts at 1 to leave out the unused element; the clamp to 100 keeps the span within the 101
    // elements.
    return FormatListValues(std::span(segment.points).subspan(1, count));
}

bool ApplySegmentFields(const std::vector<std::string>& fields, SegmentRecord& segment) {
    // Checked before the first assignment, so that a refusal leaves the record whole.
    if (fields.size() > static_cast<std::size_t>(kMaxListElements)) {
        return false;
    }
    segment.pointCount = static_cast<int16_t>(fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        segment.points[k + 1] = ReadListReal(fields[k]);
    }
    return true;
}

bool ReadSegmentText(std::string_view text, SegmentRecord& segment) {
    const auto fields = SplitListFields(text, kMaxListElements);
    return fields && ApplySegmentFields(*fields, segment);
}
