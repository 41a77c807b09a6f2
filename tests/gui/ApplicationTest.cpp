/*
 * Checks that one gui::Application exists at a time and that its services reach the main window
 * and the backend. The fixture supplies app, frame and a headless backend, which records requests
 * and plays back prepared answers. Tests therefore set up answers or callbacks first, call the
 * application, then compare the records.
 */
#include "GuiFixture.h"

#include <stdexcept>

namespace guitest {
namespace {

class ApplicationTest : public GuiTest {};

TEST_F(ApplicationTest, OneApplicationAtATime) {
    EXPECT_TRUE(gui::Application::Exists());
    EXPECT_EQ(&gui::Application::Current(), &app);
    headless::HeadlessBackend other;
    // The constructor throws, so no second object exists and the first must remain the current
    // one.
    EXPECT_THROW(gui::Application second{other}, std::logic_error);
    EXPECT_EQ(&gui::Application::Current(), &app);
}

// A plain TEST without the fixture, so no application is alive while it runs.
TEST(ApplicationAlone, CurrentWithoutApplicationThrows) {
    EXPECT_FALSE(gui::Application::Exists());
    EXPECT_THROW(gui::Application::Current(), std::logic_error);
}

TEST_F(ApplicationTest, MessageBoxesCarryTheTitleAndTheMainWindow) {
    app.MessageBox("first");
    app.MessageBox("second");
    EXPECT_EQ(backend.messages, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(backend.messageBoxes.size(), 2u);
    EXPECT_EQ(backend.messageBoxes[0].caption, "Test Title");
    EXPECT_EQ(backend.messageBoxes[0].owner, &frame);
}

TEST_F(ApplicationTest, ServicesAreSeenWhileAMessageBoxIsOpen) {
    gui::Services& services = app;
    services.StartMainTimer(1, 300);
    // Starts as true, so the test also fails if the callback is never called.
    bool runningDuringBox = true;
    backend.onMessageBox = [&](const headless::HeadlessBackend::MessageRecord&) {
        runningDuringBox = frame.IsTimerRunning(1);
    };
    // The timer is stopped before the box and restarted after it; the callback looks in between,
    // while the box is open.
    services.StopMainTimer(1);
    services.MessageBox("Time Out !");
    services.StartMainTimer(1, 300);
    services.Beep();
    EXPECT_FALSE(runningDuringBox);
    EXPECT_TRUE(frame.IsTimerRunning(1));
    EXPECT_EQ(backend.beeps, 1);
}

TEST_F(ApplicationTest, MainTimerWithoutMainWindowDoesNothing) {
    app.SetMainWindow(nullptr);
    app.StartMainTimer(1, 300);
    EXPECT_FALSE(frame.IsTimerRunning(1));
}

TEST_F(ApplicationTest, WaitCursorNests) {
    app.BeginWaitCursor();
    app.BeginWaitCursor();
    app.EndWaitCursor();
    EXPECT_TRUE(app.IsWaitCursorShown());
    EXPECT_TRUE(backend.waitCursorShown);
    app.EndWaitCursor();
    // The depth goes 2, 1, 0 and stays at 0. If it went negative, the next Begin would not show
    // the cursor and the history would lack its last true.
    app.EndWaitCursor(); // unbalanced: ignored
    EXPECT_FALSE(app.IsWaitCursorShown());
    app.BeginWaitCursor();
    EXPECT_EQ(backend.waitCursorHistory, (std::vector<bool>{true, false, true}));
}

TEST_F(ApplicationTest, FileDialogsAndHelpGoToTheBackend) {
    // Answers are used up in call order; nullopt stands for a cancelled dialog.
    backend.fileAnswers = {std::string("/tmp/seg.txt"), std::nullopt};
    gui::FileDialogOptions save;
    save.save = true;
    save.confirmOverwrite = true;
    EXPECT_EQ(app.ChooseFile({}), std::optional<std::string>("/tmp/seg.txt"));
    EXPECT_EQ(app.ChooseFile(save), std::nullopt);
    ASSERT_EQ(backend.fileRequests.size(), 2u);
    EXPECT_TRUE(backend.fileRequests[1].confirmOverwrite);
    EXPECT_EQ(backend.fileRequests[0].initialName, "*.*");
    app.ShowHelp("<p>Contents</p>");
    EXPECT_EQ(backend.helpRequests, 1);
    EXPECT_EQ(backend.helpHtml, "<p>Contents</p>");
}

TEST_F(ApplicationTest, PostedTasksRunWhenAskedInOrderIncludingTheirOwn) {
    std::vector<int> ran;
    backend.Post([&] {
        ran.push_back(1);
        backend.Post([&] { ran.push_back(3); });
    });
    backend.Post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    // The count includes the task posted during the run, which goes behind the one already
    // waiting: 1, 2, then 3.
    EXPECT_EQ(backend.RunPosted(), 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace guitest
