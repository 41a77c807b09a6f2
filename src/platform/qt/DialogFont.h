#pragma once

#include "platform/gui/Geometry.h"

#include <QFont>
#include <string>

namespace qtgui {

// The font of every dialog. The templates ask for 8-point "MS Sans Serif", which Linux lacks;
// this is the one place that substitutes it: "Liberation Sans", else "DejaVu Sans", else the
// sans-serif face fontconfig offers, at the pixel size whose dialog base units come closest to
// those of MS Sans Serif 8 pt at 96 dpi (6 x 13 pixels), its letters set closer so that they
// are on average no wider than the base unit. Chosen once; needs the QApplication.
const QFont& DialogFont();

// The dialog base units of DialogFont(), measured once.
gui::Size DialogBaseUnits();

// The font a painter selects by name: the dialog substitute for "MS Sans Serif" (or no name),
// scaled from its 8-point size; any other family at pointSize points of a 96-dpi screen, as the
// panels were laid out for.
QFont PainterFont(const std::string& family, int pointSize, bool bold);

} // namespace qtgui
