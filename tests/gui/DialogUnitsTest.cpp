/*
 * Checks the rounding arithmetic that turns dialog units into pixels.
 */
#include "platform/gui/DialogUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroWithoutOverflow) {
    struct Case {
        int a, b, c, expected;
    };
    // 13 × 6 / 4 = 19.5 gives 20 and its negative -20; a zero divisor gives -1. The last product,
    // 6000000000, exceeds 32 bits.
    const Case cases[] = {
        {13, 6, 4, 20}, {-13, 6, 4, -20}, {5, 6, 4, 8},
        {1, 13, 8, 2},  {3, 13, 8, 5},    {180, 13, 8, 293},
        {7, 1, -2, -4}, {1, 1, 0, -1},    {2000000000, 3, 4, 1500000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gui::MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    }
}

TEST(MapDialogUnits, ConvertsEachCoordinateOnItsOwn) {
    // Horizontally 122 × 6 / 4 = 183; vertically 89 × 13 / 8 = 144.625 becomes 145.
    EXPECT_EQ(gui::MapDialogUnits({10, 5, 122, 89}, {6, 13}), (gui::Rect{15, 8, 183, 145}));
}

} // namespace
