// The class library's rules while a bus operation waits: the work runs on the bus thread,
// nothing the operator does reaches a window, and no second operation starts.
#include "platform/gui/BusWait.h"

#include "GuiFixture.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace guitest {
namespace {

constexpr int kButton = 1001;
constexpr int kEdit = 1002;

// A template with a button and an edit field, so the tests can try a click as well as typing and
// focus.
gui::DialogTemplate Panel() {
    return ChildTemplate(
        200, {{kButton, gui::ControlKind::PushButton, 0, 0, 40, 12, "Go", gui::style::kTabStop},
              {kEdit, gui::ControlKind::Edit, 0, 20, 40, 12, "", gui::style::kTabStop}});
}

// Counts the events that get as far as the frame's own handlers. A count still at zero after a
// delivery shows that the event was stopped before it reached the window.
class CountingFrame : public gui::FrameWindow {
public:
    int commands = 0;
    int ticks = 0;
    int closes = 0;

protected:
    void OnCommand(int /*commandId*/) override { ++commands; }
    void OnTimer(int /*id*/) override { ++ticks; }
    void OnClose() override { ++closes; }
};

class BusWaitTest : public ::testing::Test {
protected:
    // The frame comes first because the panel is created inside it. Timer 1 is the one the tests
    // fire by hand through FireTimer.
    BusWaitTest() {
        frame.Create("Frame", gui::Menu{}, {10, 20, 410, 320});
        app.SetMainWindow(&frame);
        panel.Create(frame);
        frame.StartTimer(1, 300);
    }

    // Must stay declared before app, which is constructed from it.
    headless::HeadlessBackend backend;
    gui::Application app{backend};
    CountingFrame frame;
    LoggingDialog panel{Panel()};
};

TEST_F(BusWaitTest, TheWorkRunsOnAnotherThreadWhileThisOneIsServed) {
    const std::thread::id gui = std::this_thread::get_id();
    std::thread::id worker;
    // Set on this thread and read on the working one, so it has to be atomic. The plain worker id
    // is read only after the operation has returned.
    std::atomic<bool> release{false};
    bool servedDuringTheWork = false;
    backend.duringBusWait = [&](const gui::BusWait&) {
        servedDuringTheWork = app.IsWaitingOnBus();
        release = true;
    };
    // The work spins until the hook sets release. If the work ran on this thread, or the hook were
    // called only after the work, this test would hang instead of failing an expectation.
    EXPECT_TRUE(app.RunBusOperation({}, [&] {
        worker = std::this_thread::get_id();
        while (!release) {
            std::this_thread::yield();
        }
    }));
    EXPECT_NE(worker, gui);
    EXPECT_TRUE(servedDuringTheWork);
    EXPECT_FALSE(app.IsWaitingOnBus());
    EXPECT_EQ(backend.busWaits, 1);
}

TEST_F(BusWaitTest, NoInputReachesTheWindowsDuringTheWait) {
    // Tries each way in: control input, a menu command, closing the frame, a timer tick and the
    // dialog's OK.
    backend.duringBusWait = [&](const gui::BusWait&) {
        panel.Item(kButton).OperatorClick();
        panel.Item(kEdit).OperatorType("typed");
        panel.Item(kEdit).OperatorFocus();
        frame.DeliverCommand(32771);
        frame.DeliverClose();
        headless::HeadlessBackend::FireTimer(frame, 1);
        panel.DeliverOk();
    };
    EXPECT_TRUE(app.RunBusOperation({}, [] {}));
    EXPECT_TRUE(panel.log.empty());
    EXPECT_EQ(panel.Item(kEdit).Text(), "");
    EXPECT_EQ(frame.commands, 0);
    EXPECT_EQ(frame.closes, 0);
    EXPECT_EQ(frame.ticks, 0);
    EXPECT_TRUE(panel.IsVisible());

    // After the wait the same input is taken again.
    panel.Item(kButton).OperatorClick();
    frame.DeliverCommand(32771);
    headless::HeadlessBackend::FireTimer(frame, 1);
    EXPECT_EQ(panel.log, std::vector<std::string>{"1001:Clicked"});
    EXPECT_EQ(frame.commands, 1);
    EXPECT_EQ(frame.ticks, 1);
}

TEST_F(BusWaitTest, ASecondOperationCannotStartWhileOneWaits) {
    bool secondRan = false;
    // Starts as true, so only the refused inner call can turn it false.
    bool secondStarted = true;
    backend.duringBusWait = [&](const gui::BusWait&) {
        secondStarted = app.RunBusOperation({}, [&] { secondRan = true; });
    };
    EXPECT_TRUE(app.RunBusOperation({}, [] {}));
    // Without this the hook would run again in the operation below and try to start a nested one
    // there.
    backend.duringBusWait = nullptr;
    EXPECT_FALSE(secondStarted);
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(backend.busWaits, 1);
    // Once the first has returned the next one runs.
    EXPECT_TRUE(app.RunBusOperation({}, [&] { secondRan = true; }));
    EXPECT_TRUE(secondRan);
}

TEST_F(BusWaitTest, WhatTheWorkThrowsReachesTheCallerAndTheWaitEnds) {
    // The exception is thrown on the bus thread and must be carried over to the caller. The click
    // afterwards proves that input is accepted again, not just that the flag was cleared.
    EXPECT_THROW(app.RunBusOperation({}, [] { throw std::runtime_error("bus"); }),
                 std::runtime_error);
    EXPECT_FALSE(app.IsWaitingOnBus());
    panel.Item(kButton).OperatorClick();
    EXPECT_EQ(panel.log, std::vector<std::string>{"1001:Clicked"});
}

// An empty header selects the general text, without a gap where the name would stand.
TEST(WaitIndicatorText, NamesTheHeaderWaitedFor) {
    EXPECT_EQ(gui::WaitIndicatorText("SOUR:FREQ?"),
              "Waiting for the instrument to answer SOUR:FREQ?");
    EXPECT_EQ(gui::WaitIndicatorText(""), "Waiting for the instrument...");
}

} // namespace
} // namespace guitest
