#pragma once

#include "platform/qt/DialogUnits.h"

namespace qtgui {

class QtBackend;

// What the peers of one dialog share.
struct PeerContext {
    QtBackend& backend;
    BaseUnits units;
};

} // namespace qtgui
