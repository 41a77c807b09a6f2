/*
 * Looks letters up in a fixed table of small bitmaps, each drawn as nine strings of '#' and '.'
 * from the top row down. A caller takes a glyph from FindGlyph, then asks its On for one cell at a
 * time within the glyph's width.
 */
#include "resources/PixelFont.h"

#include <algorithm>

namespace resources::art {

namespace {

// Fits only glyphs five columns wide; the three-wide 'I' and 'l' spell their empty rows as "...".
constexpr std::string_view kBlank5 = ".....";

// Each row has to be as long as the glyph's width, because On indexes it without a check. Rows 0
// to 6 stand above the baseline, 7 and 8 below: 'g' puts "....#" and ".###." there, 'C' two blank
// rows. The order is free, but of two entries for one character only the first would be found.
constexpr Glyph kGlyphs[] = {
    {'C', 5, {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###.", kBlank5, kBlank5}},
    {'E', 5, {"#####", "#....", "#....", "####.", "#....", "#....", "#####", kBlank5, kBlank5}},
    {'I', 3, {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###", "...", "..."}},
    {'M', 5, {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", kBlank5, kBlank5}},
    {'S', 5, {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###.", kBlank5, kBlank5}},
    {'T', 5, {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", kBlank5, kBlank5}},
    {'V', 5, {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", kBlank5, kBlank5}},
    {'X', 5, {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#", kBlank5, kBlank5}},
    {'Y', 5, {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#..", kBlank5, kBlank5}},
    {'a', 5, {kBlank5, kBlank5, ".###.", "....#", ".####", "#...#", ".####", kBlank5, kBlank5}},
    {'e', 5, {kBlank5, kBlank5, ".###.", "#...#", "#####", "#....", ".###.", kBlank5, kBlank5}},
    {'g', 5, {kBlank5, kBlank5, ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'l', 3, {"##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###", "...", "..."}},
    {'n', 5, {kBlank5, kBlank5, "#.##.", "##..#", "#...#", "#...#", "#...#", kBlank5, kBlank5}},
    {'o', 5, {kBlank5, kBlank5, ".###.", "#...#", "#...#", "#...#", ".###.", kBlank5, kBlank5}},
    {'p', 5, {kBlank5, kBlank5, "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {'r', 5, {kBlank5, kBlank5, "#.##.", "##..#", "#....", "#....", "#....", kBlank5, kBlank5}},
    {'u', 5, {kBlank5, kBlank5, "#...#", "#...#", "#...#", "#..##", ".##.#", kBlank5, kBlank5}},
    {'v', 5, {kBlank5, kBlank5, "#...#", "#...#", "#...#", ".#.#.", "..#..", kBlank5, kBlank5}},
    {'y', 5, {kBlank5, kBlank5, "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'&', 5, {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#", kBlank5, kBlank5}},
};

} // namespace

// Matches case exactly: 'C' is found, 'c' gives null. The pointer leads into the static table, so
// callers must not free it.
const Glyph* FindGlyph(char c) {
    const auto found = std::find_if(std::begin(kGlyphs), std::end(kGlyphs),
                                    [c](const Glyph& glyph) { return glyph.character == c; });
    return found == std::end(kGlyphs) ? nullptr : &*found;
}

} // namespace resources::art
