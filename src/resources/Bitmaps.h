#pragma once

#include "platform/gui/Bitmap.h"

namespace resources {

// The pictures of the resource file, drawn in code: bitmap 104 (the maker's logo, 128 × 39)
// and 105 (the VXIplug&play badge, 77 × 41), both on the teal of the Main panel's top box, and
// icon group 2 (the application icon, 32 × 32) on the dialogs' light grey. Each throws
// std::out_of_range for an id the resource file lacks.
const gui::Bitmap& BitmapResource(int id);
const gui::Bitmap& IconResource(int id);

} // namespace resources
