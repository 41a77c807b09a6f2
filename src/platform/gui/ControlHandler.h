#pragma once

#include "platform/gui/Geometry.h"
#include "platform/gui/Notification.h"

namespace gui {

class Control;
class Painter;

// The behaviour a control object of the system (a value button, a toggle, a frame, a plot)
// gives the template control it is attached to. A handler is attached with
// Control::SetHandler and stays owned by whoever created it, normally the dialog.
class ControlHandler {
public:
    virtual ~ControlHandler() = default;

    // Owner-drawn buttons: draw the whole control in the painter's client area.
    virtual void DrawItem(Control& /*control*/, Painter& /*painter*/, const DrawItemState&) {}
    // Labels: paint instead of the plain text. Return false to keep the plain text.
    virtual bool Paint(Control& /*control*/, Painter& /*painter*/) { return false; }

    // Raw input on an owner-drawn button, before the control's own press handling. Return true
    // to consume the event: the control then does nothing more with it (no pressed state,
    // no click on release).
    virtual bool MouseDown(Control& /*control*/, Point /*point*/) { return false; }
    virtual bool DoubleClick(Control& /*control*/, Point /*point*/) { return false; }
    virtual bool SpaceDown(Control& /*control*/) { return false; }
};

} // namespace gui
