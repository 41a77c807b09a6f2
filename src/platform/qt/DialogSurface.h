#pragma once

#include <QWidget>

namespace gui {
class Dialog;
}

namespace qtgui {

class QtBackend;

// The widget of a dialog window, a plain child widget for a panel or a QDialog for a popup.
QWidget* CreateDialogSurface(gui::Dialog& dialog, QtBackend& backend, QWidget* parent, bool popup);
// The surface no longer calls its dialog (its peer is going).
void DetachDialogSurface(QWidget& surface);

} // namespace qtgui
