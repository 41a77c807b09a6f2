#pragma once

#include "TempFolder.h"
#include "support/AppFixture.h"

#include <optional>
#include <string>

namespace liststest {

// The application on the headless backend with what the list panel tests do to a panel: type
// into a box and leave it, click its spin arrows, and answer its file dialogs.
class ListPanelTest : public apptest::AppTest {
protected:
    void Enter(int id, const std::string& text) const {
        Item(id).OperatorFocus();
        Item(id).OperatorType(text);
        Item(id).OperatorLeave();
    }
    void Arrow(int id, gui::Notification line, int times = 1) const {
        for (int i = 0; i < times; ++i) {
            Item(id).OperatorScroll(line);
        }
    }
    // Clicks the file button with the file dialog answered by the path (nothing: cancelled).
    void ClickWithFile(int buttonId, std::optional<std::string> path) {
        backend.fileAnswers.push_back(std::move(path));
        Item(buttonId).OperatorClick();
    }

    TempFolder folder;
};

inline constexpr auto kUp = gui::Notification::ScrollLineUp;
inline constexpr auto kDown = gui::Notification::ScrollLineDown;

} // namespace liststest
