/*
 * Builds the small application that the control tests share: a frame, a panel with one item for
 * each kind of control under test, and access to what was last painted. The panel logs its clicks
 * as text, and the locale helpers pass straight on to the shared support code.
 */
#include "ControlsFixture.h"

#include "support/CommaLocale.h"

#include <clocale>
#include <cstdio>

namespace controlstest {

namespace {

// Pixels are units × 6 / 4 across and × 13 / 8 down: 60 by 14 units give 90 by 22.75, rounded to
// 23. Changing a size here changes the coordinates the drawing tests expect.
gui::DialogTemplate TestPanelTemplate() {
    using gui::ControlKind;
    gui::DialogTemplate templ;
    templ.id = 900;
    templ.kind = gui::DialogKind::Child;
    templ.width = 180;
    templ.height = 180;
    templ.controls = {
        {kValueButton, ControlKind::OwnerDrawButton, 10, 10, 60, 14, "", gui::style::kTabStop},
        {kToggle, ControlKind::OwnerDrawButton, 10, 30, 50, 14, "Window text",
         gui::style::kTabStop},
        {kWideLed, ControlKind::OwnerDrawButton, 10, 50, 20, 16, "", gui::style::kNone},
        {kTallLed, ControlKind::OwnerDrawButton, 40, 50, 12, 24, "", gui::style::kNone},
        {kFrame, ControlKind::Label, 10, 80, 80, 16, "", gui::style::kNone},
        {kPicture, ControlKind::Label, 10, 100, 90, 30, "", gui::style::kNone},
        {kList, ControlKind::DropDownList, 10, 140, 60, 50, "", gui::style::kTabStop},
        {kOtherButton, ControlKind::PushButton, 100, 10, 40, 14, "Other", gui::style::kTabStop},
    };
    return templ;
}

} // namespace

TestPanel::TestPanel() : gui::Dialog(TestPanelTemplate()) {}

void TestPanel::OnNotify(gui::Control& control, gui::Notification notification) {
    if (notification == gui::Notification::Clicked) {
        log.push_back(std::to_string(control.Id()) + ":Clicked");
    }
}

// The frame must exist before the panel, which is created inside it.
ControlsTest::ControlsTest() {
    app.SetTitle("Corvena K2260 Soft Front Panel");
    frame.Create("Frame", gui::Menu{}, {0, 0, 400, 400});
    app.SetMainWindow(&frame);
    panel.Create(frame);
}

// The panel goes before its parent, and both while the application and backend members are still
// alive.
ControlsTest::~ControlsTest() {
    panel.DestroyWindow();
    frame.DestroyWindow();
}

bool UseCommaLocale() {
    return k2260::test::EnterCommaLocale();
}

void UseCLocale() {
    k2260::test::LeaveCommaLocale();
}

std::vector<std::string> LastPaint(const gui::Control& control) {
    return headless::HeadlessBackend::PeerOf(control).lastPaint.Strings();
}

} // namespace controlstest
