#pragma once

#include "controls/AttachedControl.h"
#include "controls/ControlDrawing.h"
#include "platform/gui/Geometry.h"

#include <optional>
#include <string>

// An owner-drawn button that looks like a display field: edges, a filled inside and centred
// text. It looks the same pressed or released, focused or not.
class CColorButton : public CAttachedControl {
public:
    // edge1 is the top and left edge, edge2 the bottom and right one. Without a font the
    // parent dialog's font is used.
    CColorButton(gui::Color fill, gui::Color textColor, gui::Color edge1, gui::Color edge2,
                 std::optional<FontSpec> font = std::nullopt);

    const std::string& Text() const { return text_; }
    // Stores the text and repaints at once.
    void SetText(std::string text);

    void DrawItem(gui::Control& control, gui::Painter& painter,
                  const gui::DrawItemState& state) override;

private:
    std::string text_;
    gui::Color fill_;
    gui::Color textColor_;
    gui::Color edge1_;
    gui::Color edge2_;
    std::optional<FontSpec> font_;
};
