/*
 * Joins neutral button controls to Qt widgets in both directions. A click on a push button or
 * check box goes from the Qt signal to the control's OperatorClick, and the control's changes come
 * back through Show, which copies its text or checked state into the widget. The owner-drawn kind
 * copies no state here: a change only marks its widget for drawing.
 */
#include "platform/qt/ButtonPeers.h"

#include "platform/gui/Control.h"
#include "platform/qt/ControlPalette.h"
#include "platform/qt/Conversions.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/OwnerDrawWidget.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/TextFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace qtgui {

PushButtonPeer::PushButtonPeer(gui::Control& control, QWidget* parent)
    : QtControlPeer(control, new QPushButton(parent)),
      button_(static_cast<QPushButton*>(Widget())) {
    // The focused button answers Enter, the default button otherwise, as in dialogs.
    button_->setAutoDefault(true);
    button_->setDefault((control.Style() & gui::style::kDefaultButton) != 0);
    // With Context() as the receiver, Qt cuts the connection when that object is destroyed, so the
    // captured control is not reached through it afterwards.
    QObject::connect(button_, &QPushButton::clicked, Context(),
                     [&control] { control.OperatorClick(); });
}

void PushButtonPeer::Show(gui::ControlChange change) {
    if (change == gui::ControlChange::Text) {
        button_->setText(ToQString(Control().Text()));
        // FitText gets only the button, so the new text must already be in it.
        FitText(*button_, DialogFont());
    }
}

OwnerDrawPeer::OwnerDrawPeer(gui::Control& control, QWidget* parent, const PeerContext& context)
    : QtControlPeer(control, new OwnerDrawWidget(control, context.backend, parent)),
      widget_(static_cast<OwnerDrawWidget*>(Widget())) {
    // The control takes the focus itself when pressed.
    widget_->setFocusPolicy((control.Style() & gui::style::kTabStop) != 0 ? Qt::TabFocus
                                                                          : Qt::NoFocus);
}

OwnerDrawPeer::~OwnerDrawPeer() {
    widget_->Detach();
}

void OwnerDrawPeer::Update(gui::ControlChange change) {
    // Enabling is done by the base, which then leaves the look to the kind.
    if (change == gui::ControlChange::Enabled) {
        widget_->Invalidate();
    }
    // Must run for Enabled too, as the base is what enables or disables the widget.
    QtControlPeer::Update(change);
}

void OwnerDrawPeer::Repaint(bool now) {
    if (now) {
        widget_->DrawNow();
    } else {
        widget_->Invalidate();
    }
}

void OwnerDrawPeer::Show(gui::ControlChange change) {
    // Listed are the changes that need no redraw; a kind of change added later redraws by default.
    if (change != gui::ControlChange::Selection && change != gui::ControlChange::Items &&
        change != gui::ControlChange::EditSelection) {
        widget_->Invalidate();
    }
}

CheckBoxPeer::CheckBoxPeer(gui::Control& control, QWidget* parent)
    : QtControlPeer(control, new QCheckBox(parent)), box_(static_cast<QCheckBox*>(Widget())) {
    if ((control.Style() & gui::style::kTextLeft) != 0) {
        // The reversed direction puts the box at the right, with its text to the left of it.
        box_->setLayoutDirection(Qt::RightToLeft);
    }
    // Without this Qt would not paint the Window colour that Show sets.
    box_->setAutoFillBackground(true);
    QCheckBox* box = box_;
    // Copied into the lambda, because the peer and its members may be gone once OperatorClick
    // returns.
    const QPointer<QObject> alive = Context();
    QObject::connect(box_, &QCheckBox::clicked, Context(), [&control, box, alive] {
        // The control flips its own state; the box shows what it decided, unless the click's
        // handler took the dialog down.
        control.OperatorClick();
        if (!alive) {
            return;
        }
        // Qt has already flipped the box when clicked arrives. If the control stays unchecked,
        // this takes the tick off again, and the blocker keeps that correction from being
        // signalled.
        const QSignalBlocker blocker(box);
        box->setChecked(control.IsChecked());
    });
}

void CheckBoxPeer::Show(gui::ControlChange change) {
    switch (change) {
    case gui::ControlChange::Text:
        box_->setText(ToQString(Control().Text()));
        FitText(*box_, DialogFont());
        ApplyControlColors(*box_, Control(), QPalette::WindowText, QPalette::Window);
        break;
    case gui::ControlChange::Checked: {
        const QSignalBlocker blocker(box_);
        box_->setChecked(Control().IsChecked());
        break;
    }
    default:
        break;
    }
}

GroupBoxPeer::GroupBoxPeer(gui::Control& control, QWidget* parent)
    : QtControlPeer(control, new QGroupBox(parent)), box_(static_cast<QGroupBox*>(Widget())) {
    // The enclosed controls are the frame's siblings, not its children, so without this it could
    // take their clicks.
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
    box_->setFocusPolicy(Qt::NoFocus);
}

void GroupBoxPeer::Show(gui::ControlChange change) {
    if (change == gui::ControlChange::Text) {
        box_->setTitle(ToQString(Control().Text()));
        FitText(*box_, DialogFont());
        ApplyControlColors(*box_, Control(), QPalette::WindowText, QPalette::Window);
    }
}

} // namespace qtgui
