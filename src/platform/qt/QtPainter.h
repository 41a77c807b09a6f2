#pragma once

#include "platform/gui/Painter.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>

class QPainter;

namespace qtgui {

// The class library's painter over a QPainter of a widget's paint event. It keeps the current
// pen, brush, text colour, background and font as the drawing model of the panels does and
// draws without antialiasing, so edges land on whole pixels.
class QtPainter : public gui::Painter {
public:
    // grayText: the colour of greyed text (the button shadow).
    QtPainter(QPainter& painter, gui::Color grayText);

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

    // The texts drawn so far that reach past the clip rectangle (or the edges of the widget),
    // one a line.
    const std::string& CutText() const { return cutText_; }

private:
    void SelectOutline();
    void DrawTextIn(gui::Point origin, std::string_view text, const QColor& color, bool opaque);

    QPainter& painter_;
    QColor grayText_;
    QPen pen_;
    int penWidth_ = 1;
    QBrush brush_;
    QPoint position_;
    QColor textColor_;
    QColor backgroundColor_;
    gui::BackgroundMode backgroundMode_ = gui::BackgroundMode::Opaque;
    std::string fontFamily_;
    int fontPointSize_ = 8;
    bool fontBold_ = false;
    QFont font_;
    std::string cutText_;
};

} // namespace qtgui
