#pragma once

#include "platform/gui/Application.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/FrameWindow.h"
#include "support/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace controlstest {

// Control ids of the test panel; sizes in dialog units give round pixel sizes on the headless
// backend (6 × 13 base units).
inline constexpr int kValueButton = 10; // 90 × 23 pixels
inline constexpr int kToggle = 11;      // 75 × 23
inline constexpr int kWideLed = 12;     // 30 × 26
inline constexpr int kTallLed = 13;     // 18 × 39
inline constexpr int kFrame = 14;       // 120 × 26
inline constexpr int kPicture = 15;
inline constexpr int kList = 16;
inline constexpr int kOtherButton = 17;

// A panel-like dialog that lists the notifications it gets as "id:Clicked".
class TestPanel : public gui::Dialog {
public:
    TestPanel();
    std::vector<std::string> log;

protected:
    void OnNotify(gui::Control& control, gui::Notification notification) override;
};

// An application on the headless backend with a frame showing the test panel.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest();
    ~ControlsTest() override;

    headless::HeadlessBackend backend;
    gui::Application app{backend};
    gui::FrameWindow frame;
    TestPanel panel;
};

// Switches the process to a locale with a decimal comma, as a Qt program is after start-up in
// such a locale; false (and the C locale) when none is available.
bool UseCommaLocale();
void UseCLocale();

// The drawing calls of the control's latest paint.
std::vector<std::string> LastPaint(const gui::Control& control);

} // namespace controlstest
