#pragma once

#include "platform/gui/Geometry.h"

// The colour table the panels and their controls draw with. Indexes 2, 3 and 7 follow the
// system's current button colours; the others are fixed.
namespace palette {
inline constexpr int kWhite = 0;
inline constexpr int kBlack = 1;
inline constexpr int kButtonShadow = 2;
inline constexpr int kButtonHighlight = 3;
inline constexpr int kDarkGrey = 4;
inline constexpr int kGrey = 5;
inline constexpr int kLightGrey = 6;
inline constexpr int kButtonFace = 7;
inline constexpr int kTeal = 8;
} // namespace palette

// The colour of a palette index; an index outside the table is white.
gui::Color GetPaletteColor(int index);
