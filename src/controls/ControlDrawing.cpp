/*
 * Gives the owner-drawn controls their common font selection, edge lines, centred text and hit
 * test. The functions keep no state of their own and work on the painter the caller passes in.
 */
#include "controls/ControlDrawing.h"

#include "platform/gui/Dialog.h"
#include "platform/gui/Painter.h"

#include <algorithm>

namespace {

constexpr int kEdgeWidth = 2;

int CenteredStart(int start, int extent, int textExtent) {
    // Half the spare room goes before the text: start 10, extent 100 and text 40 give 40. Text of
    // 120 gives -10, raised to 0, so it starts at 10.
    return start + std::max(0, (extent - textExtent) / 2);
}

} // namespace

FontSpec DialogFont(const gui::Dialog& dialog) {
    return {dialog.Template().fontName, dialog.Template().fontPointSize, false};
}

void SelectFont(gui::Painter& painter, const FontSpec& font) {
    painter.SetFont(font.family, font.pointSize, font.bold);
}

void DrawEdges(gui::Painter& painter, gui::Rect rect, gui::Color topLeft, gui::Color bottomRight) {
    painter.SetPen(topLeft, kEdgeWidth);
    painter.MoveTo({rect.left, rect.bottom});
    painter.LineTo({rect.left, rect.top});
    painter.LineTo({rect.right, rect.top});
    painter.SetPen(bottomRight, kEdgeWidth);
    // No MoveTo here: the line goes on from the top-right corner, where the first pen stopped.
    painter.LineTo({rect.right, rect.bottom});
    painter.LineTo({rect.left, rect.bottom});
}

gui::Point CenteredOrigin(gui::Rect rect, gui::Size text) {
    return {CenteredStart(rect.left, rect.Width(), text.width),
            CenteredStart(rect.top, rect.Height(), text.height)};
}

void DrawCenteredText(gui::Painter& painter, gui::Rect rect, std::string_view text,
                      gui::Color color) {
    const gui::Point origin = CenteredOrigin(rect, painter.MeasureText(text));
    painter.SetTextColor(color);
    painter.SetBackgroundMode(gui::BackgroundMode::Transparent);
    painter.SetClip(rect);
    painter.DrawText(origin, text);
    painter.ClearClip();
}

bool Contains(gui::Rect rect, gui::Point point) {
    // Right and bottom are exclusive: a rect from 0 to 10 holds 9 but not 10.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}
