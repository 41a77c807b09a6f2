#pragma once

#include "platform/gui/Bitmap.h"
#include "platform/gui/Geometry.h"

#include <string>
#include <string_view>

namespace gui {

enum class BackgroundMode { Transparent, Opaque };

// The drawing surface an owner-drawn control paints on, in pixels of the control's client
// area. It keeps a current pen, brush, text colour, background and font as the drawing model
// of the panels does; each call draws with what is current. Qt draws it on screen, a
// recording painter lists it in tests.
class Painter {
public:
    virtual ~Painter() = default;

    // A solid pen of the colour and width; width 0 draws one pixel wide.
    virtual void SetPen(Color color, int width) = 0;
    // No outline for rectangles and ellipses.
    virtual void SetNullPen() = 0;
    virtual void SetBrush(Color color) = 0;
    // No fill for rectangles and ellipses.
    virtual void SetNullBrush() = 0;

    virtual void MoveTo(Point point) = 0;
    // A line from the current position to point (point itself not drawn); point becomes
    // the current position.
    virtual void LineTo(Point point) = 0;
    // Fills with the colour; no outline, the pen is not used.
    virtual void FillRect(Rect rect, Color color) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Rectangle(Rect rect) = 0;
    // The ellipse bounded by rect, outlined with the pen and filled with the brush.
    virtual void Ellipse(Rect rect) = 0;
    // An arc of the ellipse bounded by rect, anticlockwise from the point where the ray from
    // the centre through start meets the ellipse to where the ray through end meets it.
    virtual void Arc(Rect rect, Point start, Point end) = 0;

    virtual void SetTextColor(Color color) = 0;
    virtual void SetBackgroundColor(Color color) = 0;
    virtual void SetBackgroundMode(BackgroundMode mode) = 0;
    // The dialog font when none is set. A point size of 0 keeps the current size.
    virtual void SetFont(const std::string& family, int pointSize, bool bold) = 0;
    virtual Size MeasureText(std::string_view text) = 0;
    // Text with its top-left corner at origin, in the text colour; behind it the background
    // colour in Opaque mode.
    virtual void DrawText(Point origin, std::string_view text) = 0;
    // Text drawn greyed, as a disabled control's label.
    virtual void DrawGrayText(Point origin, std::string_view text) = 0;

    // Drawing outside rect is cut off until the clip is cleared.
    virtual void SetClip(Rect rect) = 0;
    virtual void ClearClip() = 0;

    // Copied unscaled with its top-left corner at origin.
    virtual void DrawBitmap(Point origin, const Bitmap& bitmap) = 0;
};

} // namespace gui
