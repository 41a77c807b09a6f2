#pragma once

#include "platform/gui/Backend.h"
#include "platform/qt/DialogUnits.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace gui {
class Dialog;
}

namespace qtgui {

class QtBackend;
class QtControlPeer;

// One run of a modal dialog; the peer ends it.
struct ModalRun {
    QEventLoop loop;
    int result = 0;
    bool peerGone = false;
};

// A dialog window: a panel is a child of the frame's client area at its origin, a popup a
// top-level dialog window with caption and close box. Enter, Escape and the close box go to
// the dialog's own handlers, never to Qt's.
class QtDialogPeer : public gui::DialogPeer {
public:
    // Created hidden; the dialog shows it after its initialisation, a modal run when it starts.
    QtDialogPeer(QtBackend& backend, gui::Dialog& dialog, gui::Window* parent);
    ~QtDialogPeer() override;
    QtDialogPeer(const QtDialogPeer&) = delete;
    QtDialogPeer& operator=(const QtDialogPeer&) = delete;

    gui::Size ClientSize() const override;
    gui::Rect MapDialogRect(gui::Rect dialogUnits) const override;
    void Show(bool visible) override;
    void Repaint() override;

    QWidget* Widget() const { return widget_; }

    // The modal run, which only EndModal (or the program quitting) ends.
    void BeginModal(ModalRun& run);
    void FinishModal();
    void EndModal(int result);

private:
    gui::Size units_; // dialog base units
    QSize clientSize_;
    QPointer<QWidget> widget_;
    std::vector<std::unique_ptr<QtControlPeer>> controls_;
    ModalRun* run_ = nullptr;
};

} // namespace qtgui
