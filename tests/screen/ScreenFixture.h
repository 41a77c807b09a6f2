// The real front panel on a virtual X display of its own, as an operator sees and drives it:
// started as a program (Emulated mode, or Live mode on the simulator), clicked and typed at
// with xdotool, its windows grabbed from the X server. Each test runs without a window manager
// and under one.
#pragma once

#include "ChildProcess.h"
#include "ScratchDirectory.h"
#include "Simulator.h"
#include "XDisplay.h"
#include "platform/gui/Bitmap.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gui {
void PrintTo(const Color& color, std::ostream* out);
}

namespace screen {

void PrintTo(WindowManager manager, std::ostream* out);

class ScreenTest : public ::testing::TestWithParam<WindowManager> {
protected:
    static constexpr auto kPatience = std::chrono::seconds(20);

    ScreenTest();
    ~ScreenTest() override;
    void SetUp() override;

    // No instrument: the start-up's "Unable to Find Resources" box (its picture under the
    // name, when given) is answered with Enter, and the Main panel comes up in Emulated mode.
    void StartEmulated(const std::string& boxPicture = "");
    // On the simulator's socket resource; returns once the Main panel's reads are done, or
    // (untilIdle false, for a simulator told to keep a reply back) once the window is up.
    void StartLive(const std::vector<std::string>& simulatorOptions = {}, bool untilIdle = true);

    XDisplay& Display() { return *display_; }
    e2e::Simulator& Sim() { return *simulator_; }
    const e2e::ScratchDirectory& Scratch() const { return scratch_; }
    const std::string& Frame() const { return frame_; }

    // The first visible window of the program whose name the test accepts and that is not
    // among those given; fails the test when none comes in time.
    std::string WaitForWindow(const std::function<bool(const std::string& name)>& accept,
                              const std::vector<std::string>& besides = {});
    std::string WaitForWindowNamed(const std::string& name);
    // Whether the window is no longer mapped within the time.
    bool WaitUntilGone(const std::string& window);
    std::vector<std::string> Windows() const;

    // Grabs the window until the picture satisfies the check, or the time is up; answers the
    // last picture either way.
    gui::Bitmap WaitForPicture(const std::string& window,
                               const std::function<bool(const gui::Bitmap&)>& check,
                               std::chrono::milliseconds timeout = kPatience);
    // Saves the picture in the build's pictures folder, the window manager's name added.
    void Save(const gui::Bitmap& picture, const std::string& name) const;

    // A control of the panel shown in the frame, in the frame window's pixels.
    gui::Rect PanelControl(int templateId, int controlId) const;
    // A control of a popup dialog, in its window's pixels.
    static gui::Rect DialogControl(int templateId, int controlId);
    static gui::Point Centre(gui::Rect rect);
    void ClickPanelControl(int templateId, int controlId);
    // Opens a panel through the Panels menu from the keyboard: the menu's mnemonic, then the
    // keys that pick the item (its mnemonic; Down steps over the disabled items).
    void ChoosePanel(const std::vector<std::string>& keys);
    // Systems, Sync: every setting read again from the instrument (in Live mode, returns once
    // the Main panel's reads are done).
    void Sync();

private:
    void StartProgram(const std::vector<std::string>& arguments);
    int MenuHeight(int templateId) const;

    e2e::ScratchDirectory scratch_;
    std::unique_ptr<XDisplay> display_;
    std::unique_ptr<e2e::Simulator> simulator_;
    std::unique_ptr<e2e::ChildProcess> program_;
    std::string frame_;
};

// The test runs with and without a window manager (skipped where none is installed).
#define K2260_SCREEN_TEST_SUITE(suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Screen, suite,                                                                             \
        ::testing::Values(::screen::WindowManager::None, ::screen::WindowManager::Openbox),        \
        [](const auto& info) {                                                                     \
            return info.param == ::screen::WindowManager::None ? std::string("NoWindowManager")    \
                                                               : std::string("Openbox");           \
        })

} // namespace screen
