#pragma once

#include "platform/qt/DialogUnits.h"

namespace qtgui {

class QtBackend;

// What the peers of one dialog share.
struct PeerContext {
    QtBackend& backend;
    gui::Size units; // dialog base units
};

} // namespace qtgui
