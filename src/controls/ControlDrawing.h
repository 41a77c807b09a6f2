#pragma once

#include "platform/gui/Geometry.h"

#include <string>
#include <string_view>

namespace gui {
class Dialog;
class Painter;
} // namespace gui

// Drawing steps the owner-drawn controls share.

struct FontSpec {
    std::string family;
    int pointSize = 0;
    bool bold = false;
};

// The font of the dialog's template, which is its window font.
FontSpec DialogFont(const gui::Dialog& dialog);
void SelectFont(gui::Painter& painter, const FontSpec& font);

// A three-dimensional edge with 2-pixel pens: from the bottom-left corner up to the top-left
// and across to the top-right in topLeft, then down to the bottom-right and back to the
// bottom-left in bottomRight.
void DrawEdges(gui::Painter& painter, gui::Rect rect, gui::Color topLeft, gui::Color bottomRight);

// Where text of the size goes to be centred in rect; on an axis where it does not fit it
// starts at the rectangle's edge.
gui::Point CenteredOrigin(gui::Rect rect, gui::Size text);

// The text centred in rect, drawn transparently in the colour and clipped to rect.
void DrawCenteredText(gui::Painter& painter, gui::Rect rect, std::string_view text,
                      gui::Color color);

bool Contains(gui::Rect rect, gui::Point point);
