#include "controls/ToggleButton.h"

#include "controls/ControlDrawing.h"
#include "controls/Palette.h"
#include "platform/gui/Control.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Painter.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The instrument value as the 16-bit code the panels send, truncated and kept in range.
std::int16_t ToCode(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double limited = std::clamp(value, double{std::numeric_limits<std::int16_t>::min()},
                                      double{std::numeric_limits<std::int16_t>::max()});
    return static_cast<std::int16_t>(limited);
}

} // namespace

CToggleButton::CToggleButton(int label0Id, int label1Id)
    : label0_(resources::LoadString(label0Id)), label1_(resources::LoadString(label1Id)) {}

void CToggleButton::SetState(int state) {
    state_ = state != 0 ? 1 : 0;
    // An explicit state overrides a press that has not been drawn yet.
    flipPending_ = false;
    RepaintNow();
}

void CToggleButton::RevertPress() {
    SetState(stateBeforePress_);
}

std::int16_t CToggleButton::StateValue() const {
    return ToCode(state_ == 1 ? Pair().value1 : Pair().value0);
}

void CToggleButton::SetFromValue(double v) {
    const double mean = (Pair().value0 + Pair().value1) / 2;
    SetState(v > mean ? 1 : 0);
}

const CValuePair& CToggleButton::Pair() const {
    static const CValuePair kStateItself{0, 1};
    return pair_ != nullptr ? *pair_ : kStateItself;
}

// The flip belongs to drawing: a press leaves it pending and the draw that follows at once
// carries it out, so the new state is on screen while the button is held. The control's own
// press handling then redraws for the focus and the pressed state; those draws find nothing
// pending, so each press flips exactly once however many draws it causes.
void CToggleButton::FlipAtOnce(gui::Control& control) {
    if (!flipPending_) {
        stateBeforePress_ = state_;
    }
    flipPending_ = true;
    control.RepaintNow();
}

bool CToggleButton::MouseDown(gui::Control& control, gui::Point /*point*/) {
    FlipAtOnce(control);
    return false;
}

bool CToggleButton::SpaceDown(gui::Control& control) {
    FlipAtOnce(control);
    return false;
}

// The second press of a double click is not a press for the control (it neither presses the
// button nor clicks on release), so the toggle flips and clicks itself. The click is posted so
// the panel handles it after this event, as it handled the first one after its release.
bool CToggleButton::DoubleClick(gui::Control& control, gui::Point point) {
    if (!Contains(control.ClientRect(), point)) {
        return false;
    }
    FlipAtOnce(control);
    control.Parent().PostNotification(control, gui::Notification::Clicked);
    return true;
}

void CToggleButton::DrawItem(gui::Control& control, gui::Painter& painter,
                             const gui::DrawItemState& state) {
    if (state.action == gui::DrawAction::Focus && state.focused && !control.HasFocus()) {
        control.SetFocus();
    }
    if (flipPending_) {
        flipPending_ = false;
        state_ = 1 - state_;
    }

    const gui::Color black = GetPaletteColor(palette::kBlack);
    const gui::Color face = GetPaletteColor(palette::kButtonFace);
    const gui::Color shadow = GetPaletteColor(palette::kButtonShadow);
    const gui::Color highlight = GetPaletteColor(palette::kButtonHighlight);

    SelectFont(painter, DialogFont(control.Parent()));
    gui::Rect rect = control.ClientRect();
    painter.SetPen(black, 1);
    painter.SetBrush(face);
    painter.Rectangle(rect);
    rect = rect.Deflated(2);
    if (state_ == 1) {
        DrawEdges(painter, rect, shadow, highlight);
    } else {
        DrawEdges(painter, rect, highlight, shadow);
    }

    const std::string& label = state_ == 1 ? label1_ : (label0_.empty() ? control.Text() : label0_);
    rect = rect.Deflated(1);
    const gui::Point origin = CenteredOrigin(rect, painter.MeasureText(label));
    painter.SetTextColor(black);
    if (state.disabled) {
        painter.DrawGrayText({origin.x, rect.top}, label);
        return;
    }
    painter.SetBackgroundMode(gui::BackgroundMode::Opaque);
    painter.SetBackgroundColor(face);
    painter.SetClip(rect);
    painter.DrawText(origin, label);
    painter.ClearClip();
}
