#pragma once

#include "platform/gui/Backend.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace gui {
class Control;
}

namespace qtgui {

class QtBackend;

// The Qt side of one control: a widget at the control's place that shows the control's state
// and feeds the operator's input back through the control's Operator* calls. Connections and
// event filters end with the peer; the widget itself goes with its dialog window.
class QtControlPeer : public gui::ControlPeer {
public:
    QtControlPeer(gui::Control& control, QWidget* widget);
    ~QtControlPeer() override;
    QtControlPeer(const QtControlPeer&) = delete;
    QtControlPeer& operator=(const QtControlPeer&) = delete;

    // Shows the whole state of the control, once the peer is complete.
    void ShowAll();

    void Update(gui::ControlChange change) override;
    void Repaint(bool now) override;
    bool HasFocus() const override;
    void SetFocus() override;
    gui::Rect ClientRect() const override;

    QWidget* Widget() const { return widget_; }
    gui::Control& Control() const { return control_; }

protected:
    // The kind's own part of an update: Visible and Enabled are done here.
    virtual void Show(gui::ControlChange change) = 0;
    // The receiver of the peer's connections.
    QObject* Context() { return &context_; }

private:
    class FocusForwarder : public QObject {
    public:
        explicit FocusForwarder(gui::Control& control) : control_(control) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        gui::Control& control_;
    };

    gui::Control& control_;
    QPointer<QWidget> widget_;
    QObject context_;
    FocusForwarder focus_;
};

} // namespace qtgui
