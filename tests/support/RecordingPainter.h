#pragma once

#include "platform/gui/Painter.h"

#include <string>
#include <vector>

namespace headless {

enum class PaintOp {
    SetPen,
    SetNullPen,
    SetBrush,
    SetNullBrush,
    MoveTo,
    LineTo,
    FillRect,
    Rectangle,
    Ellipse,
    Arc,
    SetTextColor,
    SetBackgroundColor,
    SetBackgroundMode,
    SetFont,
    MeasureText,
    DrawText,
    DrawGrayText,
    SetClip,
    ClearClip,
    DrawBitmap
};

// One call on the painter with the parameters it had; the fields an operation does not use
// keep their defaults.
struct PaintRecord {
    PaintOp op = PaintOp::ClearClip;
    gui::Color color;
    int width = 0;     // SetPen; SetFont: the point size
    gui::Point point;  // MoveTo, LineTo, DrawText, DrawGrayText, DrawBitmap; Arc: start
    gui::Point end;    // Arc
    gui::Rect rect;    // FillRect, Rectangle, Ellipse, Arc, SetClip
    std::string text;  // MeasureText, DrawText, DrawGrayText; SetFont: the family
    bool bold = false; // SetFont
    gui::BackgroundMode mode = gui::BackgroundMode::Opaque;
    gui::Size bitmapSize; // DrawBitmap

    // For example "SetPen 128,128,128 width 2", "LineTo 3,4", "FillRect 0,0-20,10 0,128,128",
    // "DrawText 2,1 \"Output ON\"".
    std::string ToString() const;
};

// A painter that draws nothing and lists every call, for tests of drawing routines. Text is
// measured with a fixed metric of 6 pixels per character and 13 pixels height.
class RecordingPainter final : public gui::Painter {
public:
    static constexpr int kCharWidth = 6;
    static constexpr int kTextHeight = 13;

    const std::vector<PaintRecord>& Records() const { return records_; }
    std::vector<std::string> Strings() const;
    std::vector<PaintRecord> OfKind(PaintOp op) const;
    void Clear() { records_.clear(); }

    void SetPen(gui::Color color, int width) override;
    void SetNullPen() override;
    void SetBrush(gui::Color color) override;
    void SetNullBrush() override;
    void MoveTo(gui::Point point) override;
    void LineTo(gui::Point point) override;
    void FillRect(gui::Rect rect, gui::Color color) override;
    void Rectangle(gui::Rect rect) override;
    void Ellipse(gui::Rect rect) override;
    void Arc(gui::Rect rect, gui::Point start, gui::Point end) override;
    void SetTextColor(gui::Color color) override;
    void SetBackgroundColor(gui::Color color) override;
    void SetBackgroundMode(gui::BackgroundMode mode) override;
    void SetFont(const std::string& family, int pointSize, bool bold) override;
    gui::Size MeasureText(std::string_view text) override;
    void DrawText(gui::Point origin, std::string_view text) override;
    void DrawGrayText(gui::Point origin, std::string_view text) override;
    void SetClip(gui::Rect rect) override;
    void ClearClip() override;
    void DrawBitmap(gui::Point origin, const gui::Bitmap& bitmap) override;

private:
    PaintRecord& Add(PaintOp op);

    std::vector<PaintRecord> records_;
};

} // namespace headless
