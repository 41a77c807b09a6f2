/*
 * Connects push buttons, owner-drawn buttons, check boxes and group frames to native Qt widgets.
 * Input travels from the widget to the neutral control through its Operator calls, and changes
 * come back through Show, which copies the control's current text or state into the widget or asks
 * for a repaint. The control holds the state; the widgets only mirror it. Because a click handler
 * may destroy the dialog, code that runs after such a call has to check that its objects still
 * exist.
 */
#include "platform/qt/ButtonPeers.h"

#include "platform/gui/Control.h"
#include "platform/qt/ControlPalette.h"
#include "platform/qt/Conversions.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPainter.h"
#include "platform/qt/TextFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace qtgui {

// Keeps no button state of its own: painting and input both go to the control, as long as one is
// attached.
class OwnerDrawWidget : public QWidget {
public:
    OwnerDrawWidget(gui::Control& control, QtBackend& backend, QWidget* parent)
        : QWidget(parent), control_(&control), backend_(backend) {}

    // Afterwards the widget paints nothing and forwards no input, so an event that still reaches
    // it cannot touch a control that may be gone.
    void Detach() { control_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (control_ == nullptr) {
            return;
        }
        QPainter painter(this);
        // The adapter lets the control draw through the neutral painter interface; both painters
        // live only for this one paint event.
        QtPainter adapter(painter, backend_.GetSystemColor(gui::SystemColor::ButtonShadow));
        control_->Paint(adapter);
    }

    // Each forward may end in a handler that takes the dialog down; nothing is used after it.
    void mousePressEvent(QMouseEvent* event) override {
        if (control_ != nullptr && event->button() == Qt::LeftButton) {
            control_->OperatorMouseDown(PointOf(event));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (control_ != nullptr && event->button() == Qt::LeftButton) {
            // Qt keeps sending the mouse to the pressed widget until release, so the release may
            // lie outside. On a widget 40 pixels wide, a release at x = 45 passes false as the
            // second argument.
            control_->OperatorMouseUp(PointOf(event), rect().contains(event->position().toPoint()));
        }
    }

    // Qt delivers the second press of a double click here instead of to mousePressEvent, and a
    // normal release still follows.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (control_ != nullptr && event->button() == Qt::LeftButton) {
            control_->OperatorDoubleClick(PointOf(event));
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Space || control_ == nullptr) {
            QWidget::keyPressEvent(event); // Enter and Escape go on to the dialog
            return;
        }
        // A held key repeats both press and release events. Repeats are swallowed, so one hold
        // gives the control one down and one up.
        if (!event->isAutoRepeat()) {
            control_->OperatorSpaceDown();
        }
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Space || control_ == nullptr) {
            QWidget::keyReleaseEvent(event);
            return;
        }
        if (!event->isAutoRepeat()) {
            control_->OperatorSpaceUp();
        }
    }

private:
    static gui::Point PointOf(const QMouseEvent* event) {
        const QPoint point = event->position().toPoint();
        return {point.x(), point.y()};
    }

    gui::Control* control_;
    QtBackend& backend_;
};

PushButtonPeer::PushButtonPeer(gui::Control& control, QWidget* parent)
    : QtControlPeer(control, new QPushButton(parent)),
      button_(static_cast<QPushButton*>(Widget())) {
    // The focused button answers Enter, the default button otherwise, as in dialogs.
    button_->setAutoDefault(true);
    button_->setDefault((control.Style() & gui::style::kDefaultButton) != 0);
    // With Context() as the receiver, Qt drops the connection when that object is destroyed, so
    // the captured control is not called after that.
    QObject::connect(button_, &QPushButton::clicked, Context(),
                     [&control] { control.OperatorClick(); });
}

void PushButtonPeer::Show(gui::ControlChange change) {
    if (change == gui::ControlChange::Text) {
        button_->setText(ToQString(Control().Text()));
        FitText(*button_, DialogFont());
    }
}

// The base constructor receives the new widget before widget_ is initialised, so Widget() can
// already return it here. The widget keeps a reference to the backend, which must therefore
// outlive it.
OwnerDrawPeer::OwnerDrawPeer(gui::Control& control, QWidget* parent, const PeerContext& context)
    : QtControlPeer(control, new OwnerDrawWidget(control, context.backend, parent)),
      widget_(static_cast<OwnerDrawWidget*>(Widget())) {
    // The control takes the focus itself when pressed.
    widget_->setFocusPolicy((control.Style() & gui::style::kTabStop) != 0 ? Qt::TabFocus
                                                                          : Qt::NoFocus);
}

// Runs before the base class destructor, while widget_ must still exist, and cuts the link to the
// control first.
OwnerDrawPeer::~OwnerDrawPeer() {
    widget_->Detach();
}

// Changes of selection, items or edit selection do not alter the picture; every other change does.
// update() only queues a repaint, so several changes in a row can end in one paint event.
void OwnerDrawPeer::Show(gui::ControlChange change) {
    if (change != gui::ControlChange::Selection && change != gui::ControlChange::Items &&
        change != gui::ControlChange::EditSelection) {
        widget_->update();
    }
}

CheckBoxPeer::CheckBoxPeer(gui::Control& control, QWidget* parent)
    : QtControlPeer(control, new QCheckBox(parent)), box_(static_cast<QCheckBox*>(Widget())) {
    if ((control.Style() & gui::style::kTextLeft) != 0) {
        // A right-to-left layout puts the box on the right and its text on the left of it.
        box_->setLayoutDirection(Qt::RightToLeft);
    }
    // Makes Qt fill the widget with its palette's Window colour, the role that Show sets from the
    // dialog's colours.
    box_->setAutoFillBackground(true);
    QCheckBox* box = box_;
    // The lambda captures copies of the box pointer and the guard rather than this, because the
    // peer may be gone when OperatorClick returns. The guard turns null once the context object is
    // destroyed.
    const QPointer<QObject> alive = Context();
    QObject::connect(box_, &QCheckBox::clicked, Context(), [&control, box, alive] {
        // The control flips its own state; the box shows what it decided, unless the click's
        // handler took the dialog down.
        control.OperatorClick();
        if (!alive) {
            return;
        }
        // Qt has already toggled the box when clicked arrives. If the control stays unchecked, the
        // box is set back here, with signals blocked so that the correction is not reported as
        // another change.
        const QSignalBlocker blocker(box);
        box->setChecked(control.IsChecked());
    });
}

void CheckBoxPeer::Show(gui::ControlChange change) {
    switch (change) {
    case gui::ControlChange::Text:
        box_->setText(ToQString(Control().Text()));
        FitText(*box_, DialogFont());
        // Colours are asked for again only with a text change, so a new colour answer alone does
        // not reach the box.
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
    // The enclosed controls are siblings of the frame, not its children, so a frame stacked above
    // them would otherwise take their clicks.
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
