#pragma once

// A tiny bitmap font of our own for the letters the program's pictures spell: capitals seven
// rows high, lower case with two rows of descenders below the baseline. Internal to the
// resources library.

#include <array>
#include <string_view>

namespace resources::art {

inline constexpr int kGlyphRows = 9;      // 7 above the baseline, 2 below
inline constexpr int kGlyphCapHeight = 7; // rows of a capital

struct Glyph {
    char character;
    int width;
    std::array<std::string_view, kGlyphRows> rows; // '#' is ink

    bool On(int column, int row) const { return rows[row][column] == '#'; }
};

// The glyph of c, or null when the font lacks it.
const Glyph* FindGlyph(char c);

} // namespace resources::art
