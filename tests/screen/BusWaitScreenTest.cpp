// The window on the screen while the bus waits for an answer that does not come (or comes too
// late): it is painted again at once when another window uncovers it, the indicator comes
// after a second and not before, its Cancel ends the wait as a time-out does, and the next
// action gets its own answer.
#include "Picture.h"
#include "ScreenFixture.h"
#include "platform/gui/BusWait.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <sstream>
#include <thread>

namespace screen {
namespace {

namespace ids = resources::ids;
namespace main = resources::ids::main;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

const std::string kBoxCaption = "Corvena K2260 Soft Front Panel";
const std::string kWaitedFor = "SOUR:FREQ?";
// Where another window covers the frame: the bottom of the Main panel, below the indicator in
// the middle.
constexpr gui::Rect kCovered{10, 200, 260, 285};

// The share of the area's pixels that the two pictures have alike.
double Alike(const gui::Bitmap& a, const gui::Bitmap& b, gui::Rect area) {
    if (a.width != b.width || a.height != b.height) {
        return 0;
    }
    int same = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            same += a.At(x, y) == b.At(x, y) ? 1 : 0;
        }
    }
    return double(same) / (area.Width() * area.Height());
}

bool MostlyBlack(const gui::Bitmap& picture) {
    const gui::Rect all{0, 0, picture.width, picture.height};
    return CountColor(picture, all, {0, 0, 0}) * 2 > picture.width * picture.height;
}

class BusWaitOnScreen : public ScreenTest {
protected:
    long QueriesSent() {
        const auto log = Sim().Log();
        return std::count_if(log.begin(), log.end(), [](const std::string& message) {
            return message.rfind(kWaitedFor, 0) == 0;
        });
    }

    // When the query after the `before` ones reached the simulator.
    Clock::time_point WaitForTheQuery(long before) {
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            if (QueriesSent() > before) {
                return Clock::now();
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        ADD_FAILURE() << kWaitedFor << " never came";
        return Clock::now();
    }

    bool IndicatorShown() {
        for (const std::string& window : Windows()) {
            if (Display().WindowName(window) == gui::kWaitIndicatorTitle) {
                return true;
            }
        }
        return false;
    }

    gui::Point FramePosition() {
        // "Position: 12,34 (screen: 0)"
        for (const std::string& line : Display().Run("xdotool", {"getwindowgeometry", Frame()})) {
            const auto at = line.find("Position: ");
            if (at != std::string::npos) {
                std::istringstream in(line.substr(at + 10));
                gui::Point position;
                char comma = 0;
                in >> position.x >> comma >> position.y;
                return position;
            }
        }
        ADD_FAILURE() << "no position of the frame";
        return {};
    }

    // Another program's window over the bottom of the panel, then gone: the frame must show
    // the panel there again within half a second.
    void ExpectRepaintAfterExpose(const gui::Bitmap& panel) {
        const gui::Point frame = FramePosition();
        std::ostringstream geometry;
        geometry << kCovered.Width() << "x" << kCovered.Height() << "+" << frame.x + kCovered.left
                 << "+" << frame.y + kCovered.top;
        {
            const auto cover = Display().StartClient("xlogo", {"-geometry", geometry.str()});
            const gui::Bitmap covered = WaitForPicture(
                Frame(), [&](const gui::Bitmap& p) { return Alike(p, panel, kCovered) < 0.5; });
            ASSERT_LT(Alike(covered, panel, kCovered), 0.5) << "the other window never came";
            Save(covered, "bus-wait-covered.png");
        }
        const auto uncovered = Clock::now();
        const gui::Bitmap shown = WaitForPicture(
            Frame(), [&](const gui::Bitmap& p) { return Alike(p, panel, kCovered) > 0.95; },
            seconds(5));
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - uncovered);
        Save(shown, "bus-wait-uncovered.png");
        EXPECT_GT(Alike(shown, panel, kCovered), 0.95) << "the uncovered part stayed stale";
        EXPECT_LT(took.count(), 500) << "painted again only after " << took.count() << " ms";
    }

    // The wait for the query after the `before` ones: no indicator early, the indicator after
    // a second, its Cancel, and the "Time Out !" box that follows, answered. With `exposed`,
    // the window must show what it showed (not black) and be painted again once uncovered.
    // Answers what the window showed during the wait.
    gui::Bitmap WaitAndCancel(long before, bool exposed) {
        const auto asked = WaitForTheQuery(before);
        std::this_thread::sleep_for(milliseconds(300) - (Clock::now() - asked));
        EXPECT_FALSE(IndicatorShown()) << "the indicator came before its second";
        const gui::Bitmap shown =
            WaitForPicture(Frame(), [](const gui::Bitmap& p) { return !MostlyBlack(p); });
        EXPECT_FALSE(MostlyBlack(shown)) << "the window is black while the bus waits";

        const std::string indicator = WaitForWindowNamed(gui::kWaitIndicatorTitle);
        if (indicator.empty()) {
            return shown;
        }
        EXPECT_GE(Clock::now() - asked, milliseconds(900)) << "the indicator came too early";
        if (exposed) {
            Save(shown, "bus-wait-panel.png");
            ExpectRepaintAfterExpose(shown);
        }
        const gui::Bitmap look =
            WaitForPicture(indicator, [](const gui::Bitmap& p) { return !MostlyBlack(p); });
        if (exposed) {
            Save(look, "bus-wait-indicator.png");
        }
        // Cancel sits in the middle of the indicator's bottom row.
        Display().Click(indicator, {look.width / 2, look.height - 22});
        const std::string box = WaitForWindowNamed(kBoxCaption);
        if (box.empty()) {
            ADD_FAILURE() << "Cancel left no box";
            return shown;
        }
        EXPECT_LT(Clock::now() - asked, seconds(10)) << "Cancel waited for the time-out";
        EXPECT_FALSE(IndicatorShown());
        if (exposed) {
            Save(WaitForPicture(box, [](const gui::Bitmap& p) { return !MostlyBlack(p); }),
                 "bus-wait-time-out.png");
        }
        Display().Keys({"Return"});
        EXPECT_TRUE(WaitUntilGone(box));
        return shown;
    }

    // The start-up's read given up on, then Sync's with the Main panel shown.
    void CancelTheStartUpsWaitThenSyncs() {
        StartLive(simulatorOptions_, /*untilIdle=*/false);
        ASSERT_FALSE(Frame().empty());
        const gui::Bitmap empty = WaitAndCancel(0, false);
        // The start-up ends at the read given up on; the Main panel comes up.
        const gui::Rect whole{0, 0, empty.width, empty.height};
        const gui::Bitmap panel = WaitForPicture(
            Frame(), [&](const gui::Bitmap& p) { return Alike(p, empty, whole) < 0.7; });
        ASSERT_LT(Alike(panel, empty, whole), 0.7) << "no panel after the start-up";
        const long before = QueriesSent();
        Display().Keys({"alt+s", "s"});
        WaitAndCancel(before, true);
    }

    // The Output toggle after the wait: its command reaches the instrument and the toggle
    // shows what the instrument answers.
    void ExpectTheNextActionToWork() {
        const gui::Rect toggle = PanelControl(ids::kIddMainPanel, main::kOutput);
        ClickPanelControl(ids::kIddMainPanel, main::kOutput);
        EXPECT_TRUE(Sim().WaitForMessage("OUTP:STAT 1;*ESR?", seconds(5)) ||
                    Sim().WaitForMessage("OUTP:STAT 1", seconds(1)))
            << "the click sent nothing";
        const gui::Bitmap after = WaitForPicture(
            Frame(), [&](const gui::Bitmap& p) { return ToggleState(p, toggle) == 1; });
        EXPECT_EQ(ToggleState(after, toggle), 1);
        EXPECT_EQ(Sim().Ask("OUTP:STAT?"), "1");
        for (const std::string& window : Windows()) {
            EXPECT_NE(Display().WindowName(window), kBoxCaption) << "a box after the wait";
        }
    }

    std::vector<std::string> simulatorOptions_;
};

TEST_P(BusWaitOnScreen, AnUnansweredQueryKeepsThePanelPaintedUntilCancel) {
    simulatorOptions_ = {"--no-reply-on", kWaitedFor};
    CancelTheStartUpsWaitThenSyncs();
    ExpectTheNextActionToWork();
}

TEST_P(BusWaitOnScreen, ALateAnswerAfterCancelIsNotTakenForTheNextOne) {
    simulatorOptions_ = {"--reply-delay-on", kWaitedFor + "=4000"};
    CancelTheStartUpsWaitThenSyncs();
    // By now the late answer has come on the abandoned exchange.
    std::this_thread::sleep_for(seconds(2));
    ExpectTheNextActionToWork();
}

K2260_SCREEN_TEST_SUITE(BusWaitOnScreen);

} // namespace
} // namespace screen
