#pragma once

#include "platform/gui/Application.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/FrameWindow.h"
#include "support/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace guitest {

// A dialog that lists the notifications it gets as "id:Name".
class LoggingDialog : public gui::Dialog {
public:
    using gui::Dialog::Dialog;
    std::vector<std::string> log;

protected:
    void OnNotify(gui::Control& control, gui::Notification notification) override;
};

std::string Name(gui::Notification notification);

// A child dialog of 180 × 180 dialog units with the controls.
gui::DialogTemplate ChildTemplate(int id, std::vector<gui::ControlTemplate> controls);

// An application on the headless backend with a created main frame.
class GuiTest : public ::testing::Test {
protected:
    GuiTest() {
        app.SetTitle("Test Title");
        frame.Create("Frame", gui::Menu{}, {10, 20, 410, 320});
        app.SetMainWindow(&frame);
    }

    headless::HeadlessBackend backend;
    gui::Application app{backend};
    gui::FrameWindow frame;
};

} // namespace guitest
