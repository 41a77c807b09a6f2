/*
 * Converts dialog units to pixels with 64-bit intermediate products, so that multiplying two ints
 * cannot overflow.
 */
#include "platform/gui/DialogUnits.h"

#include <cstdint>

namespace gui {

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    // Adding half the divisor rounds the magnitude: 7 × 6 / 4 gives (42 + 2) / 4 = 11, and -7
    // gives -11.
    const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -rounded : rounded);
}

Rect MapDialogUnits(Rect dialogUnits, Size baseUnits) {
    return {MulDiv(dialogUnits.left, baseUnits.width, 4),
            MulDiv(dialogUnits.top, baseUnits.height, 8),
            MulDiv(dialogUnits.right, baseUnits.width, 4),
            MulDiv(dialogUnits.bottom, baseUnits.height, 8)};
}

} // namespace gui
