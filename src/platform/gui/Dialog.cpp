/*
 * Carries a dialog through the life of its window: Create or DoModal obtains a peer from the
 * backend, initialises the dialog and shows or runs it, and DestroyWindow takes it all down so
 * that the same object can be opened again. The controls belong to the object and outlast each
 * window, and peer_ tells whether there is one. Control notifications and focus changes pass
 * through here and are ignored during destruction.
 */
#include "platform/gui/Dialog.h"

#include "platform/gui/Application.h"
#include "platform/gui/Backend.h"
#include "platform/gui/FrameWindow.h"
#include "platform/gui/Painter.h"

#include <stdexcept>
#include <string>

namespace gui {

// A request that arrives while a bus operation waits is dropped, not kept for later; the same
// holds for DeliverOk and DeliverCancel.
void Dialog::DeliverClose() {
    if (!IsWaitingOnBus()) {
        OnClose();
    }
}

void Dialog::DeliverOk() {
    if (!IsWaitingOnBus()) {
        OnOK();
    }
}

void Dialog::DeliverCancel() {
    if (!IsWaitingOnBus()) {
        OnCancel();
    }
}

Dialog::Dialog(const DialogTemplate& templ) : templ_(templ) {
    controls_.reserve(templ_.controls.size());
    for (const auto& control : templ_.controls) {
        controls_.push_back(std::make_unique<Control>(*this, control));
    }
}

Dialog::~Dialog() {
    DestroyWindow();
}

bool Dialog::Create(FrameWindow& parent) {
    if (peer_ != nullptr) {
        return false;
    }
    peer_ = Application::Current().GetBackend().CreateDialog(*this, &parent, false);
    if (peer_ == nullptr) {
        return false;
    }
    // Each window gets its own token, so a notification posted for an earlier window is not
    // delivered to a later one of the same object.
    windowAlive_ = std::make_shared<int>(0);
    modal_ = false;
    // Recorded before the initialisation, so that a DestroyWindow called from there also takes the
    // dialog off the frame's list.
    parentFrame_ = &parent;
    parent.AddChild(*this);
    OnInitDialog();
    // Shown after its initialisation, as a visible dialog template is; the window may be gone
    // already if the initialisation destroyed it.
    if (peer_ != nullptr && (templ_.kind == DialogKind::Child || templ_.visible)) {
        Show(true);
    }
    return peer_ != nullptr;
}

// Answers -1 when the dialog already has a window or the backend gives none; otherwise the result
// of EndDialog or, if that was never called, the backend's answer.
int Dialog::DoModal(Window* parent) {
    if (peer_ != nullptr) {
        return -1;
    }
    Backend& backend = Application::Current().GetBackend();
    peer_ = backend.CreateDialog(*this, parent, true);
    if (peer_ == nullptr) {
        return -1;
    }
    windowAlive_ = std::make_shared<int>(0);
    modal_ = true;
    modalEnded_ = false;
    // Stands if the window is destroyed during initialisation without a call to EndDialog.
    modalResult_ = kIdCancel;
    visible_ = true;
    OnInitDialog();
    // A dialog that ends in its initialisation is never run.
    if (!modalEnded_ && peer_ != nullptr) {
        modalRunning_ = true;
        const int answer = backend.RunModal(*this);
        modalRunning_ = false;
        if (!modalEnded_) {
            modalResult_ = answer;
        }
    }
    // Copied first, because DestroyWindow runs the OnDestroy and OnDestroyed hooks; after it no
    // member is read.
    const int result = modalResult_;
    DestroyWindow();
    return result;
}

// A modeless dialog is only hidden: its window stays and the result is not kept. For a modal one
// the first call decides, so EndDialog(kIdOk) followed by EndDialog(kIdCancel) yields kIdOk.
void Dialog::EndDialog(int result) {
    if (peer_ == nullptr) {
        return;
    }
    if (!modal_) {
        Show(false);
        return;
    }
    if (modalEnded_) {
        return;
    }
    modalEnded_ = true;
    modalResult_ = result;
    // During OnInitDialog no modal loop runs yet, so there is none to end; DoModal sees
    // modalEnded_ and skips RunModal.
    if (modalRunning_) {
        Application::Current().GetBackend().EndModal(*this, result);
    }
}

void Dialog::DestroyWindow() {
    if (peer_ == nullptr || destroying_) {
        return;
    }
    // From here on the window is going: no notification, focus move or second destruction
    // reaches the object, whatever OnDestroy or the toolkit does meanwhile.
    destroying_ = true;
    // Runs while the peer and the controls' links to it still exist, so the hook can still read
    // from the window.
    OnDestroy();
    windowAlive_.reset();
    focus_ = nullptr;
    // The controls hold plain pointers to their peers, so these are cleared before the dialog's
    // peer goes.
    for (const auto& control : controls_) {
        control->SetPeer(nullptr);
    }
    peer_.reset();
    visible_ = false;
    modal_ = false;
    destroying_ = false;
    if (parentFrame_ != nullptr) {
        FrameWindow* frame = parentFrame_;
        // Cleared before the call, so a nested destruction cannot remove the dialog from the frame
        // twice.
        parentFrame_ = nullptr;
        frame->RemoveChild(*this);
    }
    // Comes last, with the state already reset and no member used afterwards.
    OnDestroyed();
}

bool Dialog::IsCreated() const {
    return peer_ != nullptr;
}

void Dialog::Show(bool visible) {
    visible_ = visible;
    if (peer_ != nullptr) {
        peer_->Show(visible);
    }
}

bool Dialog::IsVisible() const {
    return peer_ != nullptr && visible_;
}

Control& Dialog::Item(int id) {
    if (Control* control = FindItem(id)) {
        return *control;
    }
    throw std::out_of_range("dialog " + std::to_string(templ_.id) + " has no control " +
                            std::to_string(id));
}

const Control& Dialog::Item(int id) const {
    return const_cast<Dialog&>(*this).Item(id);
}

// With duplicate ids, the first control in template order is found.
Control* Dialog::FindItem(int id) {
    for (const auto& control : controls_) {
        if (control->Id() == id) {
            return control.get();
        }
    }
    return nullptr;
}

Size Dialog::ClientSize() const {
    return peer_ != nullptr ? peer_->ClientSize() : Size{};
}

Rect Dialog::MapDialogRect(Rect dialogUnits) const {
    return peer_ != nullptr ? peer_->MapDialogRect(dialogUnits) : Rect{};
}

Control* Dialog::FocusedControl() const {
    return focus_;
}

void Dialog::SetFocusTo(Control* control) {
    if (control == focus_ || destroying_) {
        return;
    }
    // The record moves before either control hears of it, so a control drawn for the change
    // already knows where the focus is.
    Control* previous = focus_;
    focus_ = control;
    if (previous != nullptr) {
        previous->FocusChanged(false);
    }
    // The loss may run a handler that moves the focus again. If A loses it to B and A's handler
    // picks C, the nested call tells B and C; focus_ is then C, so B must not be told here that it
    // gained the focus.
    if (control != nullptr && focus_ == control) {
        control->FocusChanged(true);
    }
}

void Dialog::DeliverNotification(Control& control, Notification notification) {
    if (destroying_) {
        return;
    }
    OnNotify(control, notification);
}

// Delivers later, from the backend's queue. The closure holds bare references to the dialog and
// the control, so it must check the token before touching either; the token is weak so that the
// closure does not keep it alive.
void Dialog::PostNotification(Control& control, Notification notification) {
    if (windowAlive_ == nullptr) {
        return;
    }
    std::weak_ptr<int> alive = windowAlive_;
    Application::Current().GetBackend().Post([this, &control, notification, alive] {
        if (!alive.expired()) {
            DeliverNotification(control, notification);
        }
    });
}

void Dialog::Invalidate() {
    if (peer_ != nullptr) {
        peer_->Repaint();
    }
}

// Gives the focus to the first visible, enabled control with a tab stop. Failing that, it takes
// the first edit field or button that can be used.
bool Dialog::OnInitDialog() {
    Control* first = nullptr;
    for (const auto& control : controls_) {
        if (!control->IsVisible() || !control->IsEnabled()) {
            continue;
        }
        if ((control->Style() & style::kTabStop) != 0) {
            first = control.get();
            break;
        }
        const ControlKind kind = control->Kind();
        // Only a fallback, so the search goes on: a push button without a tab stop gives way to an
        // edit field with one further down.
        if (first == nullptr && (kind == ControlKind::Edit || kind == ControlKind::PushButton ||
                                 kind == ControlKind::OwnerDrawButton)) {
            first = control.get();
        }
    }
    if (first != nullptr) {
        first->SetFocus();
    }
    return true;
}

void Dialog::OnNotify(Control& control, Notification notification) {
    if (notification != Notification::Clicked) {
        return;
    }
    if (control.Id() == kIdOk) {
        OnOK();
    } else if (control.Id() == kIdCancel) {
        OnCancel();
    }
}

void Dialog::OnOK() {
    EndDialog(kIdOk);
}

void Dialog::OnCancel() {
    EndDialog(kIdCancel);
}

// Closing the window counts as Cancel: a modal dialog ends with kIdCancel and a modeless one is
// hidden, unless OnCancel is overridden.
void Dialog::OnClose() {
    OnCancel();
}

void Dialog::OnPaint(Painter& painter) {
    const Size size = ClientSize();
    painter.FillRect({0, 0, size.width, size.height}, Application::Current().DialogBackground());
}

ControlColors Dialog::OnControlColors(const Control& /*control*/) const {
    const Application& application = Application::Current();
    return {application.DialogText(), application.DialogBackground()};
}

} // namespace gui
