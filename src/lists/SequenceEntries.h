#pragma once

#include "lists/ListRecords.h"

#include <optional>
#include <string>

// What the sequence panel judges in its entries before it sends or saves them.

// Why the first entry up to the entry count cannot be sent: no segment name, or a repetition
// count never set (an entry the arrows added but never showed). Nothing when all are complete.
std::optional<std::string> IncompleteEntryMessage(const SequenceRecord& record);

// Why the sequence cannot be saved: the first entry whose segment name holds a comma, which a
// sequence file would read as two fields. Nothing when every name can be kept.
std::optional<std::string> UnsavableEntryMessage(const SequenceRecord& record);
