#pragma once

#include "platform/gui/DialogUnits.h"
#include "platform/gui/Geometry.h"

#include <QFont>
#include <QRect>

namespace qtgui {

// Dialog base units of a font as the Windows dialog manager takes them: width the average of
// the 52 Latin letters (rounded), height the character height.
gui::Size MeasureBaseUnits(const QFont& font);

// A control's template place and size in pixels: each of x, y, width and height converted on
// its own, as the dialog manager creates controls.
QRect ControlRect(gui::Size baseUnits, int x, int y, int width, int height);

} // namespace qtgui
