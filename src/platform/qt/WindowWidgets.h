#pragma once

class QWidget;

namespace gui {
class Window;
}

namespace qtgui {

// The widget whose origin a window's children are placed from: the frame's client area, a
// dialog's own widget. Null for no window or one without a Qt peer.
QWidget* ClientWidgetOf(gui::Window* window);
// The top-level widget that owns what a window opens (dialogs, message boxes).
QWidget* OwnerWidgetOf(gui::Window* window);

} // namespace qtgui
