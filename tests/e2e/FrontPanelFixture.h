// The real front panel in this process on Qt's offscreen platform: the application object on
// the recording Qt backend, with the VISA and driver libraries found as the program finds them
// (beside this test, in the build's bin folder).
#pragma once

#include "RecordingQtBackend.h"
#include "ScratchDirectory.h"
#include "app/SfpApp.h"
#include "platform/gui/Control.h"

#include <QImage>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

class CMainFrame;
class CMainPanelDlg;
class QWidget;

namespace gui {
// Colours print as "(r, g, b)" in failure messages.
void PrintTo(const Color& color, std::ostream* out);
} // namespace gui

namespace e2e {

class Simulator;

class FrontPanelTest : public ::testing::Test {
protected:
    FrontPanelTest();
    ~FrontPanelTest() override;

    // Writes the resource map our VISA reads (an empty one unless a test gives lines).
    void SetResourceMap(const std::string& lines);
    // Creates the application with the command line and runs its start-up hook.
    void Start(const std::string& commandLine,
               LibraryLoaders loaders = LibraryLoaders::Installed());
    // Starts the application on the simulator's socket resource.
    void StartOn(const Simulator& simulator);
    // Lets Qt handle what is queued (posted notifications, paints) for a short while.
    static void ProcessEvents(std::chrono::milliseconds duration = std::chrono::milliseconds(50));

    CSfpApp& App() { return *app_; }
    CMainFrame& Frame();
    // The Main panel's dialog; fails the test when another panel is shown.
    CMainPanelDlg& MainPanel();
    gui::Control& MainItem(int id);
    // A control of the panel shown now; throws when none is shown.
    gui::Control& Item(int id);
    // What an owner-drawn frame static or value button of the Main panel shows.
    std::string FrameText(int id);
    std::string ButtonText(int id);
    std::string SelectedText(int listId);

    // The operator chooses the menu command.
    void Command(int commandId);
    // The next Real Number dialog is answered by typing the text and pressing OK.
    void AnswerRealNumber(const std::string& text);

    // The frame's top-level widget as Qt lists it.
    QWidget* TopLevelWindow();
    // Grabs the whole main window and writes it into the build's pictures folder.
    QImage SavePicture(const std::string& fileName);
    // The colour at the middle of a Main panel control as drawn on screen.
    gui::Color ColorAtMiddleOf(int id);

    ScratchDirectory scratch_;
    RecordingQtBackend backend_;
    std::unique_ptr<CSfpApp> app_;
    // The application's main frame, owned by it.
    CMainFrame* frame_ = nullptr;
};

} // namespace e2e
