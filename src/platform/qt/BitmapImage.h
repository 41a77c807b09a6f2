#pragma once

#include "platform/gui/Bitmap.h"

#include <QImage>

namespace qtgui {

// The bitmap as an opaque Qt image of its own size; a null image when the bitmap holds fewer
// pixels than its size says.
QImage ToQImage(const gui::Bitmap& bitmap);

} // namespace qtgui
