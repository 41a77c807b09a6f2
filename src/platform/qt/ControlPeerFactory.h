#pragma once

#include "platform/qt/PeerContext.h"
#include "platform/qt/QtControlPeer.h"

#include <memory>

namespace qtgui {

// The peer of the control's kind, its widget a child of the dialog's at the template place.
// The peer shows nothing yet: attach it to the control, then call ShowAll.
std::unique_ptr<QtControlPeer> CreateControlPeer(gui::Control& control, QWidget* dialogWidget,
                                                 const PeerContext& context);

} // namespace qtgui
