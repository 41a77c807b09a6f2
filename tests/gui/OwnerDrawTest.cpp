/*
 * Checks how an owner-drawn button turns mouse, keyboard and focus input into draw requests and
 * clicks, and how a handler can step in. The handler and the dialog write to the same log, so
 * handler calls, draws and notifications appear in the order they happened. A table of input
 * sequences covers the press logic, with and without a window. Further tests follow painting
 * through the peer, labels with a handler, and notifications that are posted and delivered later
 * by RunPosted.
 */
#include "GuiFixture.h"
#include "platform/gui/ControlHandler.h"
#include "platform/gui/Painter.h"

namespace guitest {
namespace {

using gui::ControlKind;
namespace style = gui::style;

constexpr int kOwnerDrawn = 20;
constexpr int kPlain = 21;
constexpr int kFrame = 22;

gui::DialogTemplate Buttons() {
    gui::DialogTemplate templ;
    templ.id = 201;
    templ.kind = gui::DialogKind::Child;
    templ.width = 180;
    templ.height = 180;
    // The plain button gives the focus somewhere else to go, and the label covers painting through
    // a handler for a control that is not a button.
    templ.controls = {
        {kPlain, ControlKind::PushButton, 0, 0, 40, 14, "Plain", style::kTabStop},
        {kOwnerDrawn, ControlKind::OwnerDrawButton, 0, 20, 40, 16, "", style::kTabStop},
        {kFrame, ControlKind::Label, 0, 40, 40, 16, "", style::kNone},
    };
    return templ;
}

// Inside this unnamed namespace the overload hides guitest::Name for notifications, so an
// unqualified call here finds only this one.
const char* Name(gui::DrawAction action) {
    switch (action) {
    case gui::DrawAction::Entire:
        return "Entire";
    case gui::DrawAction::Selection:
        return "Selection";
    case gui::DrawAction::Focus:
        return "Focus";
    }
    return "?";
}

// Logs what the control asks of it into the dialog's log; consumes what it is told to.
class LoggingHandler : public gui::ControlHandler {
public:
    // Handed the dialog's own log, which must outlive the handler because only a reference is
    // kept.
    explicit LoggingHandler(std::vector<std::string>& log) : log_(log) {}

    bool consumeDown = false;
    bool consumeDouble = false;
    bool consumeSpace = false;

    void DrawItem(gui::Control& control, gui::Painter& painter,
                  const gui::DrawItemState& state) override {
        // Gives entries such as "draw Selection p1 f1": p for pressed, f for focused. The " d1" is
        // added only for a disabled control, so entries for enabled ones stay short.
        log_.push_back(std::string("draw ") + Name(state.action) + (state.pressed ? " p1" : " p0") +
                       (state.focused ? " f1" : " f0") + (state.disabled ? " d1" : ""));
        // A fixed colour over the whole client area makes the result easy to recognise in the
        // peer's recorded paint.
        painter.FillRect(control.ClientRect(), {0, 128, 128});
    }
    bool Paint(gui::Control& control, gui::Painter& painter) override {
        painter.DrawText({0, 0}, control.Text());
        // True tells the control that the handler has done the painting.
        return true;
    }
    bool MouseDown(gui::Control&, gui::Point) override {
        log_.push_back("down");
        // True stops the control's own processing: no focus change, no press, and no click on the
        // release.
        return consumeDown;
    }
    bool DoubleClick(gui::Control&, gui::Point) override {
        log_.push_back("double");
        return consumeDouble;
    }
    bool SpaceDown(gui::Control&) override {
        log_.push_back("space");
        return consumeSpace;
    }

private:
    std::vector<std::string>& log_;
};

enum class Step { Down, UpInside, UpOutside, Double, SpaceDown, SpaceUp };

struct SequenceCase {
    const char* name;
    // Whether the button already has the focus when the steps start. If not, the first press adds
    // a "draw Focus" entry ahead of the pressed draw.
    bool focusedFirst;
    bool consumeDown;
    bool consumeDouble;
    std::vector<Step> steps;
    // The complete log, compared exactly, so a surplus draw or click fails the case as surely as a
    // missing one.
    std::vector<std::string> expected;
};

// In the first row the handler hears of the press before anything changes; then the button takes
// the focus, draws pressed, draws released on mouse up, and only then sends "20:Clicked". A second
// press arrives as "double" without another "down". If the handler consumes it, the button is
// never pressed, so the release that follows draws nothing and clicks nothing.
const SequenceCase kSequences[] = {
    {"click without focus takes it first",
     false,
     false,
     false,
     {Step::Down, Step::UpInside},
     {"down", "draw Focus p0 f1", "draw Selection p1 f1", "draw Selection p0 f1", "20:Clicked"}},
    {"click with focus",
     true,
     false,
     false,
     {Step::Down, Step::UpInside},
     {"down", "draw Selection p1 f1", "draw Selection p0 f1", "20:Clicked"}},
    {"release outside is no click",
     true,
     false,
     false,
     {Step::Down, Step::UpOutside},
     {"down", "draw Selection p1 f1", "draw Selection p0 f1"}},
    {"consumed press does nothing more",
     false,
     true,
     false,
     {Step::Down, Step::UpInside},
     {"down"}},
    {"double click taken as a second press",
     true,
     false,
     false,
     {Step::Down, Step::UpInside, Step::Double, Step::UpInside},
     {"down", "draw Selection p1 f1", "draw Selection p0 f1", "20:Clicked", "double",
      "draw Selection p1 f1", "draw Selection p0 f1", "20:Clicked"}},
    {"consumed double click: no press, no click on its release",
     true,
     false,
     true,
     {Step::Down, Step::UpInside, Step::Double, Step::UpInside},
     {"down", "draw Selection p1 f1", "draw Selection p0 f1", "20:Clicked", "double"}},
    {"space bar",
     true,
     false,
     false,
     {Step::SpaceDown, Step::SpaceUp},
     {"space", "draw Selection p1 f1", "draw Selection p0 f1", "20:Clicked"}},
};

class OwnerDrawTest : public GuiTest {
protected:
    void Run(LoggingDialog& dialog, const SequenceCase& sequence) {
        LoggingHandler handler{dialog.log};
        handler.consumeDown = sequence.consumeDown;
        handler.consumeDouble = sequence.consumeDouble;
        auto& button = dialog.Item(kOwnerDrawn);
        button.SetHandler(&handler);
        if (sequence.focusedFirst) {
            button.SetFocus();
        } else {
            // Puts the focus on the other button explicitly, so the start state is the same with
            // or without a window.
            dialog.Item(kPlain).SetFocus();
        }
        // Moving the focus may already have caused draws; clearing here leaves only what the steps
        // produce.
        dialog.log.clear();
        for (const Step step : sequence.steps) {
            switch (step) {
            case Step::Down:
                button.OperatorMouseDown({3, 3});
                break;
            case Step::UpInside:
                button.OperatorMouseUp({3, 3}, true);
                break;
            case Step::UpOutside:
                // The point lies left of the button and the flag says so too; the release ends the
                // press without a click.
                button.OperatorMouseUp({-5, 3}, false);
                break;
            case Step::Double:
                button.OperatorDoubleClick({3, 3});
                break;
            case Step::SpaceDown:
                button.OperatorSpaceDown();
                break;
            case Step::SpaceUp:
                button.OperatorSpaceUp();
                break;
            }
        }
        EXPECT_EQ(dialog.log, sequence.expected);
        EXPECT_FALSE(button.IsPressed());
        // The handler is local to this function, so the button must let go of it before returning.
        // The checks above are EXPECTs, which do not return early, so this line is reached even
        // when they fail.
        button.SetHandler(nullptr);
    }
};

TEST_F(OwnerDrawTest, PressReleaseDoubleClickAndSpaceSequences) {
    // The same expected lists must hold for both rounds: press, focus and draw requests do not
    // depend on the dialog having a window.
    for (const bool withWindow : {true, false}) {
        for (const auto& sequence : kSequences) {
            // Names the table row and the round in the failure message, since all cases share the
            // same check in Run.
            SCOPED_TRACE(std::string(sequence.name) + (withWindow ? ", window" : ", no window"));
            LoggingDialog dialog{Buttons()};
            if (withWindow) {
                ASSERT_TRUE(dialog.Create(frame));
            }
            Run(dialog, sequence);
        }
    }
}

TEST_F(OwnerDrawTest, DrawRequestPaintsThroughThePeerAndResetsToEntire) {
    LoggingDialog dialog{Buttons()};
    ASSERT_TRUE(dialog.Create(frame));
    LoggingHandler handler{dialog.log};
    auto& button = dialog.Item(kOwnerDrawn);
    button.SetHandler(&handler);
    auto& peer = headless::HeadlessBackend::PeerOf(button);
    button.SetFocus();
    // Gaining the focus repaints at once instead of scheduling a repaint.
    EXPECT_EQ(peer.immediateRepaints, 1);
    EXPECT_TRUE(peer.lastPaintBySystem);
    // 40 × 16 dialog units are 60 × 26 pixels with the base units 6 × 13.
    EXPECT_EQ(peer.lastPaint.Strings(), (std::vector<std::string>{"FillRect 0,0-60,26 0,128,128"}));
    dialog.log.clear();
    button.RepaintNow();
    // Disabling does not take the focus away here, which is why the later entries show f1 together
    // with d1.
    button.Enable(false);
    button.RepaintNow();
    button.Invalidate();
    EXPECT_EQ(peer.scheduledRepaints, 1);
    // The draw before the clear was a focus draw. These say Entire, so the action does not stick
    // from one request to the next.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"draw Entire p0 f1", "draw Entire p0 f1 d1",
                                                    "draw Entire p0 f1 d1"}));
}

TEST_F(OwnerDrawTest, LosingTheFocusAsksForAFocusDraw) {
    LoggingDialog dialog{Buttons()};
    ASSERT_TRUE(dialog.Create(frame));
    LoggingHandler handler{dialog.log};
    dialog.Item(kOwnerDrawn).SetHandler(&handler);
    dialog.Item(kOwnerDrawn).SetFocus();
    dialog.log.clear();
    // The click moves the focus first, so the owner-drawn button redraws without it before the
    // plain button reports its click.
    dialog.Item(kPlain).OperatorClick();
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"draw Focus p0 f0", "21:Clicked"}));
}

TEST_F(OwnerDrawTest, LabelsPaintThroughTheirHandlerOrAreLeftToTheBackend) {
    LoggingDialog dialog{Buttons()};
    ASSERT_TRUE(dialog.Create(frame));
    auto& label = dialog.Item(kFrame);
    auto& peer = headless::HeadlessBackend::PeerOf(label);
    EXPECT_FALSE(label.PaintsItself());
    // With no handler attached the label is left to the backend, and the peer does not mark the
    // paint as requested by the system.
    label.RepaintNow();
    EXPECT_FALSE(peer.lastPaintBySystem);
    LoggingHandler handler{dialog.log};
    label.SetHandler(&handler);
    label.SetText("Title");
    EXPECT_TRUE(label.PaintsItself());
    label.RepaintNow();
    EXPECT_TRUE(peer.lastPaintBySystem);
    EXPECT_EQ(peer.lastPaint.Strings(), (std::vector<std::string>{"DrawText 0,0 \"Title\""}));
    // The text change was passed to the peer as an update of its own, apart from the repaint.
    EXPECT_EQ(peer.updates.back(), gui::ControlChange::Text);
}

// Flips on each draw request that finds a press pending, and answers the second press of a
// double click with a flip and a posted click of its own: what a two-state button needs.
class FlipHandler : public gui::ControlHandler {
public:
    int state = 0;

    void DrawItem(gui::Control&, gui::Painter&, const gui::DrawItemState& drawState) override {
        // Only a pressed Selection draw sets the flag; the focus draw and the draw on release
        // leave the state alone.
        if (drawState.action == gui::DrawAction::Selection && drawState.pressed) {
            flipPending_ = true;
        }
        // Tested apart from the action, because the repaint from DoubleClick arrives as an Entire
        // draw and must flip as well. Clearing the flag first keeps later draws from flipping
        // again.
        if (flipPending_) {
            flipPending_ = false;
            state = 1 - state;
        }
    }
    bool DoubleClick(gui::Control& control, gui::Point) override {
        // Must be set before RepaintNow, which draws immediately and uses the flag up.
        flipPending_ = true;
        control.RepaintNow();
        // Posted, not sent, so the dialog hears of it only when the queue runs. Returning true
        // then suppresses the normal press and its click, which would otherwise flip and report
        // once more.
        control.Parent().PostNotification(control, gui::Notification::Clicked);
        return true;
    }

private:
    bool flipPending_ = false;
};

TEST_F(OwnerDrawTest, DoubleClickFlipsTwiceAndClicksTwiceWithThePostedClick) {
    LoggingDialog dialog{Buttons()};
    ASSERT_TRUE(dialog.Create(frame));
    FlipHandler toggle;
    auto& button = dialog.Item(kOwnerDrawn);
    button.SetHandler(&toggle);
    // This causes a Focus draw, which leaves the state at 0.
    button.SetFocus();
    button.OperatorMouseDown({1, 1});
    EXPECT_EQ(toggle.state, 1) << "the new state shows while the button is held";
    button.OperatorMouseUp({1, 1}, true);
    // The flag and the repaint take the state from 1 back to 0. The release after it adds no click
    // because the handler consumed the double click.
    button.OperatorDoubleClick({1, 1});
    button.OperatorMouseUp({1, 1}, true);
    EXPECT_EQ(toggle.state, 0);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"20:Clicked"}));
    // One notification was waiting; running it brings the second click.
    EXPECT_EQ(backend.RunPosted(), 1);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"20:Clicked", "20:Clicked"}));
}

TEST_F(OwnerDrawTest, PostedNotificationIsDroppedWhenTheWindowIsGone) {
    LoggingDialog dialog{Buttons()};
    // With no window yet, this one is not queued, which is why RunPosted counts only the later
    // post.
    dialog.PostNotification(dialog.Item(kPlain), gui::Notification::Clicked);
    ASSERT_TRUE(dialog.Create(frame));
    dialog.PostNotification(dialog.Item(kPlain), gui::Notification::Clicked);
    dialog.DestroyWindow();
    // The queued call still runs and is counted, but it finds the window gone and delivers
    // nothing.
    EXPECT_EQ(backend.RunPosted(), 1);
    EXPECT_TRUE(dialog.log.empty());
}

} // namespace
} // namespace guitest
