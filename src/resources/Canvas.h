#pragma once

// A small raster canvas for drawing the program's own pictures in code: anti-aliased shapes
// from distance functions (each pixel is covered by how far its centre lies inside the shape)
// and crisp pixel-font text. Internal to the resources library.

#include "platform/gui/Bitmap.h"

#include <string_view>
#include <vector>

namespace resources::art {

struct PointF {
    double x = 0;
    double y = 0;
};

class Canvas {
public:
    Canvas(int width, int height, gui::Color background);

    int Width() const { return bitmap_.width; }
    int Height() const { return bitmap_.height; }

    // Mixes colour into the pixel by coverage 0..1; pixels outside are ignored.
    void Blend(int x, int y, gui::Color color, double coverage);

    void FillRoundedRect(double left, double top, double right, double bottom, double radius,
                         gui::Color color);
    void StrokeRoundedRect(double left, double top, double right, double bottom, double radius,
                           double width, gui::Color color);
    void StrokeCircle(PointF centre, double radius, double width, gui::Color color);
    // A line through the points with round joins and caps.
    void StrokePolyline(const std::vector<PointF>& points, double width, gui::Color color);

    // Text in the built-in pixel font, each font pixel drawn as a scale × scale block; y is
    // the top of the capitals. Letters not in the font are left out. Returns the width drawn.
    int DrawText(std::string_view text, int x, int y, int scale, int spacing, gui::Color color);
    static int TextWidth(std::string_view text, int scale, int spacing);

    gui::Bitmap Take() { return std::move(bitmap_); }

private:
    template <typename Distance>
    void Cover(double left, double top, double right, double bottom, gui::Color color,
               Distance distance);

    gui::Bitmap bitmap_;
};

} // namespace resources::art
