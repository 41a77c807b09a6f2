#pragma once

#include <cstdint>

namespace gui {

// Pixels (or dialog units where a name says so). Rectangles follow the convention of the
// drawing model the panels are written against: right and bottom are exclusive.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Rect Deflated(int by) const { return {left + by, top + by, right - by, bottom - by}; }
    Rect Inflated(int by) const { return Deflated(-by); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// An RGB colour.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace gui
