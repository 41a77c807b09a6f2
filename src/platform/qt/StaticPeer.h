#pragma once

#include "platform/qt/PeerContext.h"
#include "platform/qt/QtControlPeer.h"

namespace qtgui {

class StaticWidget;

// Labels and icons. A label shows its text in the dialog's control colours, or whatever the
// control's handler paints; an icon shows the picture of its resource from the backend's icon
// provider.
class StaticPeer : public QtControlPeer {
public:
    StaticPeer(gui::Control& control, QWidget* parent, const PeerContext& context);
    ~StaticPeer() override;

protected:
    void Show(gui::ControlChange change) override;

private:
    StaticWidget* widget_;
};

} // namespace qtgui
