/*
 * Supplies the shared helpers of the GUI tests: a dialog that writes down its notifications and a
 * builder for small child dialogs. OnNotify turns each notification into text through Name.
 */
#include "GuiFixture.h"

namespace guitest {

std::string Name(gui::Notification notification) {
    switch (notification) {
    case gui::Notification::Clicked:
        return "Clicked";
    case gui::Notification::DoubleClicked:
        return "DoubleClicked";
    case gui::Notification::SelectionChanged:
        return "SelectionChanged";
    case gui::Notification::TextChanged:
        return "TextChanged";
    case gui::Notification::FocusLost:
        return "FocusLost";
    case gui::Notification::ScrollLineUp:
        return "ScrollLineUp";
    case gui::Notification::ScrollLineDown:
        return "ScrollLineDown";
    case gui::Notification::ScrollEnd:
        return "ScrollEnd";
    }
    // Reached only by a value that has no case above.
    return "?";
}

void LoggingDialog::OnNotify(gui::Control& control, gui::Notification notification) {
    // Logged before the base class handles it, so notifications raised during that handling come
    // later in the log.
    log.push_back(std::to_string(control.Id()) + ":" + Name(notification));
    gui::Dialog::OnNotify(control, notification);
}

gui::DialogTemplate ChildTemplate(int id, std::vector<gui::ControlTemplate> controls) {
    gui::DialogTemplate templ;
    templ.id = id;
    templ.kind = gui::DialogKind::Child;
    templ.width = 180;
    templ.height = 180;
    templ.controls = std::move(controls);
    return templ;
}

} // namespace guitest
