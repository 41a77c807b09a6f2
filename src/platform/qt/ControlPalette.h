#pragma once

#include <QPalette>

class QWidget;

namespace gui {
class Control;
}

namespace qtgui {

// Gives a native widget the colours its dialog answers for the control (as the dialog is asked
// when a label, check box or read-only edit is drawn).
void ApplyControlColors(QWidget& widget, const gui::Control& control, QPalette::ColorRole text,
                        QPalette::ColorRole background);

} // namespace qtgui
