#pragma once

#include "controls/AttachedControl.h"
#include "controls/ControlDrawing.h"
#include "platform/gui/Geometry.h"

#include <optional>
#include <string>

// A filled box on a static control, with optional three-dimensional edges and centred text:
// the panels' title strips, body frames and read-only text displays.
class CFrameStatic : public CAttachedControl {
public:
    // edge1 is the top and left edge, edge2 the bottom and right one. Without a border only
    // the text is drawn. fontWindow, when given, lends its font and must outlive the frame.
    CFrameStatic(gui::Color fill, gui::Color textColor, gui::Color edge1, gui::Color edge2,
                 bool bordered = true, std::optional<FontSpec> font = std::nullopt,
                 const gui::Dialog* fontWindow = nullptr);

    const std::string& Text() const { return text_; }
    // Stores the text and repaints at once.
    void SetText(std::string text);

    bool Paint(gui::Control& control, gui::Painter& painter) override;

private:
    std::string text_;
    gui::Color fill_;
    gui::Color textColor_;
    gui::Color edge1_;
    gui::Color edge2_;
    std::optional<FontSpec> font_;
    bool bordered_;
    const gui::Dialog* fontWindow_;
};
