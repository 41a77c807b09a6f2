#pragma once

#include "platform/gui/Painter.h"

namespace gui {

// Draws nothing. A draw request of a control without a window still reaches its handler
// through it, so state tied to drawing (a toggle's flip) behaves as on screen.
class NullPainter final : public Painter {
public:
    void SetPen(Color, int) override {}
    void SetNullPen() override {}
    void SetBrush(Color) override {}
    void SetNullBrush() override {}
    void MoveTo(Point) override {}
    void LineTo(Point) override {}
    void FillRect(Rect, Color) override {}
    void Rectangle(Rect) override {}
    void Ellipse(Rect) override {}
    void Arc(Rect, Point, Point) override {}
    void SetTextColor(Color) override {}
    void SetBackgroundColor(Color) override {}
    void SetBackgroundMode(BackgroundMode) override {}
    void SetFont(const std::string&, int, bool) override {}
    Size MeasureText(std::string_view) override { return {}; }
    void DrawText(Point, std::string_view) override {}
    void DrawGrayText(Point, std::string_view) override {}
    void SetClip(Rect) override {}
    void ClearClip() override {}
    void DrawBitmap(Point, const Bitmap&) override {}
};

} // namespace gui
