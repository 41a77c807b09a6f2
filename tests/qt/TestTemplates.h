#pragma once

#include "platform/gui/Templates.h"

namespace qttest {

// Control ids of the test dialog.
enum : int {
    kPush = 1001,
    kOwnerDraw = 1002,
    kCheck = 1003,
    kGroup = 1004,
    kLabel = 1005,
    kEdit = 1006,
    kDropList = 1007,
    kDropDown = 1008,
    kList = 1009,
    kSpin = 1010,
    kIcon = 1011,
    kLabelLeftBox = 1012,
    kReadOnly = 1013,
    kLabelNoPrefix = 1014,
    kLabelRight = 1015
};
inline constexpr int kIconResource = 7;

// One control of every kind, as a panel (Child) or a popup.
gui::DialogTemplate EveryKindTemplate(gui::DialogKind kind);

// A small modal entry dialog: a label, an edit field, OK and Cancel.
gui::DialogTemplate EntryTemplate();

// Two popups, a separator and an item with empty text.
gui::Menu TestMenu();

} // namespace qttest
