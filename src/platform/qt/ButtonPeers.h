#pragma once

#include "platform/qt/PeerContext.h"
#include "platform/qt/QtControlPeer.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace qtgui {

class OwnerDrawWidget;

// A text push button; a click is the control's click.
class PushButtonPeer : public QtControlPeer {
public:
    PushButtonPeer(gui::Control& control, QWidget* parent);

protected:
    void Show(gui::ControlChange change) override;

private:
    QPushButton* button_;
};

// A button drawn by the control's handler. The neutral control decides pressed state, focus,
// draw requests and clicks from the raw mouse, space-bar and Enter input this widget forwards.
class OwnerDrawPeer : public QtControlPeer {
public:
    OwnerDrawPeer(gui::Control& control, QWidget* parent, const PeerContext& context);
    ~OwnerDrawPeer() override;

    void Update(gui::ControlChange change) override;
    // Now: the waiting draw request is drawn before returning, on screen or not yet.
    void Repaint(bool now) override;

protected:
    void Show(gui::ControlChange change) override;

private:
    OwnerDrawWidget* widget_;
};

class CheckBoxPeer : public QtControlPeer {
public:
    CheckBoxPeer(gui::Control& control, QWidget* parent);

protected:
    void Show(gui::ControlChange change) override;

private:
    QCheckBox* box_;
};

// Only a frame and its caption; clicks go through to what it encloses.
class GroupBoxPeer : public QtControlPeer {
public:
    GroupBoxPeer(gui::Control& control, QWidget* parent);

protected:
    void Show(gui::ControlChange change) override;

private:
    QGroupBox* box_;
};

} // namespace qtgui
