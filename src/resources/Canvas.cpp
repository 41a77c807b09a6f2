/*
 * Draws shapes and pixel-font text into a colour bitmap. A shape gives Cover a bounding box and a
 * signed distance function, negative inside; Cover samples it at pixel centres and Blend mixes the
 * colour in by the resulting coverage. Text bypasses the distances and sends whole blocks of
 * pixels to Blend. Everything accumulates in bitmap_, so later calls paint over earlier ones.
 */
#include "resources/Canvas.h"

#include "resources/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace resources::art {

namespace {

// Coverage must lie in 0 to 1, which Blend ensures, or the cast could wrap. Half coverage of 255
// over 0 gives 127.5, rounded to 128.
std::uint8_t Mix(std::uint8_t under, std::uint8_t over, double coverage) {
    return static_cast<std::uint8_t>(std::lround(under + (over - under) * coverage));
}

// Signed distance from p to a rounded rectangle: negative inside.
double RoundedRectDistance(PointF p, double left, double top, double right, double bottom,
                           double radius) {
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    // hx and hy are the half extents of the box left after shrinking by the radius; measuring from
    // that box and subtracting the radius rounds the corners. For a square from 1 to 31 with
    // radius 6, hx is 9: the point (31, 16) has qx 6 and qy -9, giving 6 + 0 - 6 = 0, on the edge.
    const double hx = (right - left) / 2 - radius;
    const double hy = (bottom - top) / 2 - radius;
    const double qx = std::abs(p.x - cx) - hx;
    const double qy = std::abs(p.y - cy) - hy;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    const double inside = std::min(std::max(qx, qy), 0.0);
    return outside + inside - radius;
}

// How far the point lies outside the box of the segment from a to b, along x or y: never more
// than its distance from the segment.
double BoxDistance(PointF p, PointF a, PointF b) {
    const double dx = std::max({0.0, std::min(a.x, b.x) - p.x, p.x - std::max(a.x, b.x)});
    const double dy = std::max({0.0, std::min(a.y, b.y) - p.y, p.y - std::max(a.y, b.y)});
    return std::max(dx, dy);
}

double SegmentDistance(PointF p, PointF a, PointF b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // t is where p projects onto the line, as a fraction of the way from a to b. A zero-length
    // segment takes t = 0, avoiding a division by zero, and the clamp measures from the nearer
    // end, which gives strokes round caps.
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

Canvas::Canvas(int width, int height, gui::Color background) {
    bitmap_.width = width;
    bitmap_.height = height;
    bitmap_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), background);
}

void Canvas::Blend(int x, int y, gui::Color color, double coverage) {
    // The only clipping DrawText gets is here, so text may run over the edges.
    if (x < 0 || y < 0 || x >= bitmap_.width || y >= bitmap_.height || coverage <= 0) {
        return;
    }
    coverage = std::min(coverage, 1.0);
    auto& pixel = bitmap_.pixels[static_cast<size_t>(y * bitmap_.width + x)];
    pixel = {Mix(pixel.red, color.red, coverage), Mix(pixel.green, color.green, coverage),
             Mix(pixel.blue, color.blue, coverage)};
}

// Covers every pixel of the bounding box by how deep its centre lies in the shape; a pixel
// whose centre sits on the edge is half covered.
template <typename Distance>
void Canvas::Cover(double left, double top, double right, double bottom, gui::Color color,
                   Distance distance) {
    // The box is widened and cut to the bitmap, with x1 and y1 exclusive. A shape wholly outside
    // leaves an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(bitmap_.width, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(bitmap_.height, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Centres lie at half coordinates, so whole numbers fall on pixel borders. A distance
            // of 0.2 gives coverage 0.3; -0.5 or deeper gives full coverage, 0.5 or farther none.
            const double d = distance(PointF{x + 0.5, y + 0.5});
            Blend(x, y, color, std::clamp(0.5 - d, 0.0, 1.0));
        }
    }
}

void Canvas::FillRoundedRect(double left, double top, double right, double bottom, double radius,
                             gui::Color color) {
    Cover(left, top, right, bottom, color,
          [&](PointF p) { return RoundedRectDistance(p, left, top, right, bottom, radius); });
}

void Canvas::StrokeRoundedRect(double left, double top, double right, double bottom, double radius,
                               double width, gui::Color color) {
    // The stroke is centred half a width inside the outline, so it stays within the rectangle.
    const double inset = width / 2;
    Cover(left, top, right, bottom, color, [&](PointF p) {
        // The absolute value turns the distance from the centre line into a band of half a width
        // either side. With left 0.5 and width 1 the line runs at 1.0, so columns 0 and 1 are each
        // half covered along the straight side.
        return std::abs(RoundedRectDistance(p, left + inset, top + inset, right - inset,
                                            bottom - inset, radius - inset)) -
               inset;
    });
}

void Canvas::StrokeCircle(PointF centre, double radius, double width, gui::Color color) {
    // Ink ends at radius + width / 2, so this box leaves room to spare.
    const double reach = radius + width;
    Cover(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, color,
          [&](PointF p) {
              return std::abs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - width / 2;
          });
}

void Canvas::StrokePolyline(const std::vector<PointF>& points, double width, gui::Color color) {
    // front() below needs at least one point.
    if (points.empty()) {
        return;
    }
    double left = points.front().x;
    double right = left;
    double top = points.front().y;
    double bottom = top;
    for (const auto& point : points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    const double half = width / 2;
    // The nearest segment decides the coverage, so a joint is blended once. Covering segment by
    // segment would blend shared edge pixels twice and make them heavier.
    Cover(left - half, top - half, right + half, bottom + half, color, [&](PointF p) {
        double nearest = std::numeric_limits<double>::max();
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // A segment whose box lies farther than the nearest found cannot be nearer: the
            // curves drawn here have dozens of segments, and the application's icon is drawn
            // before the first frame.
            if (BoxDistance(p, points[i], points[i + 1]) < nearest) {
                nearest = std::min(nearest, SegmentDistance(p, points[i], points[i + 1]));
            }
        }
        // A single point has no segments, so nearest would stay at its maximum and nothing would
        // show; this makes it a round dot.
        if (points.size() == 1) {
            nearest = std::hypot(p.x - points[0].x, p.y - points[0].y);
        }
        return nearest - half;
    });
}

int Canvas::DrawText(std::string_view text, int x, int y, int scale, int spacing,
                     gui::Color color) {
    int pen = x;
    bool first = true;
    for (const char c : text) {
        const Glyph* glyph = FindGlyph(c);
        // A character without a glyph takes neither width nor spacing, and TextWidth skips it
        // likewise.
        if (glyph == nullptr) {
            continue;
        }
        // Spacing goes before each glyph but the first, so the returned width has no trailing gap.
        // It is in pixels and is not multiplied by scale.
        if (!first) {
            pen += spacing;
        }
        first = false;
        for (int row = 0; row < kGlyphRows; ++row) {
            for (int column = 0; column < glyph->width; ++column) {
                if (!glyph->On(column, row)) {
                    continue;
                }
                // Each dot of the font becomes a solid block of scale by scale pixels, without
                // soft edges.
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        Blend(pen + column * scale + dx, y + row * scale + dy, color, 1.0);
                    }
                }
            }
        }
        pen += glyph->width * scale;
    }
    // The advance counts glyphs cut off by the bitmap's edge too.
    return pen - x;
}

// Must stay in step with DrawText, since callers centre text by this width before drawing it.
// Glyphs 5, 5 and 3 wide at scale 3 and spacing 4 take 39 + 8 = 47 pixels.
int Canvas::TextWidth(std::string_view text, int scale, int spacing) {
    int width = 0;
    int drawn = 0;
    for (const char c : text) {
        if (const Glyph* glyph = FindGlyph(c)) {
            width += glyph->width * scale;
            ++drawn;
        }
    }
    // With nothing drawn the formula would give minus one spacing, hence the separate zero.
    return drawn == 0 ? 0 : width + (drawn - 1) * spacing;
}

} // namespace resources::art
