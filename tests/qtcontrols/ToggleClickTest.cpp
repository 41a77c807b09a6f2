#include "PanelFixture.h"
#include "controls/ToggleButton.h"
#include "controls/ValuePair.h"
#include "resources/ResourceIds.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace qtctest {
namespace {

namespace ids = resources::ids;
namespace main = resources::ids::main;

// The Output OFF/ON toggle of the Main panel, clicked with the mouse.
class ToggleClick : public PanelTest {
protected:
    ToggleClick() {
        OpenPanel(ids::kIddMainPanel);
        toggle_.SetValuePair(&pair_);
        toggle_.Attach(Panel(), main::kOutput);
        toggle_.SetState(0);
    }

    QWidget* ToggleWidget() const { return Widget(main::kOutput); }

    // Lets the posted notifications arrive.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    int Clicks() {
        const auto& notes = Panel().notes;
        return static_cast<int>(std::count(
            notes.begin(), notes.end(), qttest::Note{main::kOutput, gui::Notification::Clicked}));
    }

    CValuePair pair_{0, 1};
    CToggleButton toggle_{ids::str::kOutputOff, ids::str::kOutputOn};
};

TEST_F(ToggleClick, EachClickFlipsOnceAndNotifiesOnce) {
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(ToggleWidget(), Qt::LeftButton);
        Settle();
        EXPECT_EQ(toggle_.State(), click % 2);
        EXPECT_EQ(toggle_.StateValue(), click % 2);
        EXPECT_EQ(Clicks(), click);
        // The first press took the focus; later presses find it there.
        EXPECT_TRUE(ToggleWidget()->hasFocus());
    }
    EXPECT_EQ(Panel().notes.size(), 3u);
}

TEST_F(ToggleClick, NewStateIsShownWhileTheButtonIsHeld) {
    QTest::mousePress(ToggleWidget(), Qt::LeftButton);
    EXPECT_EQ(toggle_.State(), 1);
    EXPECT_EQ(Clicks(), 0);
    QTest::mouseRelease(ToggleWidget(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(toggle_.State(), 1);
    EXPECT_EQ(Clicks(), 1);
}

// Through the window, as the platform delivers a double click: press, release, the second
// press with its double-click event, release.
TEST_F(ToggleClick, DoubleClickFlipsTwiceAndNotifiesTwice) {
    QWidget* window = ToggleWidget()->window();
    const QPoint centre = ToggleWidget()->mapTo(window, ToggleWidget()->rect().center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, centre);
    Settle();
    EXPECT_EQ(toggle_.State(), 0);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(Panel().notes.size(), 2u);
}

TEST_F(ToggleClick, DisabledToggleIgnoresClicks) {
    Panel().Item(main::kOutput).Enable(false);
    QTest::mouseClick(ToggleWidget(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(toggle_.State(), 0);
    EXPECT_EQ(Clicks(), 0);
}

} // namespace
} // namespace qtctest
