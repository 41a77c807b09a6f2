#pragma once

#include "panels/PanelDialog.h"

#include <cstdint>
#include <vector>

// The four values that describe a sweep.
enum class SweepValue { kStart, kStop, kCenter, kSpan };

// The frequency edit modes, in code order: which two of the four values the operator edits
// (0 Start/Stop, 1 Start/Center, 2 Start/Span, 3 Center/Span, 4 Center/Stop, 5 Stop/Span); the
// instrument derives the other two.
std::vector<ListEntry> EditModeEntries();

// Whether the edit mode edits the value; false for every value when the code is not a mode.
bool EditModeEdits(int16_t editMode, SweepValue value);
