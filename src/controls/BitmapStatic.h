#pragma once

#include "controls/AttachedControl.h"

namespace gui {
struct Bitmap;
}

// A static control showing one bitmap resource unscaled at its top-left corner.
class CBitmapStatic : public CAttachedControl {
public:
    // Throws std::out_of_range for an id the resources lack, so the mistake shows where the
    // control is made rather than at its first paint.
    explicit CBitmapStatic(int bitmapId);

    bool Paint(gui::Control& control, gui::Painter& painter) override;

private:
    const gui::Bitmap& bitmap_;
};
