#pragma once

#include "platform/gui/Geometry.h"

namespace gui {

// a × b / c rounded to the nearest integer, halves away from zero, as Windows' MulDiv; -1 when
// c is 0.
int MulDiv(int a, int b, int c);

// Dialog units to pixels for a dialog font whose base units (average character width and
// height in pixels) are baseUnits: x and widths in quarters of the width, y and heights in
// eighths of the height, each coordinate rounded on its own as Windows does.
Rect MapDialogUnits(Rect dialogUnits, Size baseUnits);

} // namespace gui
