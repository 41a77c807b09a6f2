/*
 * Fills and reads the range label and edit field of a number dialog, which must contain both
 * controls.
 */
#include "controls/NumberEntry.h"

#include "platform/gui/Dialog.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kLongestLine = 80;

} // namespace

void StartNumberEntry(gui::Dialog& dialog, std::string rangeLabel, std::string text) {
    dialog.Item(resources::ids::number::kRangeLabel).SetText(std::move(rangeLabel));
    gui::Control& edit = dialog.Item(resources::ids::number::kValueEdit);
    edit.SetFocus();
    edit.SetText(std::move(text));
    // Selected after the text is in, so that the first key typed replaces the whole old value.
    edit.SetEditSelection(0, -1);
}

std::string TypedNumberText(const gui::Dialog& dialog) {
    return dialog.Item(resources::ids::number::kValueEdit).Line(0, kLongestLine);
}
