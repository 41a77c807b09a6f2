#pragma once

#include "lists/ListRecords.h"

#include <span>
#include <string>

// The sequence file: one line of fields, each entry's repetition count and segment name,
// separated by commas, with no header and no line end.

// The text of entries 1 to the entry count; counts as "%hd" writes them, names as stored.
std::string FormatSequenceFile(const SequenceRecord& record);

// Takes a file's fields (as the list file reader splits them) into the record: each pair is an
// entry's repetition count (atoi, in 16 bits) and segment name, a last field without its pair
// gives an empty name. The entry count becomes the number of entries (no fields: one entry
// without count and name, as an empty file gives); false, and the record unchanged, when there
// are more than the record holds.
bool LoadSequenceFields(std::span<const std::string> fields, SequenceRecord& record);
