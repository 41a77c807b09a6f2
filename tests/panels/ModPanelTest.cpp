// The Modulation panel on the headless backend: what it reads and shows, the deviation's
// ranges by unit, and what each handler sends, with and without a running module.
#include "controls/ToggleButton.h"
#include "controls/ValueButton.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

namespace apptest {
namespace {

// A failure that leaves the link up, so the steps after it still go out (a time-out would
// silence the rest of the action). The fake driver answers its text without a bus call.
constexpr ViStatus kFailure = VI_ERROR_IO;
// The fixture's constructor registers this text as the fake's answer to kvx2260_error_message, so
// a test that expects a report compares backend.messages with exactly this string, once per failed
// step.
const std::string kFailureText = "Could not perform operation because of I/O error.";

namespace ids = resources::ids;
namespace panel = resources::ids::mod;

// The six controls whose visibility follows the modulation state. The state toggle, Init and
// Output are not in the list, because they stay visible with modulation off.
const std::vector<int> kModulationControls{panel::kSource,         panel::kDeviation,
                                           panel::kUnits,          panel::kSourceLabel,
                                           panel::kDeviationLabel, panel::kUnitsLabel};
// Compared as a whole with Headers(), so a missing, extra or reordered query fails. The trailing
// space in the deviation's header belongs to the key under which its number and status are stored
// in the fake. The deviation comes before the units, an order that the clamping tests depend on.
const std::vector<std::string> kUpdateHeaders{"SOUR:PM:STAT?", "SOUR:PM:SOUR?", "SOUR:PM:DEV? ",
                                              "SOUR:PM:UNIT?"};

class ModPanelTest : public AppTest {
protected:
    // A module with phase modulation on, from the internal source, 45 degrees.
    ModPanelTest() {
        // The replies are set before any test body runs and before the module is started, so a
        // test can still replace one ahead of OpenLive(), as the RAD and GRAD tests do.
        driver.texts["kvx2260_error_message"] = kFailureText;
        driver.texts["SOUR:PM:STAT?"] = "1";
        driver.texts["SOUR:PM:SOUR?"] = "INT";
        driver.texts["SOUR:PM:UNIT?"] = "DEG";
        driver.numbers["SOUR:PM:DEV? "] = 45;
    }
    // Opens the panel and then drops the calls the opening made, so driver.calls holds just what
    // the test's own steps cause. A reply that should already count at opening has to be changed
    // before this call.
    void OpenLive() {
        StartLive();
        Command(ids::cmd::kModPanel);
        ClearCalls();
    }
    CValueButton& Deviation() const { return Attached<CValueButton>(panel::kDeviation); }
    CToggleButton& Toggle(int id) const { return Attached<CToggleButton>(id); }
    // Whether each control that needs modulation on is shown (true) or hidden (false).
    ::testing::AssertionResult ModulationControlsShown(bool shown) const {
        // The first control that disagrees ends the check and puts its id in the failure text. The
        // wording is reversed on purpose of meaning: when shown is true, the offender is a hidden
        // control.
        for (const int id : kModulationControls) {
            if (Item(id).IsVisible() != shown) {
                return ::testing::AssertionFailure()
                       << "control " << id << (shown ? " hidden" : " shown");
            }
        }
        return ::testing::AssertionSuccess();
    }
    // A click that reaches the panel while another control has the focus.
    void ClickWithoutFocus(int id) {
        // The notification is delivered straight to the panel, with no mouse press, so nothing in
        // this helper moves the focus back from the source list before the handler runs.
        Item(ids::mod::kSource).OperatorFocus();
        Shown().DeliverNotification(Item(id), gui::Notification::Clicked);
    }
};

// --- What is read and shown ----------------------------------------------------------------------

TEST_F(ModPanelTest, OpeningAndSyncReadStateSourceDeviationUnitsAndNotTheOutput) {
    // StartLive and the command stand here in place of OpenLive(), which would clear the very
    // calls that the opening check needs.
    StartLive();
    ClearCalls();
    Command(ids::cmd::kModPanel);
    EXPECT_EQ(Headers(), kUpdateHeaders);
    ClearCalls();
    Command(ids::cmd::kSync);
    EXPECT_EQ(Headers(), kUpdateHeaders);
    EXPECT_EQ(CountOf("OUTP:STAT?"), 0);

    EXPECT_EQ(Toggle(panel::kState).State(), 1);
    EXPECT_EQ(Item(panel::kSource).Text(), "Internal");
    // The text is the number, a space and then a prefix if there is one: 45 gives "45 ", while 0.5
    // in the units test below gives "500 m".
    EXPECT_EQ(Deviation().Text(), "45 ");
    EXPECT_EQ(Toggle(panel::kUnits).State(), 0);
    const SharedSettings& settings = App().Settings();
    // The settings hold codes, not the instrument's tokens: INT is 1, its position in the source
    // list, and the units are 0 for DEG and 1 for RAD.
    EXPECT_EQ(settings.pmState, 1);
    EXPECT_EQ(settings.pmSource, 1);
    EXPECT_EQ(settings.pmUnits, 0);
    EXPECT_EQ(settings.pmDeviation, 45);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(ModPanelTest, SourceListHoldsItsFourEntriesInCodeOrder) {
    OpenLive();
    // A row's index is the selection its token must produce, so LBUS in the fourth row has to
    // select position 3. The source change test below counts on the same order when it picks 3 and
    // expects LBUS to be sent.
    const std::vector<std::pair<const char*, const char*>> entries{{"DPOR", "Digital Port"},
                                                                   {"INT", "Internal"},
                                                                   {"VXI", "VXI Data Bus"},
                                                                   {"LBUS", "VXI Local Bus"}};
    ASSERT_EQ(Item(panel::kSource).Count(), 4);
    for (size_t position = 0; position < entries.size(); ++position) {
        SCOPED_TRACE(entries[position].first);
        driver.texts["SOUR:PM:SOUR?"] = entries[position].first;
        Command(ids::cmd::kSync);
        EXPECT_EQ(Item(panel::kSource).Selection(), static_cast<int>(position));
        EXPECT_EQ(Item(panel::kSource).Text(), entries[position].second);
    }
}

// One reply to the state query, with the toggle state and the visibility of the modulation
// controls that it must lead to.
struct StateView {
    const char* reply;
    int toggleState;
    bool controlsShown;
};

TEST_F(ModPanelTest, TheStateReadShowsOrHidesTheModulationControls) {
    // The panel opens with modulation on, so the replies "0", "1" and "2" hide, show and hide the
    // controls in turn, and no round passes merely because nothing changed.
    OpenLive();
    // A reply outside the table counts as disabled, as the toggle shows it.
    for (const StateView& view :
         {StateView{"0", 0, false}, StateView{"1", 1, true}, StateView{"2", 0, false}}) {
        SCOPED_TRACE(view.reply);
        driver.texts["SOUR:PM:STAT?"] = view.reply;
        Command(ids::cmd::kSync);
        EXPECT_EQ(Toggle(panel::kState).State(), view.toggleState);
        EXPECT_TRUE(ModulationControlsShown(view.controlsShown));
        // The state toggle has to stay in reach when modulation is off, since it is the control on
        // this panel that the tests use to turn it on again.
        EXPECT_TRUE(Item(panel::kState).IsVisible());
        EXPECT_TRUE(Item(panel::kInit).IsVisible());
        EXPECT_TRUE(Item(panel::kOutput).IsVisible());
    }
}

TEST_F(ModPanelTest, AFailingReadIsReportedAndTheOthersStillRun) {
    OpenLive();
    driver.statuses["SOUR:PM:SOUR?"] = kFailure;
    // LBUS would select position 3. With the failing status beside it, the answer must be ignored
    // and position 1 kept.
    driver.texts["SOUR:PM:SOUR?"] = "LBUS";
    Command(ids::cmd::kSync);
    EXPECT_EQ(Headers(), kUpdateHeaders);
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
    // The source shown before stays.
    EXPECT_EQ(Item(panel::kSource).Selection(), 1);
    EXPECT_EQ(App().Settings().pmSource, 1);

    // Assigning a new map also removes the source's failure, so the deviation is now the one query
    // that fails. Its number becomes 90, which is within the degree range and would be shown if a
    // failed read were used.
    driver.statuses = {{"SOUR:PM:DEV? ", kFailure}};
    driver.numbers["SOUR:PM:DEV? "] = 90;
    Command(ids::cmd::kSync);
    EXPECT_EQ(Deviation().Text(), "45 ");
}

// --- The deviation's ranges ----------------------------------------------------------------------

struct DeviationCase {
    const char* name;
    const char* units;
    // The value the instrument reports and the text expected once it is cut to the read range. In
    // degrees that range is -360 to 360, so 300 passes and -400 is shown as "-360 "; in radians it
    // is -3.14159 to 3.14159.
    double read;
    const char* shown;
    // The operator's entry and the value that must go out. The entry range in degrees is half as
    // wide as the read range, so 300 can be shown but is sent as 180 when typed. In radians both
    // ranges are the same.
    const char* typed;
    double sent;
};

TEST_F(ModPanelTest, DeviationIsClampedToTheReadRangeAndTheEntryRangeOfItsUnit) {
    OpenLive();
    const std::vector<DeviationCase> cases{
        {"degrees read beyond half a turn", "DEG", 300, "300 ", "300", 180},
        {"degrees beyond a turn", "DEG", -400, "-360 ", "-181", -180},
        {"degrees within", "DEG", 10, "10 ", "-90", -90},
        {"radians", "RAD", 4, "3.14159 ", "4", 3.14159},
        {"radians negative", "RAD", -1, "-1 ", "-3.2", -3.14159},
    };
    for (const DeviationCase& c : cases) {
        SCOPED_TRACE(c.name);
        driver.texts["SOUR:PM:UNIT?"] = c.units;
        driver.numbers["SOUR:PM:DEV? "] = c.read;
        Command(ids::cmd::kSync); // takes the units code
        Command(ids::cmd::kSync); // reads the deviation with it
        EXPECT_EQ(Deviation().Text(), c.shown);

        AnswerNumberDialog(c.typed);
        ClearCalls();
        Item(panel::kDeviation).OperatorClick();
        // A script left over means that the click opened no number dialog. Stopping here keeps
        // that answer from being taken by the dialog of the next case.
        ASSERT_EQ(backend.PendingModalScripts(), 0u);
        // The module is idle, so the condition query is followed directly by the set, without an
        // abort. The units are read last, and no query for the deviation is sent.
        EXPECT_EQ(driver.calls, (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"),
                                                         CmdReal("SOUR:PM:DEV ", c.sent, 1),
                                                         StringQuery("SOUR:PM:UNIT?", 20)}));
    }
    // An entry outside its range is cut without telling the operator: none of the cases above may
    // leave a message.
    EXPECT_TRUE(backend.messages.empty());
}

// The units are asked after the deviation, as always; the deviation waits for them.
TEST_F(ModPanelTest, ADeviationIsClampedInTheUnitsItIsReadIn) {
    // Set before OpenLive() so that the panel starts in radians. The next sync then brings the new
    // units and a new deviation together.
    driver.texts["SOUR:PM:UNIT?"] = "RAD";
    OpenLive();
    ASSERT_EQ(App().Settings().pmUnits, 1);
    driver.texts["SOUR:PM:UNIT?"] = "DEG";
    driver.numbers["SOUR:PM:DEV? "] = 90;
    ClearCalls();
    Command(ids::cmd::kSync);
    EXPECT_EQ(Headers(), (std::vector<std::string>{"SOUR:PM:STAT?", "SOUR:PM:SOUR?",
                                                   "SOUR:PM:DEV? ", "SOUR:PM:UNIT?"}));
    // Cut with the radian range still in the settings, 90 would be shown as "3.14159 ". A single
    // sync has to be enough to get this right.
    EXPECT_EQ(Deviation().Text(), "90 ");
    EXPECT_EQ(Toggle(panel::kUnits).State(), 0);

    // The same change in the other direction: 4 lies well within the degree range and would be
    // shown as "4 " if the old units were applied.
    driver.texts["SOUR:PM:UNIT?"] = "RAD";
    driver.numbers["SOUR:PM:DEV? "] = 4;
    Command(ids::cmd::kSync);
    EXPECT_EQ(Deviation().Text(), "3.14159 ");
}

TEST_F(ModPanelTest, AUnitsReplyOutsideTheTableGivesTheDegreeRanges) {
    driver.texts["SOUR:PM:UNIT?"] = "GRAD";
    OpenLive();
    // The settings mark unknown units with -1, while the toggle falls back to its degree state.
    // Code that uses pmUnits must therefore cope with -1 as well as with 0 and 1.
    EXPECT_EQ(App().Settings().pmUnits, -1);
    EXPECT_EQ(Toggle(panel::kUnits).State(), 0);
    // 300 tells the ranges apart: the degree read range lets it through, the degree entry range
    // turns it into 180, and a radian range would have cut it to 3.14159.
    driver.numbers["SOUR:PM:DEV? "] = 300;
    Command(ids::cmd::kSync);
    EXPECT_EQ(Deviation().Text(), "300 ");
    AnswerNumberDialog("300");
    ClearCalls();
    Item(panel::kDeviation).OperatorClick();
    // Index 0 is the condition query that starts the entry, so the set is the second call.
    EXPECT_EQ(driver.calls[1], CmdReal("SOUR:PM:DEV ", 180, 1));
}

// --- Handlers ------------------------------------------------------------------------------------

TEST_F(ModPanelTest, DeviationEntryStopsARunningModuleAndStartsItAgain) {
    OpenLive();
    RunUntilAborted();
    AnswerNumberDialog("30");
    Item(panel::kDeviation).OperatorClick();
    // The pause is a condition query and ABOR, the restart another condition query and INIT:IMM.
    // The set and the units query both lie between them, so the module is not running while its
    // deviation changes.
    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{
                                Int16Query("STAT:OPER:COND?"), Cmd("ABOR"),
                                CmdReal("SOUR:PM:DEV ", 30, 1), StringQuery("SOUR:PM:UNIT?", 20),
                                Int16Query("STAT:OPER:COND?"), Cmd("INIT:IMM")}));
    // The button shows the entry the instrument took, not a re-read.
    EXPECT_EQ(Deviation().Text(), "30 ");
}

TEST_F(ModPanelTest, CancelledDeviationSendsNothingAndReadsTheUnits) {
    OpenLive();
    CancelNumberDialog();
    Item(panel::kDeviation).OperatorClick();
    // The condition query goes out although nothing is entered, because the pause comes before the
    // dialog. The units are read after the dialog whatever its outcome.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"STAT:OPER:COND?", "SOUR:PM:UNIT?"}));
    EXPECT_EQ(Deviation().Text(), "45 ");
}

TEST_F(ModPanelTest, DeviationWhosePauseFailsEndsWithoutAMessageOrAnEntry) {
    OpenLive();
    // No dialog answer is prepared here: the failed condition query must end the action before a
    // dialog opens, which the empty modalRuns confirms.
    driver.statuses["STAT:OPER:COND?"] = kFailure;
    Item(panel::kDeviation).OperatorClick();
    EXPECT_EQ(Headers(), std::vector<std::string>{"STAT:OPER:COND?"});
    EXPECT_TRUE(backend.modalRuns.empty());
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(ModPanelTest, FailingDeviationIsReportedShowsTheValueReadAndTheUnitsStillRead) {
    OpenLive();
    // This key has no question mark, so it makes the set fail and leaves the query "SOUR:PM:DEV? "
    // working.
    driver.statuses["SOUR:PM:DEV "] = kFailure;
    AnswerNumberDialog("20");
    Item(panel::kDeviation).OperatorClick();
    // No deviation query follows the failed set, so the 45 shown afterwards has to come from the
    // value kept since the opening read.
    EXPECT_EQ(Headers(),
              (std::vector<std::string>{"STAT:OPER:COND?", "SOUR:PM:DEV ", "SOUR:PM:UNIT?"}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
    EXPECT_EQ(Deviation().Text(), "45 "); // not the 20 the instrument never took
}

TEST_F(ModPanelTest, UnitsChangeOnARunningModuleStopsItReadsTheDeviationAndRestartsIt) {
    OpenLive();
    RunUntilAborted();
    driver.numbers["SOUR:PM:DEV? "] = 0.5;
    Item(panel::kUnits).OperatorClick();
    // The deviation is queried twice: once inside the pause, right after the new units are set,
    // and once more after INIT:IMM.
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"), Cmd("ABOR"),
                                       CmdString("SOUR:PM:UNIT", "RAD", 1),
                                       Real64Query("SOUR:PM:DEV? "), Int16Query("STAT:OPER:COND?"),
                                       Cmd("INIT:IMM"), Real64Query("SOUR:PM:DEV? ")}));
    EXPECT_EQ(App().Settings().pmUnits, 1);
    // In degrees the maximum is 360. It has to follow the new units, or later values would be cut
    // to the wrong range.
    EXPECT_EQ(Deviation().RealMaximum(), 3.14159);
    EXPECT_EQ(Deviation().Text(), "500 m");
}

TEST_F(ModPanelTest, UnitsChangeOnAnIdleModuleSendsNoAbortOrStart) {
    OpenLive();
    Item(panel::kUnits).OperatorClick();
    // Without the abort and the restart, the two deviation queries of a units change come one
    // right after the other.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"STAT:OPER:COND?", "SOUR:PM:UNIT",
                                                   "SOUR:PM:DEV? ", "SOUR:PM:DEV? "}));
}

TEST_F(ModPanelTest, FailingUnitsChangeShowsTheOldUnitsRestartsAndReadsTheDeviation) {
    OpenLive();
    RunUntilAborted();
    driver.statuses["SOUR:PM:UNIT"] = kFailure;
    Item(panel::kUnits).OperatorClick();
    // The deviation is queried once here, not twice: a failed set skips the read inside the pause,
    // but the restart and the read after it still take place.
    EXPECT_EQ(Headers(),
              (std::vector<std::string>{"STAT:OPER:COND?", "ABOR", "SOUR:PM:UNIT",
                                        "STAT:OPER:COND?", "INIT:IMM", "SOUR:PM:DEV? "}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
    // The units the instrument kept, for the toggle and the deviation's range.
    EXPECT_EQ(Toggle(panel::kUnits).State(), 0);
    EXPECT_EQ(App().Settings().pmUnits, 0);
    EXPECT_EQ(Deviation().RealMaximum(), 360);
}

TEST_F(ModPanelTest, TogglesWithoutTheFocusSendNothingButUnitsStillReadTheDeviation) {
    OpenLive();
    // The units toggle is left out of this loop because its handler reads the deviation even when
    // the click sends nothing.
    for (const int id : {panel::kState, panel::kOutput}) {
        SCOPED_TRACE(id);
        ClearCalls();
        ClickWithoutFocus(id);
        EXPECT_TRUE(driver.calls.empty());
    }
    ClickWithoutFocus(panel::kUnits);
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{Real64Query("SOUR:PM:DEV? ")});
}

// Pressed, and the focus gone elsewhere before the release (a window left inactive takes no
// focus from the press): the click sends nothing, so the toggle shows its old label again.
TEST_F(ModPanelTest, ToggleWhoseClickSendsNothingShowsItsStateBeforeThePress) {
    OpenLive();
    for (const int id : {panel::kState, panel::kUnits, panel::kOutput}) {
        SCOPED_TRACE(id);
        const int before = Toggle(id).State();
        // Press and release are separate steps so that the focus can move away between them.
        // OperatorClick() would leave no room for that.
        Item(id).OperatorMouseDown({1, 1});
        ASSERT_EQ(Toggle(id).State(), 1 - before); // the press shows the new state at once
        Item(ids::mod::kSource).OperatorFocus();
        ClearCalls();
        Item(id).OperatorMouseUp({1, 1}, true);
        EXPECT_EQ(Toggle(id).State(), before);
        // Reading back is all that may follow.
        for (const DriverCall& call : driver.calls) {
            // An empty call list can't be demanded, since the units toggle still reads the
            // deviation. A header without a question mark would be a command, and that must not go
            // out.
            EXPECT_NE(call.header.find('?'), std::string::npos) << call.header;
        }
    }
}

TEST_F(ModPanelTest, StateToggleSendsTheStateAndShowsWhatItNeeds) {
    driver.texts["SOUR:PM:STAT?"] = "0";
    OpenLive();
    ASSERT_TRUE(ModulationControlsShown(false));
    RunUntilAborted(); // reaches a running module directly
    Item(panel::kState).OperatorClick();
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{CmdString("SOUR:PM:STAT", "ON", 1)});
    // The fake still answers "0" for the state, and the list above holds no query, so the controls
    // follow the state that was sent and not one read back.
    EXPECT_TRUE(ModulationControlsShown(true));
    EXPECT_EQ(App().Settings().pmState, 1);

    ClearCalls();
    Item(panel::kState).OperatorClick();
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{CmdString("SOUR:PM:STAT", "OFF", 1)});
    EXPECT_TRUE(ModulationControlsShown(false));
}

TEST_F(ModPanelTest, FailingStateChangeIsReportedAndLeavesTheControlsAsTheyWere) {
    OpenLive();
    driver.statuses["SOUR:PM:STAT"] = kFailure;
    // From the opening state this click would switch modulation off and hide the six controls.
    // They must stay visible because the set fails.
    Item(panel::kState).OperatorClick();
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
    EXPECT_TRUE(ModulationControlsShown(true));
}

TEST_F(ModPanelTest, SourceChangeSendsTheTokenAndReadsTheSourceBack) {
    OpenLive();
    RunUntilAborted(); // no pause
    // Position 3 sends LBUS, but the fake goes on answering INT. The selection of 1 expected below
    // thus shows that the read-back decides what the list displays.
    Item(panel::kSource).OperatorSelect(3);
    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{CmdString("SOUR:PM:SOUR", "LBUS", 1),
                                                     StringQuery("SOUR:PM:SOUR?", 20)}));
    // What the module reports is shown.
    EXPECT_EQ(Item(panel::kSource).Selection(), 1);

    ClearCalls();
    driver.statuses["SOUR:PM:SOUR"] = kFailure;
    Item(panel::kSource).OperatorSelect(0);
    EXPECT_EQ(Headers(), (std::vector<std::string>{"SOUR:PM:SOUR", "SOUR:PM:SOUR?"}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
}

TEST_F(ModPanelTest, InitSendsTheFskFrequenciesInFskModeAndNoFrequencyInListMode) {
    OpenLive();
    SharedSettings& settings = App().Settings();
    settings.fskFrequency1 = 1000;
    settings.fskFrequency2 = 2000;
    settings.frequencyMode = 4;
    Item(panel::kInit).OperatorClick();
    // Both frequencies travel as one string argument, "1000,2000", and before INIT:IMM, so they
    // are in place when the module starts.
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{CmdString("SOUR:FREQ:FSK ", "1000,2000", 1),
                                       Int16Query("STAT:OPER:COND?"), Cmd("INIT:IMM")}));
    ClearCalls();
    // The two frequencies stay set in the settings, so it is the mode alone that keeps them from
    // being sent this time.
    settings.frequencyMode = 3;
    Item(panel::kInit).OperatorClick();
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"), Cmd("INIT:IMM")}));
}

TEST_F(ModPanelTest, EmulatedModuleStartsWithModulationOffInDegrees) {
    StartEmulated();
    Command(ids::cmd::kModPanel);
    // The fixture's canned state reply is "1", which would show the controls. Hidden controls mean
    // that the emulated module gives its own answer.
    EXPECT_TRUE(ModulationControlsShown(false));
    EXPECT_EQ(Toggle(panel::kUnits).State(), 0);
    Item(panel::kState).OperatorClick();
    EXPECT_TRUE(ModulationControlsShown(true));
    AnswerNumberDialog("200");
    Item(panel::kDeviation).OperatorClick();
    Command(ids::cmd::kSync);
    // The read range would let 200 through, so 180 can come only from the entry limit, and the
    // sync shows that the emulated module kept the limited value.
    EXPECT_EQ(Deviation().Text(), "180 ");
}

} // namespace
} // namespace apptest
