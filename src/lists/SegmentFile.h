#pragma once

#include "lists/ListRecords.h"

#include <string>
#include <string_view>
#include <vector>

// The segment file: the voltages of points 1 to point count as one line of "%g" values
// separated by commas, nothing else.

std::string FormatSegmentFile(const SegmentRecord& segment);

// Takes a segment file's fields as the point count and points 1 to count. False, with the
// record unchanged, when there are more fields than the record holds points.
bool ApplySegmentFields(const std::vector<std::string>& fields, SegmentRecord& segment);

// The whole reader on a file's text.
bool ReadSegmentText(std::string_view text, SegmentRecord& segment);
