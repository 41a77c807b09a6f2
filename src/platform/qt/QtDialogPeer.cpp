#include "platform/qt/QtDialogPeer.h"

#include "platform/gui/Dialog.h"
#include "platform/qt/ControlPeerFactory.h"
#include "platform/qt/Conversions.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/DialogSurface.h"
#include "platform/qt/WindowWidgets.h"

namespace qtgui {

QtDialogPeer::QtDialogPeer(QtBackend& backend, gui::Dialog& dialog, gui::Window* parent)
    : units_(DialogBaseUnits()) {
    const gui::DialogTemplate& templ = dialog.Template();
    clientSize_ = ControlRect(units_, 0, 0, templ.width, templ.height).size();
    const bool popup = templ.kind == gui::DialogKind::Popup;
    QWidget* parentClient = ClientWidgetOf(parent);
    widget_ =
        CreateDialogSurface(dialog, backend, popup ? OwnerWidgetOf(parent) : parentClient, popup);
    widget_->setFont(DialogFont());
    widget_->setFixedSize(clientSize_);
    if (popup) {
        widget_->setWindowTitle(ToQString(templ.caption));
        // A template placed at its origin is centred on its owner (Qt does so on showing);
        // otherwise it sits where the template puts it in the owner's client area.
        if (templ.x != 0 || templ.y != 0) {
            const QPoint origin = parentClient ? parentClient->mapToGlobal(QPoint(0, 0)) : QPoint();
            widget_->move(origin + ControlRect(units_, templ.x, templ.y, 0, 0).topLeft());
        }
    } else {
        widget_->move(0, 0);
    }

    const PeerContext context{backend, units_};
    for (const auto& control : dialog.Controls()) {
        // Later controls stack above earlier ones: templates list frames and group boxes
        // before the controls they hold.
        controls_.push_back(CreateControlPeer(*control, widget_, context));
        control->SetPeer(controls_.back().get());
    }
    for (const auto& peer : controls_) {
        peer->ShowAll();
    }
}

QtDialogPeer::~QtDialogPeer() {
    if (run_ != nullptr) {
        run_->peerGone = true;
        run_->loop.exit();
    }
    // Controls first, so that the focus moving away as the window hides reaches none of them.
    for (const auto& peer : controls_) {
        if (peer->Control().Peer() == peer.get()) {
            peer->Control().SetPeer(nullptr);
        }
    }
    controls_.clear();
    if (widget_) {
        DetachDialogSurface(*widget_);
        widget_->hide();
        // Deferred: the dialog may be taken down from inside one of its own widgets' handlers.
        widget_->deleteLater();
    }
}

gui::Size QtDialogPeer::ClientSize() const {
    return {clientSize_.width(), clientSize_.height()};
}

gui::Rect QtDialogPeer::MapDialogRect(gui::Rect dialogUnits) const {
    return gui::MapDialogUnits(dialogUnits, units_);
}

void QtDialogPeer::Show(bool visible) {
    widget_->setVisible(visible);
    if (visible && widget_->isWindow()) {
        widget_->raise();
    }
}

void QtDialogPeer::Repaint() {
    widget_->update();
}

void QtDialogPeer::BeginModal(ModalRun& run) {
    run_ = &run;
    widget_->setWindowModality(Qt::ApplicationModal);
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
}

void QtDialogPeer::FinishModal() {
    run_ = nullptr;
    widget_->hide();
}

void QtDialogPeer::EndModal(int result) {
    if (run_ != nullptr) {
        run_->result = result;
        run_->loop.exit();
    }
}

} // namespace qtgui
