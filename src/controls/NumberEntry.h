#pragma once

#include <string>

namespace gui {
class Dialog;
}

// What the Real Number and Integer Number dialogs share: their range label and edit field.

// Shows the range, gives the edit field the focus and fills it with text, all selected.
void StartNumberEntry(gui::Dialog& dialog, std::string rangeLabel, std::string text);
// The first line of the edit field, at most 80 characters.
std::string TypedNumberText(const gui::Dialog& dialog);
