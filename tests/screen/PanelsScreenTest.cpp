// Every panel on the screen, reached through the Panels menu in Live mode, with the states
// that show or hide controls; the entry dialogs, the trace window, Help and the keyboard.
#include "Picture.h"
#include "ScreenFixture.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace screen {
namespace {

namespace ids = resources::ids;
using std::chrono::seconds;

constexpr gui::Color kTeal{0, 128, 128};
constexpr gui::Color kDarkGrey{64, 64, 64};
// The focus mark inverts the dark grey field of a value button.
constexpr gui::Color kMarkOnDarkGrey{191, 191, 191};

gui::Point Inside(gui::Rect rect) {
    return {rect.left + 4, (rect.top + rect.bottom) / 2};
}

// A value button is shown where its dark grey field is, left of its centred text.
bool ValueButtonShown(const gui::Bitmap& frame, gui::Rect button) {
    return frame.At(button.left + 5, (button.top + button.bottom) / 2) == kDarkGrey;
}

// How many pixels of the focus mark's left and top sides are set, four pixels inside the
// button's edges.
int FocusMarkPixels(const gui::Bitmap& frame, gui::Rect button) {
    return CountColor(frame, {button.left + 4, button.top + 4, button.left + 5, button.bottom - 4},
                      kMarkOnDarkGrey) +
           CountColor(frame, {button.left + 4, button.top + 4, button.right - 4, button.top + 5},
                      kMarkOnDarkGrey);
}

struct PanelCase {
    const char* name;
    std::vector<std::string> keys; // in the Panels menu
    int templateId;
    int titleId;
};

class PanelsOnScreen : public ScreenTest {
protected:
    // Chooses the panel and waits until its title strip shows where its template puts it.
    gui::Bitmap Open(const PanelCase& panel, const gui::Bitmap& before) {
        ChoosePanel(panel.keys);
        const gui::Point title = Inside(PanelControl(panel.templateId, panel.titleId));
        const gui::Bitmap shown = WaitForPicture(Frame(), [&](const gui::Bitmap& p) {
            return p.At(title.x, title.y) == kTeal && p.pixels != before.pixels;
        });
        EXPECT_EQ(shown.At(title.x, title.y), kTeal) << panel.name;
        EXPECT_NE(shown.pixels, before.pixels) << panel.name << " did not come up";
        Save(shown, std::string("panel-") + panel.name + ".png");
        return shown;
    }
};

TEST_P(PanelsOnScreen, EveryPanelComesUpFromTheMenuAndShowsItsControls) {
    StartLive();
    gui::Bitmap shown = Display().Grab(Frame());
    const std::vector<PanelCase> sinePanels{
        {"frequency", {"f"}, ids::kIddFreqPanel, ids::freq::kTitle},
        // Modulation has no mnemonic: Main, Frequency, Modulation.
        {"modulation", {"Down", "Down", "Return"}, ids::kIddModPanel, ids::mod::kTitle},
        {"companion", {"k"}, ids::kIddOutpAmpPanel, ids::outpamp::kTitle},
        {"status", {"s"}, ids::kIddStatusPanel, ids::status::kTitle},
        {"main", {"m"}, ids::kIddMainPanel, ids::main::kTopBox}};
    for (const PanelCase& panel : sinePanels) {
        shown = Open(panel, shown);
        if (std::string(panel.name) != "modulation") {
            continue;
        }
        // Phase modulation off hides the deviation; the State toggle shows it.
        const gui::Rect deviation = PanelControl(ids::kIddModPanel, ids::mod::kDeviation);
        EXPECT_FALSE(ValueButtonShown(shown, deviation));
        ClickPanelControl(ids::kIddModPanel, ids::mod::kState);
        EXPECT_TRUE(Sim().WaitForMessage("SOUR:PM:STAT ON;*ESR?", seconds(5)));
        shown = WaitForPicture(
            Frame(), [&](const gui::Bitmap& p) { return ValueButtonShown(p, deviation); });
        EXPECT_TRUE(ValueButtonShown(shown, deviation));
        Save(shown, "panel-modulation-on.png");
    }

    // The list panels are there for the user function, the frequency list for its mode.
    ASSERT_EQ(Sim().Ask("SOUR:FUNC USER;:SOUR:FREQ:MODE LIST;*OPC?"), "1");
    Sync();
    const std::vector<PanelCase> listPanels{
        {"segment-list", {"g"}, ids::kIddSegListPanel, ids::seglist::kTitle},
        {"sequence-list", {"q"}, ids::kIddSeqListPanel, ids::seqlist::kTitle},
        {"frequency-list", {"l"}, ids::kIddFreqListPanel, ids::freqlist::kTitle}};
    for (const PanelCase& panel : listPanels) {
        shown = Open(panel, shown);
    }
}

// The Frequency panel shows the controls of the frequency mode the instrument is in, and the
// Main panel the ramp's polarity for the ramp only.
TEST_P(PanelsOnScreen, PanelsShowTheControlsOfTheInstrumentsState) {
    StartLive();
    const PanelCase main{"main", {"m"}, ids::kIddMainPanel, ids::main::kTopBox};
    const PanelCase frequency{"frequency", {"f"}, ids::kIddFreqPanel, ids::freq::kTitle};
    const gui::Rect start = PanelControl(ids::kIddFreqPanel, ids::freq::kStartFreq);
    // FSK's two frequencies take the place of the start and stop frequencies.
    const gui::Rect sweepTime = PanelControl(ids::kIddFreqPanel, ids::freq::kSweepTime);
    const struct {
        const char* mode;
        bool firstFrequencyShown;
        bool sweepTimeShown;
    } modes[] = {{"SWE", true, true}, {"FSK", true, false}, {"CW", false, false}};
    gui::Bitmap shown = Display().Grab(Frame());
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.mode);
        ASSERT_EQ(Sim().Ask(std::string("SOUR:FREQ:MODE ") + mode.mode + ";*OPC?"), "1");
        if (&mode != &modes[0]) {
            shown = Open(main, shown);
        }
        Sync();
        shown = Open(frequency, Display().Grab(Frame()));
        EXPECT_EQ(ValueButtonShown(shown, start), mode.firstFrequencyShown);
        EXPECT_EQ(ValueButtonShown(shown, sweepTime), mode.sweepTimeShown);
        Save(shown, std::string("panel-frequency-") + mode.mode + ".png");
    }

    const gui::Rect polarity = PanelControl(ids::kIddMainPanel, ids::main::kPolarity);
    ASSERT_EQ(Sim().Ask("SOUR:FUNC RAMP;*OPC?"), "1");
    shown = Open(main, shown);
    Sync();
    shown = WaitForPicture(
        Frame(), [&](const gui::Bitmap& p) { return ToggleState(p, polarity).has_value(); });
    EXPECT_TRUE(ToggleState(shown, polarity).has_value()) << "no polarity toggle for the ramp";
    Save(shown, "panel-main-ramp.png");
    ASSERT_EQ(Sim().Ask("SOUR:FUNC SIN;*OPC?"), "1");
    Sync();
    shown = WaitForPicture(
        Frame(), [&](const gui::Bitmap& p) { return !ToggleState(p, polarity).has_value(); });
    EXPECT_FALSE(ToggleState(shown, polarity).has_value()) << "a polarity toggle for the sine";
}

// The companion panel's attenuation through the Integer Number dialog, then Out2 Atten clicked
// at once: both commands go out and the toggle shows what the module answers.
TEST_P(PanelsOnScreen, IntegerEntryThenCompanionToggleAtOnce) {
    StartLive();
    Open({"companion", {"k"}, ids::kIddOutpAmpPanel, ids::outpamp::kTitle},
         Display().Grab(Frame()));
    ClickPanelControl(ids::kIddOutpAmpPanel, ids::outpamp::kInput1Attenuation);
    const std::string entry = WaitForWindowNamed("Integer Number Dialog");
    ASSERT_FALSE(entry.empty());
    Save(WaitForPicture(entry, [](const gui::Bitmap&) { return true; }),
         "integer-number-dialog.png");
    Display().Type("6");
    Display().Keys({"Return"});
    ASSERT_TRUE(WaitUntilGone(entry));
    const gui::Rect toggle = PanelControl(ids::kIddOutpAmpPanel, ids::outpamp::kOutput2Attenuation);
    const std::optional<int> stateBefore = ToggleState(Display().Grab(Frame()), toggle);
    ASSERT_TRUE(stateBefore.has_value());
    const auto answerBefore = Sim().Ask("OUTP2:ATT?");
    const long before = e2e::CountOf(Sim().Log(), "OUTP2:ATT?;*ESR?");
    ClickPanelControl(ids::kIddOutpAmpPanel, ids::outpamp::kOutput2Attenuation);
    // The handler reads the attenuation back after sending it.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (e2e::CountOf(Sim().Log(), "OUTP2:ATT?;*ESR?") == before &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    const std::vector<std::string> log = Sim().Log();
    bool sent = false;
    for (const std::string& message : log) {
        sent = sent || message.rfind("OUTP2:ATT ", 0) == 0;
    }
    EXPECT_TRUE(sent) << "Out2 Atten sent nothing";
    // The toggle flipped with the module's setting.
    const gui::Bitmap shown = WaitForPicture(
        Frame(), [&](const gui::Bitmap& p) { return ToggleState(p, toggle) == 1 - *stateBefore; });
    EXPECT_EQ(ToggleState(shown, toggle), 1 - *stateBefore);
    EXPECT_NE(Sim().Ask("OUTP2:ATT?"), answerBefore);
    Save(shown, "panel-companion-after-entry.png");
    EXPECT_TRUE(Sim().WaitForMessage("INP1:ATT 6;*ESR?", seconds(1)));
}

// In Emulated mode: after the first start's message, the keyboard reaches the value buttons,
// Enter opens the focused one's entry dialog, Escape closes it and Help.
TEST_P(PanelsOnScreen, KeyboardShowsTheFocusOpensEntriesAndClosesHelp) {
    StartEmulated("unable-to-find-resources.png");
    const gui::Rect amplitude = PanelControl(ids::kIddMainPanel, ids::main::kAmplitude);
    const gui::Bitmap first = WaitForPicture(
        Frame(), [&](const gui::Bitmap& p) { return ValueButtonShown(p, amplitude); });
    Save(first, "main-panel-emulated.png");
    EXPECT_EQ(FocusMarkPixels(first, amplitude), 0);

    // A click opens the entry; Escape cancels it and the focus is back on the button.
    ClickPanelControl(ids::kIddMainPanel, ids::main::kAmplitude);
    std::string entry = WaitForWindowNamed("Real Number Dialog");
    ASSERT_FALSE(entry.empty());
    Display().Keys({"Escape"});
    ASSERT_TRUE(WaitUntilGone(entry));
    gui::Bitmap shown = WaitForPicture(
        Frame(), [&](const gui::Bitmap& p) { return FocusMarkPixels(p, amplitude) > 5; });
    EXPECT_GT(FocusMarkPixels(shown, amplitude), 5) << "no focus mark";
    Save(shown, "main-panel-focus.png");

    // Enter on the focused button opens its entry as a click does.
    Display().Keys({"Return"});
    entry = WaitForWindowNamed("Real Number Dialog");
    ASSERT_FALSE(entry.empty());
    Display().Keys({"Escape"});
    ASSERT_TRUE(WaitUntilGone(entry));

    // Tab moves the focus on, and the mark with it; Shift+Tab brings both back.
    Display().Keys({"Tab"});
    shown = WaitForPicture(
        Frame(), [&](const gui::Bitmap& p) { return FocusMarkPixels(p, amplitude) == 0; });
    EXPECT_EQ(FocusMarkPixels(shown, amplitude), 0);
    Display().Keys({"shift+Tab"});
    shown = WaitForPicture(Frame(),
                           [&](const gui::Bitmap& p) { return FocusMarkPixels(p, amplitude) > 5; });
    EXPECT_GT(FocusMarkPixels(shown, amplitude), 5);

    // Help, Help Contents; Escape closes it.
    Display().Keys({"alt+h", "h"});
    const std::string help = WaitForWindowNamed("Help");
    ASSERT_FALSE(help.empty());
    Save(WaitForPicture(help, [](const gui::Bitmap&) { return true; }), "help.png");
    Display().Keys({"Escape"});
    EXPECT_TRUE(WaitUntilGone(help));
}

TEST_P(PanelsOnScreen, TraceWindowListsTheMessagesOfTheStartUp) {
    StartLive();
    Display().Keys({"alt+s", "a"});
    const std::string trace = WaitForWindowNamed("I/O Trace");
    ASSERT_FALSE(trace.empty());
    const gui::Rect list = DialogControl(ids::kIddIoTrace, ids::trace::kEntries);
    // The list is white with dark text once filled: the start-up's messages.
    const auto ink = [&list](const gui::Bitmap& p) {
        int dark = 0;
        for (int y = list.top; y < std::min(list.bottom, p.height); ++y) {
            for (int x = list.left; x < std::min(list.right, p.width); ++x) {
                const gui::Color c = p.At(x, y);
                dark += c.red < 100 && c.green < 100 && c.blue < 100 ? 1 : 0;
            }
        }
        return dark;
    };
    const gui::Bitmap shown =
        WaitForPicture(trace, [&](const gui::Bitmap& p) { return ink(p) > 500; });
    Save(shown, "trace-window.png");
    EXPECT_GT(CountColor(shown, list, {255, 255, 255}), list.Width() * list.Height() / 4);
    EXPECT_GT(ink(shown), 500);
}

// The Panels menu's popup, the first time it opens, shows its items at once, not a black
// window (seen once without a window manager).
TEST_P(PanelsOnScreen, ThePanelsMenuIsPaintedTheFirstTimeItOpens) {
    StartLive();
    Display().Keys({"alt+p"});
    const std::string popup = WaitForWindow([](const std::string&) { return true; }, {Frame()});
    ASSERT_FALSE(popup.empty());
    const auto painted = [](const gui::Bitmap& p) {
        return CountColor(p, {0, 0, p.width, p.height}, {0, 0, 0}) * 5 < p.width * p.height;
    };
    const gui::Bitmap shown = WaitForPicture(popup, painted, std::chrono::milliseconds(500));
    Save(shown, "panels-menu.png");
    EXPECT_TRUE(shown.width > 0 && painted(shown)) << "the popup stayed black";
    Display().Keys({"Escape"});
    EXPECT_TRUE(WaitUntilGone(popup));
}

K2260_SCREEN_TEST_SUITE(PanelsOnScreen);

} // namespace
} // namespace screen
