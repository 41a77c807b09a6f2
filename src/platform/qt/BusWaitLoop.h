#pragma once

#include "platform/gui/BusWait.h"

#include <functional>

class QWidget;

namespace qtgui {

// One wait for a bus operation on Qt: the work runs on a worker thread while this thread runs
// an event loop that serves paints, expose, resize and timers. An application-wide event filter
// drops every input event (mouse, keys, wheel, touch, shortcuts, context menus, close requests)
// except those of the wait indicator, so nothing the operator does meanwhile reaches a window
// or is replayed after the wait. The wait cursor shows after kWaitCursorDelayMs, the
// indicator (a small window over owner) after kWaitIndicatorDelayMs.
void RunBusWaitLoop(const gui::BusWait& wait, const std::function<void()>& work, QWidget* owner);

} // namespace qtgui
