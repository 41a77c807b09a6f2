#include "platform/qt/ActivationKeeper.h"

#include <QApplication>

namespace qtgui {

// A modal dialog that runs is the window to come back to, whether or not the platform has
// reported it active yet.
ActivationKeeper::ActivationKeeper(QWidget* owner) : window_(QApplication::activeModalWidget()) {
    if (!window_) {
        window_ = QApplication::activeWindow();
    }
    if (!window_ && owner != nullptr) {
        window_ = owner->window();
    }
    if (window_) {
        focus_ = window_->focusWidget();
    }
}

ActivationKeeper::~ActivationKeeper() {
    if (!window_ || !window_->isVisible()) {
        return;
    }
    // The focus child first: the activation that follows hands the focus to it.
    if (focus_ && focus_->window() == window_ && focus_->isVisible() && focus_->isEnabled()) {
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
    window_->activateWindow();
}

} // namespace qtgui
