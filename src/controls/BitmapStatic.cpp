/*
 * Looks the bitmap up once, at construction, and draws it through the kept reference at each
 * paint.
 */
#include "controls/BitmapStatic.h"

#include "platform/gui/Painter.h"
#include "resources/Bitmaps.h"

CBitmapStatic::CBitmapStatic(int bitmapId) : bitmap_(resources::BitmapResource(bitmapId)) {}

bool CBitmapStatic::Paint(gui::Control& /*control*/, gui::Painter& painter) {
    painter.DrawBitmap({0, 0}, bitmap_);
    return true;
}
