/*
 * Asks the control's parent dialog for its colours and writes them into the widget's own palette,
 * under the roles the caller names.
 */
#include "platform/qt/ControlPalette.h"

#include "platform/gui/Control.h"
#include "platform/gui/Dialog.h"
#include "platform/qt/Conversions.h"

#include <QWidget>

namespace qtgui {

void ApplyControlColors(QWidget& widget, const gui::Control& control, QPalette::ColorRole text,
                        QPalette::ColorRole background) {
    const gui::ControlColors colors = control.Parent().ColorsFor(control);
    QPalette palette = widget.palette();
    // Disabled text keeps the toolkit's greyed colour.
    palette.setColor(QPalette::Active, text, ToQColor(colors.text));
    // Inactive is set too, so that the text keeps its colour when another window is active. The
    // background below applies to all groups, disabled included.
    palette.setColor(QPalette::Inactive, text, ToQColor(colors.text));
    palette.setColor(background, ToQColor(colors.background));
    widget.setPalette(palette);
}

} // namespace qtgui
