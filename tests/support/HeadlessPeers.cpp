#include "support/HeadlessPeers.h"

#include "platform/gui/Dialog.h"
#include "platform/gui/DialogUnits.h"

namespace headless {

HeadlessControlPeer::HeadlessControlPeer(gui::Control& control) : control(control) {
    control.SetPeer(this);
}

HeadlessControlPeer::~HeadlessControlPeer() {
    // Another peer may have been attached since; its registration must survive this one's
    // destruction.
    if (control.Peer() == this) {
        control.SetPeer(nullptr);
    }
}

void HeadlessControlPeer::Repaint(bool now) {
    // The flag only selects which counter grows; the painting below is the same either way.
    ++(now ? immediateRepaints : scheduledRepaints);
    lastPaint.Clear();
    lastPaintBySystem = control.Paint(lastPaint);
}

bool HeadlessControlPeer::HasFocus() const {
    return control.Parent().FocusedControl() == &control;
}

gui::Rect HeadlessControlPeer::ClientRect() const {
    const auto& templ = control.Template();
    const gui::Rect pixels = gui::MapDialogUnits({0, 0, templ.width, templ.height}, kBaseUnits);
    return {0, 0, pixels.Width(), pixels.Height()};
}

HeadlessDialogPeer::HeadlessDialogPeer(gui::Dialog& dialog, gui::Window* parent, bool modal)
    : dialog(dialog), parent(parent), modal(modal) {
    // Controls keep a plain pointer to their peer, so each peer is allocated separately and its
    // address survives growth of the vector. The peers use their controls on destruction, so the
    // controls must still exist then.
    for (const auto& control : dialog.Controls()) {
        controls_.push_back(std::make_unique<HeadlessControlPeer>(*control));
    }
}

HeadlessDialogPeer::~HeadlessDialogPeer() = default;

gui::Size HeadlessDialogPeer::ClientSize() const {
    const auto& templ = dialog.Template();
    const gui::Rect pixels = MapDialogRect({0, 0, templ.width, templ.height});
    return {pixels.Width(), pixels.Height()};
}

gui::Rect HeadlessDialogPeer::MapDialogRect(gui::Rect dialogUnits) const {
    return gui::MapDialogUnits(dialogUnits, kBaseUnits);
}

void HeadlessDialogPeer::Show(bool visible) {
    shown = visible;
    showHistory.push_back(visible);
}

void HeadlessDialogPeer::Repaint() {
    ++repaints;
    lastPaint.Clear();
    dialog.DeliverPaint(lastPaint);
}

HeadlessFramePeer::HeadlessFramePeer(std::string title, gui::Menu menu, gui::Rect outer)
    : title(std::move(title)), menu(std::move(menu)), outer(outer) {}

gui::Size HeadlessFramePeer::ClientSize() const {
    const int menuBar = menu.popups.empty() ? 0 : kMenuBar;
    // An outer size of 200 by 100 leaves 194 by 56 with a menu, or 194 by 75 when the menu has no
    // popups.
    return {outer.Width() - 2 * kBorder, outer.Height() - 2 * kBorder - kCaption - menuBar};
}

void HeadlessFramePeer::SetOuterSize(gui::Size size) {
    outer.right = outer.left + size.width;
    outer.bottom = outer.top + size.height;
}

void HeadlessFramePeer::StartTimer(int id, unsigned milliseconds) {
    // Starting a running id replaces its period, while the history keeps both starts.
    runningTimers[id] = milliseconds;
    timerHistory.push_back({id, true, milliseconds});
}

void HeadlessFramePeer::StopTimer(int id) {
    // Stopping an id that is not running changes nothing here but is still added to the history.
    runningTimers.erase(id);
    timerHistory.push_back({id, false, 0});
}

} // namespace headless
