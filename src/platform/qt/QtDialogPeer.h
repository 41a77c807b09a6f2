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
    QtDialogPeer(QtBackend& backend, gui::Dialog& dialog, gui::Window* parent, bool modal);
    ~QtDialogPeer() override;
    QtDialogPeer(const QtDialogPeer&) = delete;
    QtDialogPeer& operator=(const QtDialogPeer&) = delete;

    gui::Size ClientSize() const override;
    gui::Rect MapDialogRect(gui::Rect dialogUnits) const override;
    void Show(bool visible) override;
    void Repaint() override;

    QWidget* Widget() const { return widget_; }
    BaseUnits Units() const { return units_; }

    // The modal run: EndModal before BeginModal (from the initialisation) ends it at once.
    bool EndedBeforeRun(int& result) const;
    void BeginModal(ModalRun& run);
    void FinishModal();
    void EndModal(int result);

private:
    gui::Dialog& dialog_;
    BaseUnits units_;
    QSize clientSize_;
    QPointer<QWidget> widget_;
    std::vector<std::unique_ptr<QtControlPeer>> controls_;
    ModalRun* run_ = nullptr;
    bool endedEarly_ = false;
    int earlyResult_ = 0;
};

} // namespace qtgui
