/*
 * Turns painter calls into a list of records, in call order, that tests can examine as values or
 * as readable lines. Each override adds a record through one helper and fills in just the fields
 * its operation uses. Several operations share a field, so a record makes sense only together with
 * its operation, and the text conversion switches on that. State calls such as pens and clips are
 * listed like drawing calls and have no effect on later records.
 */
#include "support/RecordingPainter.h"

namespace headless {

namespace {

std::string Text(gui::Color c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

std::string Text(gui::Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Written as left,top-right,bottom, so the second pair is a corner and not a size: a 20 by 10
// rectangle at 5,5 reads "5,5-25,15".
std::string Text(gui::Rect r) {
    return Text(gui::Point{r.left, r.top}) + "-" + Text(gui::Point{r.right, r.bottom});
}

// The marks make empty text and outer spaces visible in a comparison. Quotes inside the text are
// not escaped.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

// Tests compare these strings literally, so a change of wording or spacing here breaks their
// expectations.
std::string PaintRecord::ToString() const {
    switch (op) {
    case PaintOp::SetPen:
        return "SetPen " + Text(color) + " width " + std::to_string(width);
    case PaintOp::SetNullPen:
        return "SetNullPen";
    case PaintOp::SetBrush:
        return "SetBrush " + Text(color);
    case PaintOp::SetNullBrush:
        return "SetNullBrush";
    case PaintOp::MoveTo:
        return "MoveTo " + Text(point);
    case PaintOp::LineTo:
        return "LineTo " + Text(point);
    case PaintOp::FillRect:
        return "FillRect " + Text(rect) + " " + Text(color);
    case PaintOp::Rectangle:
        return "Rectangle " + Text(rect);
    case PaintOp::Ellipse:
        return "Ellipse " + Text(rect);
    case PaintOp::Arc:
        return "Arc " + Text(rect) + " from " + Text(point) + " to " + Text(end);
    case PaintOp::SetTextColor:
        return "SetTextColor " + Text(color);
    case PaintOp::SetBackgroundColor:
        return "SetBackgroundColor " + Text(color);
    case PaintOp::SetBackgroundMode:
        // One operand of + must be a std::string, because two character pointers cannot be added.
        return std::string("SetBackgroundMode ") +
               (mode == gui::BackgroundMode::Opaque ? "Opaque" : "Transparent");
    case PaintOp::SetFont:
        // The width field holds the point size here, so a bold 8-point font ends in "8 bold" and a
        // regular one in "8".
        return "SetFont " + Quoted(text) + " " + std::to_string(width) + (bold ? " bold" : "");
    case PaintOp::MeasureText:
        return "MeasureText " + Quoted(text);
    case PaintOp::DrawText:
        return "DrawText " + Text(point) + " " + Quoted(text);
    case PaintOp::DrawGrayText:
        return "DrawGrayText " + Text(point) + " " + Quoted(text);
    case PaintOp::SetClip:
        return "SetClip " + Text(rect);
    case PaintOp::ClearClip:
        return "ClearClip";
    case PaintOp::DrawBitmap:
        return "DrawBitmap " + Text(point) + " " + std::to_string(bitmapSize.width) + "x" +
               std::to_string(bitmapSize.height);
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new operation lacks its case.
    return "?";
}

std::vector<std::string> RecordingPainter::Strings() const {
    std::vector<std::string> strings;
    strings.reserve(records_.size());
    for (const auto& record : records_) {
        strings.push_back(record.ToString());
    }
    return strings;
}

// Returns copies in call order, so the result stays usable after the painter is cleared or paints
// again. It is empty if the operation never occurred.
std::vector<PaintRecord> RecordingPainter::OfKind(PaintOp op) const {
    std::vector<PaintRecord> found;
    for (const auto& record : records_) {
        if (record.op == op) {
            found.push_back(record);
        }
    }
    return found;
}

// The reference points into the vector and the next call may reallocate it, so callers fill the
// record at once and do not keep it.
PaintRecord& RecordingPainter::Add(PaintOp op) {
    records_.push_back(PaintRecord{});
    records_.back().op = op;
    return records_.back();
}

void RecordingPainter::SetPen(gui::Color color, int width) {
    auto& record = Add(PaintOp::SetPen);
    record.color = color;
    record.width = width;
}

void RecordingPainter::SetNullPen() {
    Add(PaintOp::SetNullPen);
}

void RecordingPainter::SetBrush(gui::Color color) {
    Add(PaintOp::SetBrush).color = color;
}

void RecordingPainter::SetNullBrush() {
    Add(PaintOp::SetNullBrush);
}

void RecordingPainter::MoveTo(gui::Point point) {
    Add(PaintOp::MoveTo).point = point;
}

void RecordingPainter::LineTo(gui::Point point) {
    Add(PaintOp::LineTo).point = point;
}

void RecordingPainter::FillRect(gui::Rect rect, gui::Color color) {
    auto& record = Add(PaintOp::FillRect);
    record.rect = rect;
    record.color = color;
}

void RecordingPainter::Rectangle(gui::Rect rect) {
    Add(PaintOp::Rectangle).rect = rect;
}

void RecordingPainter::Ellipse(gui::Rect rect) {
    Add(PaintOp::Ellipse).rect = rect;
}

void RecordingPainter::Arc(gui::Rect rect, gui::Point start, gui::Point end) {
    auto& record = Add(PaintOp::Arc);
    record.rect = rect;
    // An arc has two points: the start goes into the general point field, and only the end has a
    // field of its own.
    record.point = start;
    record.end = end;
}

void RecordingPainter::SetTextColor(gui::Color color) {
    Add(PaintOp::SetTextColor).color = color;
}

void RecordingPainter::SetBackgroundColor(gui::Color color) {
    Add(PaintOp::SetBackgroundColor).color = color;
}

void RecordingPainter::SetBackgroundMode(gui::BackgroundMode mode) {
    Add(PaintOp::SetBackgroundMode).mode = mode;
}

void RecordingPainter::SetFont(const std::string& family, int pointSize, bool bold) {
    auto& record = Add(PaintOp::SetFont);
    record.text = family;
    record.width = pointSize;
    record.bold = bold;
}

gui::Size RecordingPainter::MeasureText(std::string_view text) {
    // Measuring is recorded too, so it shows up between the drawing calls and counts in any
    // comparison of the whole list.
    Add(PaintOp::MeasureText).text = std::string(text);
    // The width counts bytes, so "ON" gives 12 by 13 and a character encoded in two bytes counts
    // twice. Empty text has width 0 but still the full height.
    return {kCharWidth * static_cast<int>(text.size()), kTextHeight};
}

void RecordingPainter::DrawText(gui::Point origin, std::string_view text) {
    auto& record = Add(PaintOp::DrawText);
    record.point = origin;
    // The view may refer to a buffer that is gone by the time a test reads the record, so the text
    // is copied.
    record.text = std::string(text);
}

void RecordingPainter::DrawGrayText(gui::Point origin, std::string_view text) {
    auto& record = Add(PaintOp::DrawGrayText);
    record.point = origin;
    record.text = std::string(text);
}

void RecordingPainter::SetClip(gui::Rect rect) {
    Add(PaintOp::SetClip).rect = rect;
}

void RecordingPainter::ClearClip() {
    Add(PaintOp::ClearClip);
}

void RecordingPainter::DrawBitmap(gui::Point origin, const gui::Bitmap& bitmap) {
    auto& record = Add(PaintOp::DrawBitmap);
    record.point = origin;
    // Only the dimensions are kept, so two bitmaps of equal size drawn at the same point give
    // equal records.
    record.bitmapSize = {bitmap.width, bitmap.height};
}

} // namespace headless
