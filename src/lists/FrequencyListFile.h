#pragma once

#include "lists/ListRecords.h"

#include <span>
#include <string>

// The frequency list file: frequencies 1 to the point count in hertz, as "%g" writes them with
// an exponent of at least three digits, separated by commas, with no header and no line end.

std::string FormatFrequencyListFile(const FrequencyListRecord& record);

// Takes a file's fields (as the list file reader splits them) into the record, each read as
// atof reads it; the point count becomes their number (no fields: one frequency of 0, as an
// empty file gives) and the current point stays. False, and the record unchanged, when there
// are more than the record holds.
bool LoadFrequencyListFields(std::span<const std::string> fields, FrequencyListRecord& record);
