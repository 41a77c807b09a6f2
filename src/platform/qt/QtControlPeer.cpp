/*
 * Holds what the peers of all control kinds share: visibility, enabling, repainting and focus,
 * with other changes passed to the kind's own Show. The widget belongs to its Qt parent and may go
 * before the peer, so it is held by a guarded pointer that is tested before use.
 */
#include "platform/qt/QtControlPeer.h"

#include "platform/gui/Control.h"
#include "platform/qt/Conversions.h"

#include <QFocusEvent>

namespace qtgui {

QtControlPeer::QtControlPeer(gui::Control& control, QWidget* widget)
    : control_(control), widget_(widget), focus_(control) {
    widget_->installEventFilter(&focus_);
}

QtControlPeer::~QtControlPeer() = default;

void QtControlPeer::ShowAll() {
    // The order matters: a selection needs its entries in place, and an edit selection is cut to
    // the length of the text already shown. Visibility comes last, when the rest is up to date.
    for (auto change :
         {gui::ControlChange::Items, gui::ControlChange::Selection, gui::ControlChange::Text,
          gui::ControlChange::Checked, gui::ControlChange::EditSelection,
          gui::ControlChange::Enabled, gui::ControlChange::Visible}) {
        Update(change);
    }
}

void QtControlPeer::Update(gui::ControlChange change) {
    if (!widget_) {
        return;
    }
    switch (change) {
    case gui::ControlChange::Visible:
        widget_->setVisible(control_.IsVisible());
        break;
    case gui::ControlChange::Enabled:
        widget_->setEnabled(control_.IsEnabled());
        widget_->update();
        break;
    default:
        Show(change);
        break;
    }
}

void QtControlPeer::Repaint(bool now) {
    if (!widget_) {
        return;
    }
    // repaint draws before it returns; update only asks for a paint from the event loop, where
    // several requests merge into one.
    if (now) {
        widget_->repaint();
    } else {
        widget_->update();
    }
}

bool QtControlPeer::HasFocus() const {
    return widget_ && widget_->hasFocus();
}

void QtControlPeer::SetFocus() {
    if (widget_) {
        widget_->setFocus(Qt::OtherFocusReason);
    }
}

gui::Rect QtControlPeer::ClientRect() const {
    return widget_ ? ToRect(widget_->rect()) : gui::Rect{};
}

// A drop-down opening its list keeps the focus, as far as the dialog is concerned.
bool QtControlPeer::FocusForwarder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() != Qt::PopupFocusReason) {
            // The control's handlers may take the window down: nothing of this object is
            // used after the call.
            if (event->type() == QEvent::FocusIn) {
                control_.OperatorFocus();
            } else {
                control_.OperatorLeave();
            }
            // False lets the event go on to the widget, which still has to draw its own focus and
            // caret.
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qtgui
