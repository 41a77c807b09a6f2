/*
 * Drives a two-state button on the fixture's panel with simulated mouse, space bar and paint
 * requests. A press flips the state as it goes down and the button at once draws the label of the
 * new state; the panel hears of the click on release, or through a posted message when the press
 * was a double click. The tests watch three things: the toggle's state and value, the panel's log,
 * and the text in the latest recorded paint. Posted clicks reach the log only when a test calls
 * RunPosted.
 */
#include "controls/ToggleButton.h"

#include "ControlsFixture.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

#include <string>
#include <vector>

namespace controlstest {
namespace {

namespace str = resources::ids::str;

class ToggleButtonTest : public ControlsTest {
protected:
    ToggleButtonTest() {
        // The toggle keeps this pointer, so a test that assigns to pair changes the toggle's
        // values without setting it again.
        toggle.SetValuePair(&pair);
        toggle.Attach(panel, kToggle);
    }

    gui::Control& Button() { return panel.Item(kToggle); }
    // The label the latest paint drew.
    std::string DrawnLabel() {
        for (const auto& line : LastPaint(Button())) {
            // rfind with position 0 matches only at the start of the line. The result runs from
            // the first quote on, which is why the expected labels contain quotes.
            if (line.rfind("DrawText", 0) == 0) {
                return line.substr(line.find('"'));
            }
        }
        return "none";
    }

    // Declared before the toggle that points to it, so it is destroyed after it.
    CValuePair pair{0, 1};
    CToggleButton toggle{str::kOutputOff, str::kOutputOn};
};

TEST_F(ToggleButtonTest, LabelsComeFromTheStringTable) {
    EXPECT_EQ(toggle.Label0(), "Output OFF");
    EXPECT_EQ(toggle.Label1(), "Output ON");
    EXPECT_EQ(toggle.GetValuePair(), &pair);
    EXPECT_EQ(toggle.State(), 0);
}

enum class Press { Mouse, Space };

struct PressCase {
    const char* name;
    Press press;
    bool focusedBefore;
};

class TogglePressTest : public ToggleButtonTest, public ::testing::WithParamInterface<PressCase> {
protected:
    // Down and Up are separate so that a test can look at the button while it is held.
    void Down() {
        if (GetParam().press == Press::Mouse) {
            Button().OperatorMouseDown({5, 5});
        } else {
            Button().OperatorSpaceDown();
        }
    }
    void Up() {
        if (GetParam().press == Press::Mouse) {
            Button().OperatorMouseUp({5, 5}, true);
        } else {
            Button().OperatorSpaceUp();
        }
    }
};

TEST_P(TogglePressTest, EachPressFlipsOnceAndShowsItWhileHeld) {
    if (GetParam().focusedBefore) {
        Button().OperatorFocus();
    }
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        // From state 0, presses 1, 2 and 3 lead to 1, 0 and 1.
        const int expected = press % 2;
        Down();
        // The flip belongs to the press, not the release: the state is already new here, and the
        // same check after Up shows that the release does not flip it back.
        EXPECT_EQ(toggle.State(), expected);
        EXPECT_TRUE(Button().IsPressed());
        EXPECT_EQ(DrawnLabel(), expected == 1 ? "\"Output ON\"" : "\"Output OFF\"");
        Up();
        EXPECT_EQ(toggle.State(), expected);
        EXPECT_EQ(toggle.StateValue(), expected);
        // One entry per completed press, so the click is neither lost nor reported twice.
        EXPECT_EQ(panel.log.size(), static_cast<size_t>(press));
    }
    // Nothing was left in the queue: single presses notify the panel directly.
    EXPECT_EQ(backend.RunPosted(), 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, TogglePressTest,
                         ::testing::Values(PressCase{"MouseUnfocused", Press::Mouse, false},
                                           PressCase{"MouseFocused", Press::Mouse, true},
                                           PressCase{"SpaceFocused", Press::Space, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleButtonTest, DoubleClickFlipsTwiceAndClicksTwice) {
    const gui::Point inside{5, 5};
    Button().OperatorMouseDown(inside);
    Button().OperatorMouseUp(inside, true);
    // The second press of a double click arrives as its own event instead of a mouse down. It must
    // flip too, or two quick presses would end in state 1.
    Button().OperatorDoubleClick(inside);
    EXPECT_EQ(toggle.State(), 0);
    EXPECT_EQ(DrawnLabel(), "\"Output OFF\"");
    Button().OperatorMouseUp(inside, true);
    // Even after the release the log holds just the first click; the second waits in the queue
    // until RunPosted delivers it.
    EXPECT_EQ(panel.log, std::vector<std::string>{"11:Clicked"});
    EXPECT_EQ(backend.RunPosted(), 1);
    EXPECT_EQ(panel.log, (std::vector<std::string>{"11:Clicked", "11:Clicked"}));
    EXPECT_EQ(toggle.State(), 0);
}

TEST_F(ToggleButtonTest, DoubleClickOutsideTheButtonDoesNotFlipIt) {
    toggle.SetState(1);
    // x = -3 lies left of the button. Starting from state 1 makes a wrong flip visible as 0.
    Button().OperatorDoubleClick({-3, 5});
    Button().OperatorMouseUp({-3, 5}, false);
    backend.RunPosted();
    EXPECT_EQ(toggle.State(), 1);
    EXPECT_TRUE(panel.log.empty());
}

TEST_F(ToggleButtonTest, ClickPostedForAPanelThatIsGoneIsDropped) {
    Button().OperatorDoubleClick({5, 5});
    // The window goes away between the posting of the click and its delivery, so delivery has to
    // cope with a panel that no longer exists.
    panel.DestroyWindow();
    backend.RunPosted();
    EXPECT_TRUE(panel.log.empty());
}

TEST_F(ToggleButtonTest, DisabledToggleIgnoresPresses) {
    Button().Enable(false);
    Button().OperatorMouseDown({5, 5});
    Button().OperatorMouseUp({5, 5}, true);
    Button().OperatorSpaceDown();
    EXPECT_EQ(toggle.State(), 0);
}

TEST_F(ToggleButtonTest, SetFromValueComparesWithTheMeanOfThePair) {
    struct Case {
        CValuePair pair;
        double value;
        int state;
        int stateValue;
    };
    // A value above the mean selects state 1, and the mean itself selects 0: for {10, 20}, 15
    // gives state 0 and 15.01 gives state 1. The order of the pair does not turn the comparison
    // round: for {1, 0} the mean is 0.5, so 0.4 gives state 0, whose value is 1.
    const Case cases[] = {
        {{0, 1}, 0.5, 0, 0},   {{0, 1}, 0.6, 1, 1},      {{0, 1}, -2, 0, 0},  {{0, 1}, 7, 1, 1},
        {{10, 20}, 15, 0, 10}, {{10, 20}, 15.01, 1, 20}, {{1, 0}, 0.4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        pair = c.pair;
        toggle.SetFromValue(c.value);
        EXPECT_EQ(toggle.State(), c.state);
        EXPECT_EQ(toggle.StateValue(), c.stateValue);
    }
}

TEST_F(ToggleButtonTest, SetStateRepaintsAtOnce) {
    toggle.SetState(1);
    // No queue is run between the call and this check, so the paint must happen inside SetState.
    EXPECT_EQ(DrawnLabel(), "\"Output ON\"");
    toggle.SetState(0);
    EXPECT_EQ(DrawnLabel(), "\"Output OFF\"");
}

TEST_F(ToggleButtonTest, WithoutAPairTheStateIsItsValue) {
    // Without a pair the toggle behaves as with {0, 1}: the threshold is 0.5 and the state is the
    // value.
    toggle.SetValuePair(nullptr);
    toggle.SetFromValue(0.6);
    EXPECT_EQ(toggle.StateValue(), 1);
    toggle.SetFromValue(0.5);
    EXPECT_EQ(toggle.StateValue(), 0);
}

TEST_F(ToggleButtonTest, EmptyLabelZeroShowsTheWindowText) {
    constexpr int kNoString = 1;
    // The test depends on this number having no string; if one were added, label 0 would no longer
    // be empty.
    ASSERT_FALSE(resources::HasString(kNoString));
    CToggleButton unlabelled{kNoString, str::kOutputOn};
    // Takes over the control that the fixture's toggle was attached to, so the paints below come
    // from this one.
    unlabelled.Attach(panel, kToggle);
    unlabelled.SetState(0);
    EXPECT_EQ(DrawnLabel(), "\"Window text\"");
    unlabelled.SetState(1);
    EXPECT_EQ(DrawnLabel(), "\"Output ON\"");
}

TEST_F(ToggleButtonTest, FocusDrawRequestGivesTheButtonTheFocus) {
    // Another control gets the focus first, so the button can have it afterwards only through the
    // draw request.
    panel.Item(kOtherButton).OperatorFocus();
    headless::RecordingPainter painter;
    toggle.DrawItem(Button(), painter, {gui::DrawAction::Focus, false, true, false});
    EXPECT_TRUE(Button().HasFocus());
    EXPECT_EQ(toggle.State(), 0);
}

} // namespace
} // namespace controlstest
