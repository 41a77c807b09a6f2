/*
 * Fills the fields the number dialogs share and hands back the typed line only if the caller's
 * check takes it; a refused line stays in the field, selected for retyping.
 */
#include "controls/NumberEntry.h"

#include "platform/gui/Application.h"
#include "platform/gui/Dialog.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kLongestLine = 80;

void SelectTheField(gui::Control& edit) {
    edit.SetFocus();
    // 0 to -1 selects the whole text, so the next key typed replaces it.
    edit.SetEditSelection(0, -1);
}

} // namespace

void StartNumberEntry(gui::Dialog& dialog, std::string rangeLabel, std::string text) {
    dialog.Item(resources::ids::number::kRangeLabel).SetText(std::move(rangeLabel));
    gui::Control& edit = dialog.Item(resources::ids::number::kValueEdit);
    edit.SetText(std::move(text));
    SelectTheField(edit);
}

std::string TypedNumberText(const gui::Dialog& dialog) {
    return dialog.Item(resources::ids::number::kValueEdit).Line(0, kLongestLine);
}

std::optional<std::string> AcceptedNumberText(gui::Dialog& dialog,
                                              bool (*readsAsNumber)(std::string_view),
                                              const std::string& whatItTakes) {
    std::string text = TypedNumberText(dialog);
    if (readsAsNumber(text)) {
        return text;
    }
    gui::Application::Current().MessageBox(dialog, whatItTakes);
    SelectTheField(dialog.Item(resources::ids::number::kValueEdit));
    // The caller must stop on an empty answer: ParseLeadingInteger would turn a refused "abc" into
    // 0.
    return std::nullopt;
}
