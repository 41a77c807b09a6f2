#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gui {
class Dialog;
}

// What the Real Number and Integer Number dialogs share: their range label and edit field.

// Shows the range, gives the edit field the focus and fills it with text, all selected.
void StartNumberEntry(gui::Dialog& dialog, std::string rangeLabel, std::string text);
// The first line of the edit field, at most 80 characters.
std::string TypedNumberText(const gui::Dialog& dialog);
// The typed line when it reads as a number by the check; otherwise a message box says what the
// field takes, the field gets the focus back with its text selected, and the answer is nothing.
std::optional<std::string> AcceptedNumberText(gui::Dialog& dialog,
                                              bool (*readsAsNumber)(std::string_view),
                                              const std::string& whatItTakes);
