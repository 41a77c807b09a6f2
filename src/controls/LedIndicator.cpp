/*
 * Paints a round lamp in layers, each over the one before: the background rectangle, a disc in the
 * button face colour with a highlighted rim, a shadow along part of that rim, and a smaller disc
 * in the lamp colour. DrawItem reads the stored colours afresh, so a colour change needs only the
 * new value and a repaint.
 */
#include "controls/LedIndicator.h"

#include "controls/Palette.h"
#include "platform/gui/Control.h"
#include "platform/gui/Painter.h"

#include <cmath>

namespace {

// The rim's shadow runs between these angles (about 45 degrees) below and above the
// horizontal.
constexpr double kShadeAngle = 0.7853975;
constexpr double kLampInset = 0.2;

// The largest square centred in rect.
gui::Rect CentredSquare(gui::Rect rect) {
    // Half the surplus goes to each side: a 30 by 20 rect gives a 20 by 20 square starting 5
    // pixels in.
    if (rect.Width() > rect.Height()) {
        const int left = rect.left + (rect.Width() - rect.Height()) / 2;
        return {left, rect.top, left + rect.Height(), rect.bottom};
    }
    const int top = rect.top + (rect.Height() - rect.Width()) / 2;
    return {rect.left, top, rect.right, top + rect.Width()};
}

} // namespace

CLedIndicator::CLedIndicator(gui::Color lamp, gui::Color background)
    : lamp_(lamp), background_(background) {}

void CLedIndicator::SetLampColor(gui::Color lamp) {
    lamp_ = lamp;
    RepaintNow();
}

void CLedIndicator::DrawItem(gui::Control& control, gui::Painter& painter,
                             const gui::DrawItemState& /*state*/) {
    const gui::Color face = GetPaletteColor(palette::kButtonFace);
    const gui::Rect rect = control.ClientRect();
    painter.SetPen(background_, 1);
    painter.SetBrush(background_);
    painter.Rectangle(rect);

    const gui::Rect square = CentredSquare(rect);
    painter.SetPen(GetPaletteColor(palette::kButtonHighlight), 1);
    painter.SetBrush(face);
    painter.Ellipse(square);

    const int side = square.Width();
    const int r = side / 2;
    const int cx = square.left + r;
    const int cy = square.top + r;
    const double dx = r * std::cos(kShadeAngle);
    const double dy = r * std::sin(kShadeAngle);
    painter.SetPen(GetPaletteColor(palette::kButtonShadow), 1);
    // Pixel rows grow downward, so the first point is at the lower left and the second at the
    // upper right.
    painter.Arc(square, {static_cast<int>(cx - dx), static_cast<int>(cy + dy)},
                {static_cast<int>(cx + dx), static_cast<int>(cy - dy)});

    painter.SetPen(face, 1);
    painter.SetBrush(lamp_);
    // The inset is truncated to whole pixels: a side of 24 gives 4, from 4.8.
    painter.Ellipse(square.Deflated(static_cast<int>(kLampInset * side)));
}
