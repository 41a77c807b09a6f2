#pragma once

#include "panels/PanelDialog.h"

#include <cstdint>
#include <optional>
#include <vector>

// The reference oscillator sources of the Freq Source list, in code order: INT 1, INT 2,
// EXTERNAL, CLK 10, ECL TRIG 0, ECL TRIG 1.
std::vector<ListEntry> ReferenceSourceEntries();

// Whether the source is fed from outside (EXTERNAL, ECL TRIG 0, ECL TRIG 1), so that its
// frequency is the external reference frequency.
bool IsExternalReference(int16_t sourceCode);

// The frequency of an internal source in Hz; none for an external source and for a code
// outside the list (a reply the instrument layer did not recognise).
std::optional<double> InternalReferenceFrequency(int16_t sourceCode);

// What the panel sends as the external reference frequency whenever it selects an external
// source, and the highest the operator may enter.
inline constexpr double kExternalReferenceDefault = 42949672;
