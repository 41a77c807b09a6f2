/*
 * Passes calls on to the peer that the backend makes, and hands the backend's events to the
 * virtual hooks. A non-null peer means the window exists; without one, calls that need it do
 * nothing or answer an empty value. Children and running timers are listed so that DestroyWindow
 * can end them while the peer still lives.
 */
#include "platform/gui/FrameWindow.h"

#include "platform/gui/Application.h"
#include "platform/gui/Backend.h"
#include "platform/gui/Dialog.h"

#include <algorithm>

namespace gui {

void FrameWindow::DeliverCommand(int commandId) {
    if (!IsWaitingOnBus()) {
        OnCommand(commandId);
    }
}

void FrameWindow::DeliverTimer(int id) {
    // A tick missed is no loss: the timer ticks again.
    if (!IsWaitingOnBus()) {
        OnTimer(id);
    }
}

void FrameWindow::DeliverClose() {
    if (!IsWaitingOnBus()) {
        OnClose();
    }
}

FrameWindow::FrameWindow() = default;

// A derived class's part is already gone here, so this DestroyWindow reaches only the empty
// OnDestroyed of this class.
FrameWindow::~FrameWindow() {
    DestroyWindow();
    if (Application::Exists() && Application::Current().MainWindow() == this) {
        Application::Current().SetMainWindow(nullptr);
    }
}

bool FrameWindow::Create(const std::string& title, const Menu& menu, Rect outer) {
    if (peer_ != nullptr) {
        return false;
    }
    // A null peer leaves the frame uncreated, so Create may be called again.
    peer_ = Application::Current().GetBackend().CreateFrame(*this, title, menu, outer);
    return peer_ != nullptr;
}

void FrameWindow::Show() {
    if (peer_ != nullptr) {
        peer_->Show();
    }
}

void FrameWindow::DestroyWindow() {
    if (peer_ == nullptr) {
        return;
    }
    // The newest child first. Each one leaves the list as its window goes; one that is no
    // longer listed was taken down (and perhaps deleted) by an earlier one.
    const std::vector<Dialog*> children(children_.rbegin(), children_.rend());
    for (Dialog* child : children) {
        if (std::find(children_.begin(), children_.end(), child) != children_.end()) {
            child->DestroyWindow();
        }
    }
    children_.clear();
    // Timers are stopped through the peer, so this must come before the reset.
    for (const int id : runningTimers_) {
        peer_->StopTimer(id);
    }
    runningTimers_.clear();
    peer_.reset();
    // With the peer already null, a DestroyWindow called from this hook returns at once.
    OnDestroyed();
}

bool FrameWindow::IsCreated() const {
    return peer_ != nullptr;
}

Rect FrameWindow::OuterRect() const {
    return peer_ != nullptr ? peer_->OuterRect() : Rect{};
}

Size FrameWindow::ClientSize() const {
    return peer_ != nullptr ? peer_->ClientSize() : Size{};
}

void FrameWindow::SetOuterSize(Size size) {
    if (peer_ != nullptr) {
        peer_->SetOuterSize(size);
    }
}

Size FrameWindow::DesktopSize() const {
    return Application::Current().GetBackend().DesktopSize();
}

void FrameWindow::StartTimer(int id, unsigned milliseconds) {
    if (peer_ == nullptr) {
        return;
    }
    peer_->StartTimer(id, milliseconds);
    // Restarting a running timer gives the peer the new interval but adds no second entry: ids 1,
    // 2, 1 leave the list 1, 2.
    if (!IsTimerRunning(id)) {
        runningTimers_.push_back(id);
    }
}

void FrameWindow::StopTimer(int id) {
    if (peer_ == nullptr) {
        return;
    }
    peer_->StopTimer(id);
    std::erase(runningTimers_, id);
}

bool FrameWindow::IsTimerRunning(int id) const {
    return std::find(runningTimers_.begin(), runningTimers_.end(), id) != runningTimers_.end();
}

// The list borrows the dialog and ignores a second registration. A dialog must be removed before
// it dies, or DestroyWindow would call through a dangling pointer.
void FrameWindow::AddChild(Dialog& dialog) {
    if (std::find(children_.begin(), children_.end(), &dialog) == children_.end()) {
        children_.push_back(&dialog);
    }
}

void FrameWindow::RemoveChild(Dialog& dialog) {
    std::erase(children_, &dialog);
}

} // namespace gui
