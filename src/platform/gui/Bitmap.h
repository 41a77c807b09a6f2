#pragma once

#include "platform/gui/Geometry.h"

#include <cstddef>
#include <vector>

namespace gui {

// A picture held in memory, drawn unscaled at its own size: width × height colours, row by row
// from the top-left.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Color At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

} // namespace gui
