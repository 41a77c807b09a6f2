// The Main panel on the screen: the toggle after an entry dialog, in Live mode against the
// simulator, and the focus mark from the keyboard in Emulated mode.
#include "Picture.h"
#include "ScreenFixture.h"
#include "resources/ResourceIds.h"

namespace screen {
namespace {

namespace ids = resources::ids;
namespace main = resources::ids::main;
using std::chrono::seconds;

using MainPanelOnScreen = ScreenTest;

// Fixed Freq, "3k", Enter, then Output ON at once: the entry dialog's command goes out, the
// window is active again, the toggle's click sends OUTP:STAT, and its look matches what the
// instrument answers on a second connection. Then the same back to OFF.
TEST_P(MainPanelOnScreen, ToggleAfterAnEntryDialogSendsItsCommandAndTellsTheTruth) {
    StartLive();
    const gui::Rect toggle = PanelControl(ids::kIddMainPanel, main::kOutput);
    ASSERT_EQ(ToggleState(Display().Grab(Frame()), toggle), 0);
    ASSERT_EQ(Sim().Ask("OUTP:STAT?"), "0");

    for (const int wanted : {1, 0}) {
        SCOPED_TRACE(wanted);
        ClickPanelControl(ids::kIddMainPanel, main::kFixedFreq);
        const std::string entry = WaitForWindowNamed("Real Number Dialog");
        ASSERT_FALSE(entry.empty());
        if (wanted == 1) {
            Save(WaitForPicture(entry, [](const gui::Bitmap&) { return true; }),
                 "real-number-dialog.png");
        }
        Display().Type(wanted == 1 ? "3k" : "4k");
        Display().Keys({"Return"});
        ASSERT_TRUE(WaitUntilGone(entry));
        ClickPanelControl(ids::kIddMainPanel, main::kOutput);
        const std::string command = "OUTP:STAT " + std::to_string(wanted);
        EXPECT_TRUE(Sim().WaitForMessage(command + ";*ESR?", seconds(5)) ||
                    Sim().WaitForMessage(command, seconds(1)))
            << "the click sent nothing";
        const gui::Bitmap shown = WaitForPicture(
            Frame(), [&](const gui::Bitmap& p) { return ToggleState(p, toggle) == wanted; });
        EXPECT_EQ(ToggleState(shown, toggle), wanted);
        EXPECT_EQ(Sim().Ask("OUTP:STAT?"), std::to_string(wanted));
        if (wanted == 1) {
            Save(shown, "main-panel-live.png");
        }
    }
    EXPECT_EQ(Sim().Ask("SOUR:FREQ?"), "+4.00000000E+003");
}

K2260_SCREEN_TEST_SUITE(MainPanelOnScreen);

} // namespace
} // namespace screen
