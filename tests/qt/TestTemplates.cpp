/*
 * Builds the dialog and menu descriptions that the Qt widget tests create their windows from, as
 * plain data without any window. Controls are listed with id, kind, left, top, width, height, text
 * and, where needed, style and resource id. Tests find controls by the ids in the header, so an id
 * may be added but not reused within a dialog. Positions and texts are chosen to cover special
 * cases, and changing them can alter what a test proves.
 */
#include "TestTemplates.h"

#include "platform/gui/Dialog.h"

namespace qttest {

using gui::ControlKind;
namespace st = gui::style;

gui::DialogTemplate EveryKindTemplate(gui::DialogKind kind) {
    gui::DialogTemplate templ;
    templ.id = 900;
    templ.kind = kind;
    templ.caption = "Every Kind";
    templ.width = 220;
    templ.height = 130;
    // The group spans 5 to 80 across and 22 to 56 down, around both check boxes. The drop-downs
    // are 60 high yet start just 18 apart, since their height includes the opened list. "&&"
    // yields a plain ampersand and a single "&" marks the next letter, except under kNoPrefix,
    // where "A&BC" is shown as written.
    templ.controls = {
        {kPush, ControlKind::PushButton, 10, 8, 50, 14, "&Push", st::kTabStop},
        {gui::kIdOk, ControlKind::PushButton, 160, 110, 50, 14, "OK",
         st::kTabStop | st::kDefaultButton},
        {kOwnerDraw, ControlKind::OwnerDrawButton, 70, 8, 40, 14, "", st::kTabStop},
        {kCheck, ControlKind::CheckBox, 12, 30, 60, 10, "&Check", st::kTabStop},
        {kLabelLeftBox, ControlKind::CheckBox, 12, 42, 60, 10, "Left", st::kTextLeft},
        // The group encloses the check boxes and comes after them, as in resource files.
        {kGroup, ControlKind::GroupBox, 5, 22, 75, 34, "Group"},
        {kLabel, ControlKind::Label, 10, 60, 80, 8, "A && B &label", st::kNoWordWrap},
        {kEdit, ControlKind::Edit, 10, 72, 80, 13, "", st::kBorder | st::kTabStop},
        {kReadOnly, ControlKind::Edit, 10, 88, 80, 13, "", st::kBorder | st::kReadOnly},
        {kDropList, ControlKind::DropDownList, 120, 8, 60, 60, "", st::kTabStop},
        {kDropDown, ControlKind::DropDown, 120, 26, 60, 60, "", st::kTabStop},
        {kList, ControlKind::ListBox, 120, 44, 60, 40, "",
         st::kBorder | st::kVScroll | st::kNotify | st::kTabStop},
        {kSpin, ControlKind::VerticalScrollBar, 190, 8, 10, 20, ""},
        {kIcon, ControlKind::Icon, 190, 40, 20, 20, "", st::kNone, kIconResource},
        {kLabelNoPrefix, ControlKind::Label, 100, 88, 60, 8, "A&BC", st::kNoPrefix},
        {kLabelRight, ControlKind::Label, 100, 100, 60, 8, "A&BC", st::kAlignRight},
    };
    return templ;
}

gui::DialogTemplate EntryTemplate() {
    gui::DialogTemplate templ;
    templ.id = 901;
    templ.kind = gui::DialogKind::Popup;
    templ.caption = "Entry";
    templ.width = 190;
    templ.height = 122;
    // OK is the default button, which is what Return in the edit field should trigger. The label
    // has id -1, as no test looks it up.
    templ.controls = {
        {gui::kIdOk, ControlKind::PushButton, 15, 98, 50, 14, "OK",
         st::kTabStop | st::kDefaultButton},
        {gui::kIdCancel, ControlKind::PushButton, 114, 97, 50, 14, "Cancel", st::kTabStop},
        {-1, ControlKind::Label, 53, 9, 100, 8, "Enter a Real Number"},
        {kEdit, ControlKind::Edit, 13, 68, 157, 13, "",
         st::kBorder | st::kAutoHScroll | st::kTabStop},
    };
    return templ;
}

gui::Menu TestMenu() {
    gui::Menu menu;
    menu.id = 102;
    // Two entries have empty text and differ by id: 0 makes a separator, while 32778 is a real
    // command that happens to have no text.
    menu.popups = {
        {"&Systems", 0, {{"&Reset", 32774, {}}, {"", 0, {}}, {"&Exit", 32779, {}}}},
        {"&Panels", 0, {{"&Main", 33000, {}}, {"Modulation", 32785, {}}, {"", 32778, {}}}},
    };
    return menu;
}

} // namespace qttest
