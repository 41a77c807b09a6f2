#pragma once

#include "platform/gui/Geometry.h"

#include <QFont>
#include <QRect>

namespace qtgui {

// Dialog base units of a font as the Windows dialog manager takes them: the average width of
// the 52 Latin letters (rounded) and the character height.
struct BaseUnits {
    int x = 0;
    int y = 0;
};

BaseUnits MeasureBaseUnits(const QFont& font);

// number * numerator / denominator rounded to the nearest integer, halves away from zero.
int MulDiv(int number, int numerator, int denominator);

// A control's template place and size in pixels: each of x, y, width and height converted on
// its own, as the dialog manager creates controls.
QRect ControlRect(BaseUnits units, int x, int y, int width, int height);

// Each edge converted, as MapDialogRect does.
gui::Rect MapDialogRect(BaseUnits units, gui::Rect dialogUnits);

} // namespace qtgui
