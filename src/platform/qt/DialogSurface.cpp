/*
 * Builds the widget a dialog appears on and turns its Qt events into Deliver calls: paint, Enter,
 * Escape and close. One template adds this to either a QWidget or a QDialog, while a base outside
 * the template holds the dialog pointer, so the link can be cut without knowing which of the two
 * it is. A detached surface can still receive events, so its handlers test the pointer before they
 * use it.
 */
#include "platform/qt/DialogSurface.h"

#include "platform/gui/Dialog.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPainter.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

namespace qtgui {
namespace {

// Labels let the mouse through to what lies beneath them, so the surface shows their
// tooltips: that of the topmost visible child under the point that has one.
QString ChildToolTipAt(const QWidget& surface, QPoint point) {
    const QObjectList& children = surface.children();
    // Qt keeps children in stacking order with the topmost last, hence the walk from the end. The
    // geometry test works because both it and the point are in the surface's coordinates.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const auto* widget = qobject_cast<const QWidget*>(*child);
        if (widget != nullptr && widget->isVisible() && widget->geometry().contains(point) &&
            !widget->toolTip().isEmpty()) {
            return widget->toolTip();
        }
    }
    return {};
}

class SurfaceLink {
public:
    explicit SurfaceLink(gui::Dialog& dialog) : dialog_(&dialog) {}
    virtual ~SurfaceLink() = default;
    void Detach() { dialog_ = nullptr; }

protected:
    gui::Dialog* dialog_;
};

template <class Base>
class Surface : public Base, public SurfaceLink {
public:
    Surface(gui::Dialog& dialog, QtBackend& backend, QWidget* parent, Qt::WindowFlags flags)
        : Base(parent, flags), SurfaceLink(dialog), backend_(backend) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return Base::event(event);
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = ChildToolTipAt(*this, help->pos());
        if (tip.isEmpty()) {
            // Takes down a tip left over from a child the mouse has since moved off.
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        if (dialog_ == nullptr) {
            return;
        }
        QPainter painter(this);
        QtPainter adapter(painter, backend_.GetSystemColor(gui::SystemColor::ButtonShadow));
        dialog_->DeliverPaint(adapter);
    }

    // What reaches the dialog itself: a focused push button takes Enter for itself first.
    void keyPressEvent(QKeyEvent* event) override {
        // Enter on the number pad arrives with the keypad modifier, which must not count as a held
        // key. Shift+Enter still fails the test below and goes to the base class.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (dialog_ != nullptr && modifiers == Qt::NoModifier) {
            switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                dialog_->DeliverOk();
                // Returning before the base class matters for a popup: QDialog has its own
                // handling of Enter and Escape, and would reject and hide itself on Escape.
                return;
            case Qt::Key_Escape:
                dialog_->DeliverCancel();
                return;
            default:
                break;
            }
        }
        Base::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event makes Qt leave the window open; whether it goes is for the dialog to
        // decide in DeliverClose.
        event->ignore();
        if (dialog_ != nullptr) {
            dialog_->DeliverClose();
        }
    }

private:
    QtBackend& backend_;
};

} // namespace

QWidget* CreateDialogSurface(gui::Dialog& dialog, QtBackend& backend, QWidget* parent, bool popup) {
    if (!popup) {
        return new Surface<QWidget>(dialog, backend, parent, parent ? Qt::Widget : Qt::Window);
    }
    // With the customize hint Qt adds no default decorations, so the title bar gets just the
    // title, system menu and close button asked for here.
    return new Surface<QDialog>(dialog, backend, parent,
                                Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void DetachDialogSurface(QWidget& surface) {
    // A cast across to the other base of the surface; a widget that is no surface gives null and
    // is left alone.
    if (auto* link = dynamic_cast<SurfaceLink*>(&surface)) {
        link->Detach();
    }
}

} // namespace qtgui
