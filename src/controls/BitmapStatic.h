#pragma once

#include "controls/AttachedControl.h"

// A static control showing one bitmap resource unscaled at its top-left corner.
class CBitmapStatic : public CAttachedControl {
public:
    explicit CBitmapStatic(int bitmapId);

    bool Paint(gui::Control& control, gui::Painter& painter) override;

private:
    int bitmapId_;
};
