/*
 * Draws figures, text and bitmaps through a QPainter the caller supplies. Pen, brush, colours,
 * font and current position are kept in the object, and their setters leave the QPainter alone.
 * Each outline or text puts what it needs on the QPainter just before drawing, because drawing
 * text overwrites the pen there. Clipping goes straight to the QPainter, where the text code reads
 * it back to record strings that run past the visible width.
 */
#include "platform/qt/QtPainter.h"

#include "platform/qt/BitmapImage.h"
#include "platform/qt/Conversions.h"
#include "platform/qt/DialogFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace qtgui {
namespace {

// The anticlockwise angle of the ray from centre through point, in degrees (y grows down).
double RayAngle(QPointF centre, gui::Point point) {
    // Centre minus point makes up positive: with the centre at (5, 5), the point (5, 0) gives
    // atan2(5, 0), which is 90 degrees.
    return std::atan2(centre.y() - point.y, point.x - centre.x()) * 180.0 / std::numbers::pi;
}

// The outline rectangle of a figure whose right and bottom edges are exclusive.
QRect FigureRect(gui::Rect rect) {
    // A one-pixel outline covers one pixel more than the QRect's size. For left 0 and right 10 the
    // QRect is 9 wide and the outline spans columns 0 to 9.
    return QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
}

} // namespace

// font_ is built from the family, size and boldness members, so these must stay declared before it
// in the class.
QtPainter::QtPainter(QPainter& painter, gui::Color grayText)
    : painter_(painter), grayText_(ToQColor(grayText)), pen_(Qt::black, 1), brush_(Qt::white),
      textColor_(Qt::black), backgroundColor_(Qt::white),
      font_(PainterFont(fontFamily_, fontPointSize_, fontBold_)) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    pen_.setCapStyle(Qt::FlatCap);
}

void QtPainter::SetPen(gui::Color color, int width) {
    penWidth_ = width < 1 ? 1 : width;
    pen_ = QPen(ToQColor(color), penWidth_);
    // A thin line stops short of its end point; wide pens cover their corners as the round
    // ends of the panels' drawing model do.
    pen_.setCapStyle(penWidth_ > 1 ? Qt::SquareCap : Qt::FlatCap);
    pen_.setJoinStyle(Qt::MiterJoin);
}

void QtPainter::SetNullPen() {
    pen_ = QPen(Qt::NoPen);
}

void QtPainter::SetBrush(gui::Color color) {
    brush_ = QBrush(ToQColor(color));
}

void QtPainter::SetNullBrush() {
    brush_ = QBrush(Qt::NoBrush);
}

void QtPainter::MoveTo(gui::Point point) {
    position_ = QPoint(point.x, point.y);
}

// The position moves on even with a null pen, so a later line still starts from the right point.
void QtPainter::LineTo(gui::Point point) {
    const QPoint end(point.x, point.y);
    if (pen_.style() != Qt::NoPen) {
        painter_.setPen(pen_);
        painter_.drawLine(position_, end);
    }
    position_ = end;
}

void QtPainter::FillRect(gui::Rect rect, gui::Color color) {
    painter_.fillRect(ToQRect(rect), ToQColor(color));
}

void QtPainter::SelectOutline() {
    painter_.setPen(pen_);
    painter_.setBrush(brush_);
}

void QtPainter::Rectangle(gui::Rect rect) {
    SelectOutline();
    painter_.drawRect(FigureRect(rect));
}

void QtPainter::Ellipse(gui::Rect rect) {
    SelectOutline();
    painter_.drawEllipse(FigureRect(rect));
}

void QtPainter::Arc(gui::Rect rect, gui::Point start, gui::Point end) {
    if (pen_.style() == Qt::NoPen) {
        return;
    }
    const QPointF centre((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    const double from = RayAngle(centre, start);
    // A positive span runs anticlockwise in Qt. A start ray at 90 and an end ray at 0 give -90,
    // which becomes 270, the long way round by the left.
    double span = RayAngle(centre, end) - from;
    while (span <= 0.0) {
        span += 360.0; // equal rays draw the whole ellipse
    }
    painter_.setPen(pen_);
    painter_.setBrush(Qt::NoBrush);
    // Through the pixel centres, so that the arc lies on the rim Ellipse draws.
    const QRectF onRim = QRectF(FigureRect(rect)).translated(0.5, 0.5);
    // drawArc counts in sixteenths of a degree: a span of 270 is passed as 4320.
    painter_.drawArc(onRim, static_cast<int>(std::lround(from * 16.0)),
                     static_cast<int>(std::lround(span * 16.0)));
}

void QtPainter::SetTextColor(gui::Color color) {
    textColor_ = ToQColor(color);
}

void QtPainter::SetBackgroundColor(gui::Color color) {
    backgroundColor_ = ToQColor(color);
}

void QtPainter::SetBackgroundMode(gui::BackgroundMode mode) {
    backgroundMode_ = mode;
}

void QtPainter::SetFont(const std::string& family, int pointSize, bool bold) {
    fontFamily_ = family;
    // A size of zero or less keeps the size already in force.
    if (pointSize > 0) {
        fontPointSize_ = pointSize;
    }
    fontBold_ = bold;
    font_ = PainterFont(fontFamily_, fontPointSize_, fontBold_);
}

gui::Size QtPainter::MeasureText(std::string_view text) {
    const QFontMetrics metrics(font_);
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void QtPainter::DrawTextIn(gui::Point origin, std::string_view text, const QColor& color,
                           bool opaque) {
    const QString string = ToQString(text);
    const QFontMetrics metrics(font_);
    if (opaque) {
        painter_.fillRect(
            QRect(origin.x, origin.y, metrics.horizontalAdvance(string), metrics.height()),
            backgroundColor_);
    }
    painter_.setFont(font_);
    painter_.setPen(color);
    // origin is the top left corner of the text, while drawText takes the baseline, hence the
    // ascent.
    painter_.drawText(QPoint(origin.x, origin.y + metrics.ascent()), string);
    const QPaintDevice* device = painter_.device();
    const QRect shown = painter_.hasClipping() ? painter_.clipBoundingRect().toAlignedRect()
                        : device != nullptr    ? QRect(0, 0, device->width(), device->height())
                                               : QRect();
    // Only the horizontal extent counts. If shown starts at 0 and is 100 wide, a text at 60 that
    // is 40 wide still fits, and one 41 wide is recorded.
    if (origin.x < shown.left() ||
        origin.x + metrics.horizontalAdvance(string) > shown.left() + shown.width()) {
        cutText_ += cutText_.empty() ? "" : "\n";
        cutText_ += text;
    }
}

void QtPainter::DrawText(gui::Point origin, std::string_view text) {
    DrawTextIn(origin, text, textColor_, backgroundMode_ == gui::BackgroundMode::Opaque);
}

void QtPainter::DrawGrayText(gui::Point origin, std::string_view text) {
    DrawTextIn(origin, text, grayText_, false);
}

void QtPainter::SetClip(gui::Rect rect) {
    painter_.setClipRect(ToQRect(rect));
}

void QtPainter::ClearClip() {
    painter_.setClipping(false);
}

void QtPainter::DrawBitmap(gui::Point origin, const gui::Bitmap& bitmap) {
    const QImage image = ToQImage(bitmap);
    if (!image.isNull()) {
        painter_.drawImage(QPoint(origin.x, origin.y), image);
    }
}

} // namespace qtgui
