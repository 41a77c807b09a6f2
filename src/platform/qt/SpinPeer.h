#pragma once

#include "platform/qt/QtControlPeer.h"

namespace qtgui {

class SpinArrows;

// A vertical scroll bar used as a pair of spin arrows: each step of an arrow is one line up or
// down for the control, which reports the end of the scroll itself.
class SpinPeer : public QtControlPeer {
public:
    SpinPeer(gui::Control& control, QWidget* parent);

protected:
    void Show(gui::ControlChange change) override;
};

} // namespace qtgui
