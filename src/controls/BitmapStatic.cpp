#include "controls/BitmapStatic.h"

#include "platform/gui/Painter.h"
#include "resources/Bitmaps.h"

CBitmapStatic::CBitmapStatic(int bitmapId) : bitmapId_(bitmapId) {}

bool CBitmapStatic::Paint(gui::Control& /*control*/, gui::Painter& painter) {
    painter.DrawBitmap({0, 0}, resources::BitmapResource(bitmapId_));
    return true;
}
