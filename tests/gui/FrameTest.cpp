/*
 * Checks how a frame window and its child dialogs are torn down, and how the frame handles timers,
 * sizes and a failed creation. Frame and panels write into one shared list, so one comparison
 * shows both that each window went once and that the children went before their frame. Two panel
 * variants make the teardown harder: one deletes itself, the other destroys a sibling and
 * re-enters its own destruction. SetUp creates the frame first, because the panels need it as
 * their parent.
 */
#include "GuiFixture.h"

namespace guitest {
namespace {

gui::DialogTemplate Panel(int id) {
    gui::DialogTemplate templ;
    templ.id = id;
    templ.kind = gui::DialogKind::Child;
    templ.width = 180;
    templ.height = 180;
    // The single edit is a tab stop, so a newly created panel can put the focus on it.
    templ.controls = {{1000, gui::ControlKind::Edit, 0, 0, 40, 12, "", gui::style::kTabStop}};
    return templ;
}

// Logs into a shared list when its window goes, and whether its controls were still there.
class LoggedPanel : public gui::Dialog {
public:
    LoggedPanel(int id, std::vector<std::string>& log) : gui::Dialog(Panel(id)), log_(log) {}

protected:
    void OnDestroy() override {
        log_.push_back("destroy " + std::to_string(Template().id) +
                       (Item(1000).Peer() != nullptr ? " with controls" : ""));
    }
    void OnNotify(gui::Control& control, gui::Notification notification) override {
        // Any notification that gets through during teardown, such as "1000:FocusLost", becomes an
        // extra entry and breaks the exact list comparison.
        log_.push_back(std::to_string(control.Id()) + ":" + Name(notification));
    }

private:
    std::vector<std::string>& log_;
};

class LoggedFrame : public gui::FrameWindow {
public:
    explicit LoggedFrame(std::vector<std::string>& log) : log_(log) {}
    std::vector<int> ticks;

protected:
    void OnTimer(int id) override { ticks.push_back(id); }
    void OnDestroyed() override { log_.push_back("frame destroyed"); }

private:
    std::vector<std::string>& log_;
};

// Owns itself: deletes itself once its window is gone, as the system's panel dialogs do.
class SelfOwnedPanel : public LoggedPanel {
public:
    using LoggedPanel::LoggedPanel;

protected:
    // This requires a panel made with new, and nothing may touch the object once this returns.
    void OnDestroyed() override { delete this; }
};

// Takes a sibling down with it, as a panel that owns a helper window might.
class PanelWithSibling : public LoggedPanel {
public:
    PanelWithSibling(int id, std::vector<std::string>& log, gui::Dialog& sibling)
        : LoggedPanel(id, log), sibling_(sibling) {}

protected:
    void OnDestroy() override {
        // Logs this panel before the sibling goes, which puts 113 ahead of 118 in the expected
        // list.
        LoggedPanel::OnDestroy();
        sibling_.DestroyWindow();
        DestroyWindow(); // re-entered: ignored
    }

private:
    gui::Dialog& sibling_;
};

class FrameTest : public GuiTest {
protected:
    // Declared before main, which keeps a reference to it: members are destroyed in reverse order,
    // so the list outlives the frame.
    std::vector<std::string> log;
    LoggedFrame main{log};
    void SetUp() override { ASSERT_TRUE(main.Create("K2260", gui::Menu{}, {0, 0, 300, 400})); }
};

TEST_F(FrameTest, DestroyTakesTheChildrenDownFirstNewestFirst) {
    LoggedPanel first{118, log};
    LoggedPanel second{113, log};
    ASSERT_TRUE(first.Create(main));
    ASSERT_TRUE(second.Create(main));
    // The focused edit loses the focus as its window goes; that must not reach the dialog.
    ASSERT_TRUE(second.Item(1000).HasFocus());
    main.DestroyWindow();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 113 with controls",
                                             "destroy 118 with controls", "frame destroyed"}));
    EXPECT_FALSE(first.IsCreated());
    EXPECT_FALSE(second.IsCreated());
    EXPECT_FALSE(main.IsCreated());
    // Destroying a frame that has no window does nothing, so the log stays at three entries.
    main.DestroyWindow();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(FrameTest, ChildDestroyedOnItsOwnLeavesTheFrame) {
    LoggedPanel panel{118, log};
    ASSERT_TRUE(panel.Create(main));
    panel.DestroyWindow();
    main.DestroyWindow();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 118 with controls", "frame destroyed"}));
}

TEST_F(FrameTest, SelfOwnedChildMayDeleteItselfWhenTheFrameGoes) {
    auto* panel = new SelfOwnedPanel{124, log};
    ASSERT_TRUE(panel->Create(main));
    // The panel frees itself during this call, so the test neither deletes it nor uses the pointer
    // again.
    main.DestroyWindow();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 124 with controls", "frame destroyed"}));
}

TEST_F(FrameTest, ChildTakingASiblingDownDestroysEachOnce) {
    LoggedPanel first{118, log};
    PanelWithSibling second{113, log, first};
    ASSERT_TRUE(first.Create(main));
    ASSERT_TRUE(second.Create(main));
    // Destroying 113 also takes 118 down, so the frame must cope with a child disappearing while
    // it is still working through its children.
    main.DestroyWindow();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 113 with controls",
                                             "destroy 118 with controls", "frame destroyed"}));
}

TEST_F(FrameTest, TimersRunUntilStoppedOrTheWindowGoes) {
    main.StartTimer(1, 300);
    main.StartTimer(1, 500); // restart with another period
    EXPECT_TRUE(main.IsTimerRunning(1));
    auto& peer = headless::HeadlessBackend::PeerOf(main);
    // Starting a running id again replaces its period, 300 by 500.
    EXPECT_EQ(peer.runningTimers.at(1), 500u);
    EXPECT_TRUE(headless::HeadlessBackend::FireTimer(main, 1));
    main.StopTimer(1);
    EXPECT_FALSE(main.IsTimerRunning(1));
    // Firing a stopped timer reports false and does not reach OnTimer, so ticks keeps its single
    // entry.
    EXPECT_FALSE(headless::HeadlessBackend::FireTimer(main, 1));
    EXPECT_EQ(main.ticks, (std::vector<int>{1}));
    main.StartTimer(2, 300);
    main.DestroyWindow();
    EXPECT_FALSE(main.IsTimerRunning(2));
}

TEST_F(FrameTest, SizesFollowThePeer) {
    EXPECT_EQ(main.OuterRect(), (gui::Rect{0, 0, 300, 400}));
    const gui::Size client = main.ClientSize();
    // 300 - client.width is what the borders take, whatever the peer's frame measures. Adding 270
    // gives the outer width for a client area of exactly 270; the height works the same way with
    // 292.
    main.SetOuterSize({300 - client.width + 270, 400 - client.height + 292});
    EXPECT_EQ(main.ClientSize(), (gui::Size{270, 292}));
    EXPECT_EQ(main.DesktopSize(), (gui::Size{1024, 768}));
}

TEST_F(FrameTest, FailedCreationLeavesNoWindow) {
    LoggedFrame other{log};
    // SetUp has already created main, so the flag affects only the frame made here.
    backend.failFrameCreation = true;
    EXPECT_FALSE(other.Create("x", gui::Menu{}, {0, 0, 10, 10}));
    EXPECT_FALSE(other.IsCreated());
    // Without a window the request is ignored and no timer is registered.
    other.StartTimer(1, 300);
    EXPECT_FALSE(other.IsTimerRunning(1));
}

} // namespace
} // namespace guitest
