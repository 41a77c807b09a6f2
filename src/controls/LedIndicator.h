#pragma once

#include "controls/AttachedControl.h"
#include "platform/gui/Geometry.h"

// A round lamp on an owner-drawn button: a rim shaded on its lower right, the lamp colour
// inside, on a background colour. Clicking it does nothing.
class CLedIndicator : public CAttachedControl {
public:
    CLedIndicator(gui::Color lamp, gui::Color background);

    // Shows the lamp in another colour at once.
    void SetLampColor(gui::Color lamp);

    void DrawItem(gui::Control& control, gui::Painter& painter,
                  const gui::DrawItemState& state) override;

private:
    gui::Color lamp_;
    gui::Color background_;
};
