// The application shell on the headless backend: start-up in both modes, the menu, the
// commands of the main frame, the poll tick, shutdown, the About box and the error report.
#include "app/VxiIdentification.h"
#include "controls/FrameStatic.h"
#include "controls/Palette.h"
#include "instrument/ErrorReport.h"
#include "instrument/Instrument.h"
#include "panels/Panel.h"
#include "panels/StatPanelDlg.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "support/AppFixture.h"

#include <map>

namespace apptest {
namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;
namespace panel = resources::ids::main;

using headless::HeadlessBackend;
using headless::PaintOp;

// The colour the Active lamp fills its lamp with when it paints.
gui::Color LampColor(gui::Control& lamp) {
    // lastPaint is a record of the latest painting, so without a repaint it could show an earlier
    // state of the lamp.
    lamp.RepaintNow();
    // When several brushes are set during one painting, the last one counts; a painting without
    // any gives the default colour.
    const auto brushes = HeadlessBackend::PeerOf(lamp).lastPaint.OfKind(PaintOp::SetBrush);
    return brushes.empty() ? gui::Color{} : brushes.back().color;
}

// Gives readable text when no panel is shown, so a failed comparison prints a name instead of
// dereferencing null.
std::string PanelName(const CSfpApp& app) {
    return app.CurrentPanel() != nullptr ? app.CurrentPanel()->Name() : "(none)";
}

// The start-up mode and what the operator must see after it: messages, slot and resource boxes,
// lamp colour.
struct StartCase {
    const char* name;
    bool live;
    std::vector<std::string> messages;
    const char* slot;
    const char* resource;
    gui::Color lamp;
};

class StartTest : public AppTest, public ::testing::WithParamInterface<StartCase> {};

// Both modes must end on the same panel with the same window and timer; only the connection
// display and the messages differ.
TEST_P(StartTest, EndsOnTheMainPanelShowingTheConnection) {
    const StartCase& c = GetParam();
    c.live ? StartLive() : StartEmulated();

    EXPECT_EQ(backend.messages, c.messages);
    EXPECT_EQ(App().Instrument().GetLiveFlag(), c.live ? 1 : 0);
    EXPECT_EQ(PanelName(App()), "Main Panel");
    ASSERT_NO_THROW(MainPanel());
    EXPECT_EQ(Attached<CFrameStatic>(panel::kSlotBox).Text(), c.slot);
    EXPECT_EQ(Attached<CFrameStatic>(panel::kResourceBox).Text(), c.resource);
    EXPECT_EQ(LampColor(Item(panel::kActiveLamp)), c.lamp);
    EXPECT_TRUE(App().CompanionPresent());
    // The Main panel and the seven others that the menu reaches.
    EXPECT_EQ(Frame().Panels().size(), 8u);

    // Comparing the whole map also shows that no second timer is left running.
    EXPECT_EQ(FramePeer().runningTimers, (std::map<int, unsigned>{{1, 300}}));
    // Placed where a 402 × 404 window is centred on the 1024 × 768 desktop, sized to the panel.
    EXPECT_EQ(FramePeer().outer.left, (1024 - 402) / 2);
    // The left edge comes to (1024 - 402) / 2 = 311 and the top to (768 - 404) / 2 = 182.
    EXPECT_EQ(FramePeer().outer.top, (768 - 404) / 2);
    EXPECT_EQ(FramePeer().ClientSize(), Shown().ClientSize());
    EXPECT_EQ(FramePeer().title, "Corvena K2260 ARB/Sweep/Function Generator");
    EXPECT_TRUE(FramePeer().shown);

    // The history must start with the cursor being shown, which the final state alone could not
    // tell from a cursor that was never used.
    ASSERT_FALSE(backend.waitCursorHistory.empty());
    EXPECT_TRUE(backend.waitCursorHistory.front());
    EXPECT_FALSE(backend.waitCursorShown);
    EXPECT_FALSE(App().IsWaitCursorShown());
}

// Without a connection the slot box reads "U" and the resource box "?"; the lamp is dark grey
// instead of green.
INSTANTIATE_TEST_SUITE_P(
    Modes, StartTest,
    ::testing::Values(StartCase{"Emulated",
                                false,
                                {"Unable to Load VISA32.DLL.  Livemode disabled."},
                                "U",
                                "?",
                                GetPaletteColor(palette::kDarkGrey)},
                      StartCase{"Live", true, {}, "8", "VXI0::8", {0, 255, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, LiveStartOpensTheSessionThenProbesTheCompanionBeforeTheMainPanelReads) {
    StartLive();
    const std::vector<DriverCall> opening{{"kvx2260_init", kResource, "0", 0},
                                          {"kvx2260_timeOut", "", "12000", std::nullopt},
                                          {"kvx2260_errorQueryDetect", "", "1", std::nullopt},
                                          Int16Query("OUTP2:STAT:ACT?")};
    // Guards the begin() + 4 below, which would run past the end if start-up had stopped early.
    ASSERT_GE(driver.calls.size(), opening.size());
    EXPECT_EQ(std::vector<DriverCall>(driver.calls.begin(), driver.calls.begin() + 4), opening);
    std::vector<std::string> reads = Headers();
    // With the four opening calls removed, the rest must be exactly the panel's reads, so a
    // repeated probe or a stray query fails the test.
    reads.erase(reads.begin(), reads.begin() + 4);
    EXPECT_EQ(reads, MainPanelUpdateHeaders());
    EXPECT_EQ(driver.wrongSessionCalls, 0);
}

// Every exchange of the live instrument is a bus operation that keeps the window served; the
// emulated instrument never waits, so nothing changes there.
TEST_F(AppTest, TheLiveInstrumentsExchangesAreBusOperations) {
    StartLive();
    // The session opening (its slot read, then its three driver calls) is two.
    EXPECT_EQ(backend.busWaits, static_cast<int>(driver.calls.size()) - 3 + 2);
}

// Posted work is run as well, so a wait that the function change only put off would still be
// counted.
TEST_F(AppTest, TheEmulatedInstrumentNeverWaits) {
    StartEmulated();
    Item(resources::ids::main::kFunction).OperatorSelect(2);
    backend.RunPosted();
    EXPECT_EQ(backend.busWaits, 0);
}

// --- Choosing the instrument --------------------------------------------------------------------

class SelectInstrumentTest : public AppTest {
protected:
    // Two K2260 modules in the mainframe, as VISA finds them.
    SelectInstrumentTest() {
        // Drops what the fixture had set up, so that the two modules below are the only ones
        // found.
        visa.resources.clear();
        for (const auto& [descriptor, slot] :
             {std::pair{"VXI0::8::INSTR", 8}, std::pair{"VXI0::12::INSTR", 12}}) {
            FakeResource resource;
            resource.descriptor = descriptor;
            resource.manufacturer = vxi_identification::kManufacturerCode;
            resource.model = vxi_identification::kModelCodes[0];
            resource.slot = static_cast<ViInt16>(slot);
            visa.resources.push_back(resource);
        }
    }

    // Filled by the script while the dialog is open; the list cannot be read once the dialog is
    // gone.
    std::vector<std::string> offered;
    // Starts at a value that is no list position, so a script that never ran cannot pass for a
    // selection of 0.
    int selectedAtOpen = -2;

    // Looks at the dialog as it opens, then lets the operator pick a position (or cancel).
    void Answer(std::optional<int> position) {
        // Has to be pushed before start-up, because the dialog opens and closes inside StartLive.
        backend.PushModalScript([this, position](gui::Dialog& dialog) {
            gui::Control& list = dialog.Item(ids::select::kResourceList);
            for (int i = 0; i < list.Count(); ++i) {
                std::string text;
                list.ItemText(i, text);
                offered.push_back(text);
            }
            selectedAtOpen = list.Selection();
            // An empty position presses Cancel and leaves the list selection as the dialog set it.
            if (!position) {
                dialog.Item(gui::kIdCancel).OperatorClick();
                return gui::kIdCancel;
            }
            list.OperatorSelect(*position);
            dialog.Item(gui::kIdOk).OperatorClick();
            // The click on OK has already settled the result: the test that picks the second
            // module passes although the script returns Cancel here.
            return gui::kIdCancel;
        });
    }
};

// With an empty argument StartLive names no resource, so the search runs and both modules reach
// the dialog. The chosen one must then appear in the driver call and in both boxes.
TEST_F(SelectInstrumentTest, OperatorChoosesOneOfTwoModules) {
    Answer(1);
    StartLive({});
    EXPECT_EQ(backend.modalRuns, std::vector<int>{ids::kIddSelectInstrument});
    EXPECT_EQ(offered, (std::vector<std::string>{"VXI0::8::INSTR", "VXI0::12::INSTR"}));
    EXPECT_EQ(selectedAtOpen, 0);
    ASSERT_FALSE(driver.calls.empty());
    EXPECT_EQ(driver.calls.front(), (DriverCall{"kvx2260_init", "VXI0::12::INSTR", "0", 0}));
    EXPECT_EQ(Attached<CFrameStatic>(panel::kResourceBox).Text(), "VXI0::12");
    EXPECT_EQ(Attached<CFrameStatic>(panel::kSlotBox).Text(), "12");
    EXPECT_TRUE(backend.messages.empty());
}

// The flag alone would not show that the driver was left untouched, so the call list has to be
// empty too.
TEST_F(SelectInstrumentTest, CancelWorksEmulatedWithoutAMessage) {
    Answer(std::nullopt);
    StartLive({});
    EXPECT_EQ(App().Instrument().GetLiveFlag(), 0);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(driver.calls.empty());
    EXPECT_EQ(Attached<CFrameStatic>(panel::kResourceBox).Text(), "?");
    EXPECT_FALSE(backend.waitCursorShown);
}

// --- What every panel shares ---------------------------------------------------------------------

struct FramesCase {
    // The name is expected twice: as the panel's own name and as the text of its title frame.
    const char* name;
    int command;
    int title;
    std::vector<int> bodies;
};

// The fill colour a frame paints inside its edges.
gui::Color FillOf(gui::Control& frame) {
    // Here the first fill counts, since anything filled later would lie on top of the frame's
    // background.
    frame.RepaintNow();
    const auto fills = HeadlessBackend::PeerOf(frame).lastPaint.OfKind(PaintOp::FillRect);
    return fills.empty() ? gui::Color{} : fills.front().color;
}

// Goes through the panels in one run, so each is also shown in place of the one before it.
TEST_F(AppTest, EveryPanelShowsItsNameOnATealStripAboveLightGreyBodies) {
    StartEmulated();
    // Two of the names contain double spaces. They are compared exactly, so the spacing belongs to
    // the expected text.
    const std::vector<FramesCase> cases{
        {"Frequency Panel", cmd::kFreqPanel, ids::freq::kTitle, {ids::freq::kBodyFrame}},
        {"Modulation Panel", cmd::kModPanel, ids::mod::kTitle, {ids::mod::kBodyFrame}},
        {"Corvena K2261 Control Panel",
         cmd::kOutpAmpPanel,
         ids::outpamp::kTitle,
         {ids::outpamp::kBodyFrame}},
        {"Status Panel",
         cmd::kStatusPanel,
         ids::status::kTitle,
         {ids::status::kErrorQueueFrame, ids::status::kStatusFrame,
          ids::status::kInnerStatusFrame}},
        {"Segment List Panel",
         cmd::kSegListPanel,
         ids::seglist::kTitle,
         {ids::seglist::kBodyFrame}},
        {"Sequence  List Panel",
         cmd::kSeqListPanel,
         ids::seqlist::kTitle,
         {ids::seqlist::kBodyFrame}},
        {"Frequency List  Panel",
         cmd::kFreqListPanel,
         ids::freqlist::kTitle,
         {ids::freqlist::kBodyFrame}},
    };
    for (const FramesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The command is delivered directly, so a panel whose menu item is disabled at the time is
        // shown all the same.
        Command(c.command);
        EXPECT_EQ(PanelName(App()), c.name);
        EXPECT_EQ(Attached<CFrameStatic>(c.title).Text(), c.name);
        EXPECT_EQ(FillOf(Item(c.title)), GetPaletteColor(palette::kTeal));
        for (const int body : c.bodies) {
            EXPECT_EQ(Attached<CFrameStatic>(body).Text(), "");
            EXPECT_EQ(FillOf(Item(body)), GetPaletteColor(palette::kLightGrey));
        }
        EXPECT_EQ(FramePeer().ClientSize(), Shown().ClientSize());
        HeadlessBackend::PeerOf(Shown()).Repaint();
        const auto fills = HeadlessBackend::PeerOf(Shown()).lastPaint.OfKind(PaintOp::FillRect);
        // Exactly one fill, covering the whole client area, is the dialog's background; the frames
        // are controls that paint for themselves.
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills.front().color, GetPaletteColor(palette::kDarkGrey));
        EXPECT_EQ(fills.front().rect.Width(), Shown().ClientSize().width);
        EXPECT_EQ(fills.front().rect.Height(), Shown().ClientSize().height);
    }
}

// --- Menu enabling -------------------------------------------------------------------------------

struct EnablingCase {
    // One state of the application and the menu items that are disabled in it.
    int16_t function;
    int16_t mode;
    bool companion;
    std::map<int, bool> enabled; // only the commands that differ from "enabled"
};

TEST_F(AppTest, MenuItemsFollowFunctionModeAndCompanion) {
    StartEmulated();
    const std::vector<int> commands{cmd::kReset,         cmd::kSync,         cmd::kSelfTest,
                                    cmd::kExit,          cmd::kMainPanel,    cmd::kFreqPanel,
                                    cmd::kModPanel,      cmd::kSegListPanel, cmd::kSeqListPanel,
                                    cmd::kFreqListPanel, cmd::kOutpAmpPanel, cmd::kStatusPanel,
                                    cmd::kHelpContents,  cmd::kAbout};
    // In these cases the Modulation panel needs function 1, the segment and sequence lists
    // function 5, the frequency list mode 3, and the K2261 panel the companion. Function 5 with
    // mode 1 therefore disables modulation and the frequency list only.
    const std::vector<EnablingCase> cases{
        {0,
         0,
         true,
         {{cmd::kModPanel, false},
          {cmd::kSegListPanel, false},
          {cmd::kSeqListPanel, false},
          {cmd::kFreqListPanel, false}}},
        {1,
         0,
         true,
         {{cmd::kSegListPanel, false}, {cmd::kSeqListPanel, false}, {cmd::kFreqListPanel, false}}},
        {5, 1, true, {{cmd::kModPanel, false}, {cmd::kFreqListPanel, false}}},
        {2,
         3,
         true,
         {{cmd::kModPanel, false}, {cmd::kSegListPanel, false}, {cmd::kSeqListPanel, false}}},
        {1,
         3,
         false,
         {{cmd::kSegListPanel, false}, {cmd::kSeqListPanel, false}, {cmd::kOutpAmpPanel, false}}},
        {5,
         4,
         false,
         {{cmd::kModPanel, false}, {cmd::kFreqListPanel, false}, {cmd::kOutpAmpPanel, false}}},
    };
    for (const EnablingCase& c : cases) {
        // The settings are written without going through a panel, so the answer has to come from
        // their current values and not from a state kept since the last selection.
        App().Settings().functionCode = c.function;
        App().Settings().frequencyMode = c.mode;
        App().SetCompanionPresent(c.companion);
        for (const int command : commands) {
            SCOPED_TRACE(::testing::Message()
                         << "function " << c.function << ", mode " << c.mode << ", companion "
                         << c.companion << ", command " << command);
            const auto differs = c.enabled.find(command);
            // A command missing from the case's map is expected to be enabled, so each case checks
            // all fourteen commands.
            EXPECT_EQ(Frame().QueryCommandEnabled(command),
                      differs == c.enabled.end() ? true : differs->second);
        }
    }
}

// The same rules, reached through the controls: a selection has to arrive in the settings before
// the menu is asked. The function stays at 5 while the mode changes, so the two conditions are
// seen to be independent.
TEST_F(AppTest, MainPanelChoicesEnableTheirPanels) {
    StartEmulated();
    Item(panel::kFunction).OperatorSelect(1); // Sine
    EXPECT_TRUE(Frame().QueryCommandEnabled(cmd::kModPanel));
    EXPECT_FALSE(Frame().QueryCommandEnabled(cmd::kSegListPanel));
    Item(panel::kFunction).OperatorSelect(5); // ARB
    EXPECT_FALSE(Frame().QueryCommandEnabled(cmd::kModPanel));
    EXPECT_TRUE(Frame().QueryCommandEnabled(cmd::kSegListPanel));
    EXPECT_TRUE(Frame().QueryCommandEnabled(cmd::kSeqListPanel));
    EXPECT_FALSE(Frame().QueryCommandEnabled(cmd::kFreqListPanel));
    Item(panel::kFreqMode).OperatorSelect(3); // List
    EXPECT_TRUE(Frame().QueryCommandEnabled(cmd::kFreqListPanel));
}

// --- Companion probe -----------------------------------------------------------------------------

struct ProbeCase {
    // The status that the probe query answers with, and whether the probe then shows its own
    // message.
    const char* name;
    ViStatus status;
    bool message;
};

class ProbeTest : public AppTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, FailedProbeDisablesTheCompanionAndEmptiesTwoErrors) {
    // Set before start-up because the probe runs inside StartLive.
    driver.statuses["OUTP2:STAT:ACT?"] = GetParam().status;
    StartLive();

    const std::vector<std::string> expected =
        GetParam().message
            ? std::vector<std::string>{resources::LoadString(ids::str::kCompanionProbeFailed)}
            : std::vector<std::string>{};
    EXPECT_EQ(backend.messages, expected);
    EXPECT_FALSE(App().CompanionPresent());
    EXPECT_FALSE(Frame().QueryCommandEnabled(cmd::kOutpAmpPanel));
    EXPECT_EQ(App().Instrument().GetLiveFlag(), 1); // the mode stays

    const auto headers = Headers();
    const auto probe = std::find(headers.begin(), headers.end(), "OUTP2:STAT:ACT?");
    // Three entries are needed: the probe and the two error queries after it. A probe that was
    // never sent gives a distance of 0 and stops the test before the iterators are dereferenced.
    ASSERT_GE(std::distance(probe, headers.end()), 3);
    EXPECT_EQ(*(probe + 1), "kvx2260_error_query");
    EXPECT_EQ(*(probe + 2), "kvx2260_error_query");
    // Two in the whole start-up, so no other step may ask the error queue.
    EXPECT_EQ(CountOf("kvx2260_error_query"), 2);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ProbeTest,
                         ::testing::Values(ProbeCase{"QueuedError", kInstrumentQueueErrorStatus,
                                                     true},
                                           ProbeCase{"OtherFailure", VI_ERROR_INV_OBJECT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A module that stops answering is asked nothing more in the same start-up: the probe's own
// message is left out for a time-out, and the Main panel's first read says it once.
TEST_F(AppTest, TimedOutProbeSilencesTheRestOfTheStartUp) {
    // Set before the start; the link then counts as silent until the operator acts.
    driver.statuses["OUTP2:STAT:ACT?"] = VI_ERROR_TMO;
    StartLive();

    EXPECT_EQ(backend.messages, std::vector<std::string>{"Time Out !"});
    EXPECT_FALSE(App().CompanionPresent());
    EXPECT_EQ(App().Instrument().GetLiveFlag(), 1);
    // The Main panel reads after the probe, so the probe being the last header shows that those
    // reads sent nothing.
    EXPECT_EQ(Headers().back(), "OUTP2:STAT:ACT?");
    EXPECT_EQ(CountOf("kvx2260_error_query"), 0);

    // The operator's next action tries the link again.
    driver.statuses.clear();
    // Cleared so that the list below holds only what Sync causes.
    ClearCalls();
    Command(cmd::kSync);
    EXPECT_EQ(Headers(), MainPanelUpdateHeaders());
    // Still the one message from start-up: the recovery itself is not announced.
    EXPECT_EQ(backend.messages.size(), 1u);
}

// The failing status is cleared before the panels are switched, so a second probe would succeed
// and enable the item. The count of 1 shows that none is sent.
TEST_F(AppTest, CompanionProbeFailureIsRememberedAcrossPanelSwitches) {
    driver.statuses["OUTP2:STAT:ACT?"] = VI_ERROR_TMO;
    StartLive();
    driver.statuses.clear();
    Command(cmd::kFreqPanel);
    Command(cmd::kMainPanel);
    EXPECT_FALSE(Frame().QueryCommandEnabled(cmd::kOutpAmpPanel));
    EXPECT_EQ(CountOf("OUTP2:STAT:ACT?"), 1);
}

// --- Panel switching and the Systems menu --------------------------------------------------------

TEST_F(AppTest, ChoosingTheShownPanelRebuildsItAndRereadsEverything) {
    StartLive();
    // A mark on the old dialog that no reading touches: a fresh dialog comes without it.
    Item(panel::kInit).Enable(false);
    // Changes the instrument's function behind the panel's back; only a real read can bring the
    // selection to 2 and make the polarity control visible.
    driver.texts["SOUR:FUNC?"] = "SQU";
    ClearCalls();

    Command(cmd::kMainPanel);

    EXPECT_TRUE(Item(panel::kInit).IsEnabled());
    EXPECT_EQ(Headers(), MainPanelUpdateHeaders());
    EXPECT_EQ(Item(panel::kFunction).Selection(), 2);
    EXPECT_TRUE(Item(panel::kPolarity).IsVisible());
}

TEST_F(AppTest, ShowingAnotherPanelDestroysTheShownDialog) {
    StartLive();
    // The panel object outlives its dialog, so this pointer may still be used after the switch;
    // only Dialog() turns null.
    CPanel* main = App().CurrentPanel();
    Command(cmd::kFreqPanel);
    EXPECT_EQ(PanelName(App()), "Frequency Panel");
    EXPECT_EQ(main->Dialog(), nullptr);
    EXPECT_EQ(FramePeer().ClientSize(), Shown().ClientSize());
    // The menu's enabling is the menu's: ShowPanel itself shows a disabled panel.
    Command(cmd::kModPanel);
    EXPECT_EQ(PanelName(App()), "Modulation Panel");
}

TEST_F(AppTest, ResetFromTheFrequencyPanelEndsOnTheMainPanelWithEditModeZero) {
    StartLive();
    Command(cmd::kFreqPanel);
    CPanel* frequency = App().CurrentPanel();
    // Any value other than 0 would do; it makes the return to 0 visible.
    App().Settings().frequencyEditMode = 3;
    ClearCalls();

    Command(cmd::kReset);

    EXPECT_EQ(PanelName(App()), "Main Panel");
    EXPECT_EQ(frequency->Dialog(), nullptr);
    EXPECT_EQ(App().Settings().frequencyEditMode, 0);
    // The reset has to come before the reads, or the panel would show the settings from before it.
    std::vector<std::string> expected{"kvx2260_reset"};
    const auto reads = MainPanelUpdateHeaders();
    expected.insert(expected.end(), reads.begin(), reads.end());
    EXPECT_EQ(Headers(), expected);
    EXPECT_TRUE(backend.messages.empty());
}

// A failing reset is passed over in silence and the Main panel is shown all the same.
TEST_F(AppTest, ResetReportsNoFailure) {
    StartLive();
    driver.statuses["kvx2260_reset"] = VI_ERROR_IO;
    Command(cmd::kReset);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(PanelName(App()), "Main Panel");
}

TEST_F(AppTest, SelfTestAbortsTestsRereadsThenShowsTheDriversText) {
    StartLive();
    driver.texts["kvx2260_self_test"] = "Self test passed: 0";
    ClearCalls();
    std::vector<std::string> headersAtMessage;
    // Starts as true, so that the check for false can pass only if the message box was really
    // opened.
    bool waitCursorAtMessage = true;
    // Takes a copy at the moment the box opens. It must already hold the complete list, which
    // proves that the panel is read again before the result is shown and not after it.
    backend.onMessageBox = [&](const auto&) {
        headersAtMessage = Headers();
        waitCursorAtMessage = backend.waitCursorShown;
    };

    Command(cmd::kSelfTest);

    EXPECT_EQ(backend.messages, std::vector<std::string>{"Self test passed: 0"});
    std::vector<std::string> expected{"ABOR", "kvx2260_self_test"};
    const auto reads = MainPanelUpdateHeaders();
    expected.insert(expected.end(), reads.begin(), reads.end());
    EXPECT_EQ(headersAtMessage, expected);
    // The same list as at the message: closing the box sends nothing more.
    EXPECT_EQ(Headers(), expected);
    EXPECT_FALSE(waitCursorAtMessage);
    EXPECT_FALSE(backend.waitCursorShown);
}

TEST_F(AppTest, SelfTestInEmulatedModeShowsTheEmulationsAnswer) {
    StartEmulated();
    // Removes the start-up message about the missing VISA, so that only the self-test answer is
    // left to compare.
    backend.messages.clear();
    Command(cmd::kSelfTest);
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Self Test Passed"});
}

TEST_F(AppTest, FailingSelfTestShowsTheReportAndNoSelfTestBox) {
    StartLive();
    driver.statuses["kvx2260_self_test"] = VI_ERROR_INV_OBJECT;
    // A passing text is supplied on purpose: if the result box were shown despite the bad status,
    // it would appear among the messages.
    driver.texts["kvx2260_self_test"] = "Self test passed: 0";
    driver.texts["kvx2260_error_message"] = "Invalid session handle";
    ClearCalls();

    Command(cmd::kSelfTest);

    EXPECT_EQ(backend.messages, std::vector<std::string>{"Invalid session handle"});
    // No read of the panel follows a failed self-test. The error text was asked for as well, as
    // the next count shows, but Headers() does not list that call.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"ABOR", "kvx2260_self_test"}));
    EXPECT_EQ(CountOf("kvx2260_error_message"), 1);
    EXPECT_FALSE(backend.waitCursorShown);
    // The report stops the poll timer while it is shown, so the timer must be running again
    // afterwards.
    EXPECT_EQ(FramePeer().runningTimers.count(1), 1u);
}

// The Main panel's range refresh is no trapped step: its error ends the re-read.
TEST_F(AppTest, SelfTestWhoseRereadFailsReportsItAndShowsNoSelfTestBox) {
    StartLive();
    driver.texts["kvx2260_self_test"] = "Self test passed: 0";
    // The self-test itself succeeds; only this query in the following re-read times out.
    driver.statuses["FREQ? MIN"] = VI_ERROR_TMO;
    ClearCalls();

    Command(cmd::kSelfTest);

    EXPECT_EQ(backend.messages, std::vector<std::string>{"Time Out !"});
    const std::vector<std::string> headers = Headers();
    ASSERT_FALSE(headers.empty());
    // The re-read stops at the failing query, and the passing self-test text is never shown.
    EXPECT_EQ(headers.back(), "FREQ? MIN");
    EXPECT_FALSE(backend.waitCursorShown);
    EXPECT_EQ(FramePeer().runningTimers.count(1), 1u);
}

// The same query fails as in the self-test above, but Sync ends quietly where the self-test
// reports the error.
TEST_F(AppTest, SyncWhoseRereadFailsOutsideATrappedStepEndsWithoutAMessage) {
    StartLive();
    driver.statuses["FREQ? MIN"] = VI_ERROR_IO;
    ClearCalls();
    Command(cmd::kSync);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(Headers().back(), "FREQ? MIN");
}

// What Sync sends depends on the panel shown: the Main panel is read in full, while the Status
// panel sends nothing and stays in place.
TEST_F(AppTest, SyncRereadsTheMainPanelAndNothingOnTheStatusPanel) {
    StartLive();
    ClearCalls();
    Command(cmd::kSync);
    EXPECT_EQ(Headers(), MainPanelUpdateHeaders());

    Command(cmd::kStatusPanel);
    ClearCalls();
    Command(cmd::kSync);
    EXPECT_TRUE(driver.calls.empty());
    EXPECT_EQ(PanelName(App()), "Status Panel");
}

TEST_F(AppTest, HelpContentsShowsOneHelpPage) {
    StartEmulated();
    Command(cmd::kHelpContents);
    ASSERT_EQ(backend.helpPages.size(), 1u);
    EXPECT_FALSE(backend.helpPages.front().empty());
}

// --- Poll tick -----------------------------------------------------------------------------------

// A panel object whose poll delivers another tick while the first is still being handled, as a
// message box opened under the tick would.
class NestingPanel final : public CPanel {
public:
    NestingPanel(CSfpApp& app, CMainFrame& frame)
        : CPanel(app, panel_layouts::kStatus), app_(app), frame_(frame) {}
    void Poll() override {
        // Counted before the nested tick is fired. If that tick did get through, it would find 2
        // here and not nest again, so the test would fail instead of recursing without end.
        ++polls;
        if (polls == 1) {
            // Tells only that the timer was running and its tick delivered; whether the frame
            // acted on it shows in the poll count.
            nestedDelivered = HeadlessBackend::FireTimer(frame_, CMainFrame::kPollTimer);
            busyDuringPoll = frame_.PollBusy();
        }
    }
    // Borrows the dialog of the Status panel, in line with the layout given to the base class.
    std::unique_ptr<CPanelDialog> MakeDialog() override {
        return std::make_unique<CStatPanelDlg>(app_);
    }

    CSfpApp& app_;
    CMainFrame& frame_;

    int polls = 0;
    bool nestedDelivered = false;
    bool busyDuringPoll = false;
};

TEST_F(AppTest, TickArrivingWhileATickIsHandledIsIgnored) {
    StartEmulated();
    // The frame takes ownership and returns a reference to the same object, which makes the
    // downcast valid. Its Poll is then reached by the tick without any command that shows the
    // panel.
    auto& nesting = static_cast<NestingPanel&>(
        Frame().AddPanel(std::make_unique<NestingPanel>(App(), Frame())));

    ASSERT_TRUE(HeadlessBackend::FireTimer(Frame(), CMainFrame::kPollTimer));
    EXPECT_TRUE(nesting.nestedDelivered);
    EXPECT_TRUE(nesting.busyDuringPoll);
    // Two ticks were delivered but only the outer one was handled.
    EXPECT_EQ(nesting.polls, 1);
    EXPECT_FALSE(Frame().PollBusy());

    ASSERT_TRUE(HeadlessBackend::FireTimer(Frame(), CMainFrame::kPollTimer));
    // The second separate tick is handled, so the busy mark was released after the first.
    EXPECT_EQ(nesting.polls, 2);
}

// The tick comes round again and again, so any query in it would load the bus constantly; on the
// Main panel it sends none.
TEST_F(AppTest, PollTickSendsNothing) {
    StartLive();
    ClearCalls();
    ASSERT_TRUE(HeadlessBackend::FireTimer(Frame(), CMainFrame::kPollTimer));
    EXPECT_TRUE(driver.calls.empty());
}

// --- Shutdown ------------------------------------------------------------------------------------

struct ShutdownCase {
    // The two ways by which the operator ends the program; both must release the same things.
    const char* name;
    void (*close)(CMainFrame& frame);
};

class ShutdownTest : public AppTest, public ::testing::WithParamInterface<ShutdownCase> {};

TEST_P(ShutdownTest, ReleasesPanelsAndInstrumentAndClosesTheSession) {
    StartLive();
    ClearCalls();
    GetParam().close(Frame());

    EXPECT_FALSE(Frame().IsCreated());
    EXPECT_TRUE(Frame().Panels().empty());
    EXPECT_EQ(App().CurrentPanel(), nullptr);
    EXPECT_FALSE(App().HasInstrument());
    // The session is closed exactly once, and nothing else is sent on the way out.
    EXPECT_EQ(Headers(), std::vector<std::string>{"kvx2260_close"});
    EXPECT_TRUE(backend.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ShutdownTest,
    ::testing::Values(ShutdownCase{"Exit",
                                   [](CMainFrame& frame) { frame.DeliverCommand(cmd::kExit); }},
                      ShutdownCase{"CloseBox", [](CMainFrame& frame) { frame.DeliverClose(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- About box -----------------------------------------------------------------------------------

// What the About box showed while it was open.
struct AboutSeen {
    std::string driverLine;
    std::string firmwareLine;
    // The number of messages shown by the time the box was open, which tells a report made before
    // it from one made after.
    size_t messagesBefore = 0;
};

class AboutTest : public AppTest {
protected:
    // Queues the script first, because Command returns only after the modal box has closed. That
    // is also why the script may capture the local result by reference.
    AboutSeen OpenAbout() {
        AboutSeen seen;
        backend.PushModalScript([&](gui::Dialog& about) {
            seen.driverLine = about.Item(ids::about::kDriverLine).Text();
            seen.firmwareLine = about.Item(ids::about::kFirmwareLine).Text();
            seen.messagesBefore = backend.messages.size();
            about.Item(gui::kIdOk).OperatorClick();
            return gui::kIdCancel;
        });
        Command(cmd::kAbout);
        // Proves that the box was opened; otherwise the empty lines of a script that never ran
        // could pass for real ones.
        EXPECT_EQ(backend.modalRuns, std::vector<int>{ids::kIddAbout});
        return seen;
    }
};

TEST_F(AboutTest, EmulatedLinesEndInEmulated) {
    StartEmulated();
    // Start-up without VISA leaves a message, which would hide whether the About box shows one.
    backend.messages.clear();
    const AboutSeen seen = OpenAbout();
    EXPECT_EQ(seen.driverLine, "Driver version is: Emulated");
    EXPECT_EQ(seen.firmwareLine, "Instrument firmware version is: Emulated");
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(AboutTest, LiveLinesShowTheDriversRevisions) {
    StartLive();
    const AboutSeen seen = OpenAbout();
    EXPECT_EQ(seen.driverLine, "Driver version is: A.02.01");
    EXPECT_EQ(seen.firmwareLine, "Instrument firmware version is: A.02.00");
}

TEST_F(AboutTest, FailingRevisionQueryReportsFirstAndLeavesBothLinesEmpty) {
    StartLive();
    driver.statuses["kvx2260_revision_query"] = VI_ERROR_INV_OBJECT;
    driver.texts["kvx2260_error_message"] = "Invalid session handle";
    const AboutSeen seen = OpenAbout();
    // One message already stood when the box opened, so the failure is reported first and the box
    // then comes up with empty lines.
    EXPECT_EQ(seen.messagesBefore, 1u);
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Invalid session handle"});
    EXPECT_EQ(seen.driverLine, "");
    EXPECT_EQ(seen.firmwareLine, "");
}

TEST_F(AboutTest, RevisionLinesAreBlueAndTheRestKeepsTheDialogColours) {
    StartEmulated();
    backend.PushModalScript([&](gui::Dialog& about) {
        const gui::Color blue{0, 0, 255};
        EXPECT_EQ(about.ColorsFor(about.Item(ids::about::kDriverLine)).text, blue);
        EXPECT_EQ(about.ColorsFor(about.Item(ids::about::kFirmwareLine)).text, blue);
        // Only the text colour is special to the revision lines; their background is the same grey
        // as that of the OK button.
        EXPECT_EQ(about.ColorsFor(about.Item(ids::about::kDriverLine)).background,
                  (gui::Color{192, 192, 192}));
        const gui::ControlColors ok = about.ColorsFor(about.Item(gui::kIdOk));
        EXPECT_EQ(ok.text, (gui::Color{0, 0, 0}));
        EXPECT_EQ(ok.background, (gui::Color{192, 192, 192}));
        EXPECT_TRUE(about.Item(gui::kIdOk).HasFocus());
        // No button is pressed here; the script's own return value ends the dialog.
        return gui::kIdOk;
    });
    Command(cmd::kAbout);
}

// --- The error report through the application ----------------------------------------------------

TEST_F(AppTest, QueuedErrorsShowOneBeepAndMessageEachWithThePollTimerStopped) {
    StartLive();
    const std::vector<std::pair<int, std::string>> queue{{-113, "-113,\"Undefined header\""},
                                                         {-222, "-222,\"Data out of range\""},
                                                         {-350, "-350,\"Queue overflow\""}};
    // Counts the queries and serves as the index of the next queued error.
    size_t asked = 0;
    // Runs before the driver's answer is taken, so it can prepare the number and text for the very
    // query being made. Once three errors are given out it answers 0, which ends the reading of
    // the queue.
    driver.onCall = [&](const DriverCall& call) {
        if (call.entry == "kvx2260_error_query") {
            const bool more = asked < queue.size();
            driver.numbers["kvx2260_error_query"] = more ? queue[asked].first : 0;
            driver.texts["kvx2260_error_query"] = more ? queue[asked].second : "0,\"No error\"";
            ++asked;
        }
    };
    std::vector<bool> timerDuringMessages;
    backend.onMessageBox = [&](const auto&) {
        // The timer is looked up while the box is open, the one moment at which it has to be
        // stopped.
        timerDuringMessages.push_back(FramePeer().runningTimers.count(1) == 1);
    };
    // This status says that the error lies in the instrument's own queue, so the queue is read
    // instead of asking for a driver message.
    driver.statuses["ABOR"] = kInstrumentQueueErrorStatus;

    Item(panel::kAbort).OperatorClick();

    EXPECT_EQ(backend.beeps, 3);
    EXPECT_EQ(backend.messages,
              (std::vector<std::string>{"Instrument reports error: -113,\"Undefined header\"",
                                        "Instrument reports error: -222,\"Data out of range\"",
                                        "Instrument reports error: -350,\"Queue overflow\""}));
    // Three queries return an error and the fourth returns 0, which tells that the queue is empty.
    EXPECT_EQ(asked, 4u);
    EXPECT_EQ(timerDuringMessages, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(FramePeer().runningTimers, (std::map<int, unsigned>{{1, 300}}));
    for (const auto& box : backend.messageBoxes) {
        EXPECT_EQ(box.caption, "Corvena K2260 Soft Front Panel");
    }
}

// A module that does not answer cannot be asked for its errors either: ABOR stays the only call
// and, unlike with queued errors, there is no beep.
TEST_F(AppTest, TimeOutShowsTimeOutWithoutAskingTheQueue) {
    StartLive();
    driver.statuses["ABOR"] = VI_ERROR_TMO;
    ClearCalls();
    Item(panel::kAbort).OperatorClick();
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Time Out !"});
    EXPECT_EQ(backend.beeps, 0);
    EXPECT_EQ(Headers(), std::vector<std::string>{"ABOR"});
    EXPECT_EQ(FramePeer().runningTimers, (std::map<int, unsigned>{{1, 300}}));
}

} // namespace
} // namespace apptest
