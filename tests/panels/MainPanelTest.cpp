// The Main panel on the headless backend: what it shows for each function and frequency mode,
// what it reads and in which order, and what each of its handlers sends.
#include "controls/ToggleButton.h"
#include "controls/ValueButton.h"
#include "instrument/ErrorReport.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

namespace apptest {
namespace {

namespace ids = resources::ids;
namespace panel = resources::ids::main;

// A control and its captions form one group, so a check fails when a caption stays behind after
// its control is hidden, or the other way round.
const std::vector<int> kPolarityGroup{panel::kPolarity, panel::kPolarityLabel};
const std::vector<int> kFreqModeGroup{panel::kFreqMode, panel::kFreqModeLabel};
const std::vector<int> kOffsetGroup{panel::kOffset, panel::kOffsetLabel};
const std::vector<int> kFixedFrequencyGroup{panel::kFixedFreq, panel::kFixedFreqLabel,
                                            panel::kFixedFreqHzLabel};

// Adds group visibility checks, typed access to the panel's custom buttons and an optional reply
// rule to the application fixture. The tests set the driver's replies, act on controls by id, then
// compare the recorded calls and the shared settings.
class MainPanelTest : public AppTest {
protected:
    // Whether every control of the group is shown (true) or hidden (false); anything else fails.
    ::testing::AssertionResult GroupShown(const std::vector<int>& group, bool shown) const {
        // Stops at the first control in the wrong state and names its id. An empty group would
        // succeed without checking anything.
        for (const int id : group) {
            if (Item(id).IsVisible() != shown) {
                return ::testing::AssertionFailure()
                       << "control " << id << (shown ? " hidden" : " shown");
            }
        }
        return ::testing::AssertionSuccess();
    }

    CValueButton& Button(int id) const { return Attached<CValueButton>(id); }
    CToggleButton& Toggle(int id) const { return Attached<CToggleButton>(id); }

    // The module accepts the frequency mode the panel sends and reports it from then on.
    void FollowFrequencyMode() {
        // The command and the query are separate keys, and the trailing space is part of both.
        // Sending SWE stores "SWE" as the reply to the query, so the panel's next read agrees with
        // what it sent. Assigning onCall replaces a callback set earlier.
        driver.onCall = [this](const DriverCall& call) {
            if (call.header == "SOUR:FREQ:MODE ") {
                driver.texts["SOUR:FREQ:MODE? "] = call.argument;
            }
        };
    }
};

// --- What is shown -------------------------------------------------------------------------------

struct FunctionView {
    const char* name;
    // Serves as both the index in the function list and the code expected in the shared settings.
    int position;
    bool polarity;
    // One flag for two groups, because the frequency mode and the offset are expected to appear
    // and disappear together.
    bool modeAndOffset;
    bool fixedFrequency;
};

TEST_F(MainPanelTest, EachFunctionShowsItsControls) {
    StartEmulated();
    // The second DC row comes after Square on purpose: it checks that groups already shown are
    // hidden again, and Triangle then checks that they come back.
    const std::vector<FunctionView> views{
        {"DC", 0, false, false, false},    {"Sine", 1, false, true, true},
        {"Square", 2, true, true, true},   {"DC again", 0, false, false, false},
        {"Triangle", 3, true, true, true}, {"Ramp", 4, true, true, true},
        {"ARB", 5, false, true, true}};
    for (const FunctionView& view : views) {
        SCOPED_TRACE(view.name);
        Item(panel::kFunction).OperatorSelect(view.position);
        EXPECT_EQ(Item(panel::kFunction).Selection(), view.position);
        EXPECT_EQ(App().Settings().functionCode, view.position);
        EXPECT_TRUE(GroupShown(kPolarityGroup, view.polarity));
        EXPECT_TRUE(GroupShown(kFreqModeGroup, view.modeAndOffset));
        EXPECT_TRUE(GroupShown(kOffsetGroup, view.modeAndOffset));
        EXPECT_TRUE(GroupShown(kFixedFrequencyGroup, view.fixedFrequency));
    }
}

TEST_F(MainPanelTest, OnlyContinuousAndFixedShowTheFixedFrequency) {
    StartEmulated();
    Item(panel::kFunction).OperatorSelect(1);
    // The rows alternate between hidden and shown, so each selection has to change the visibility.
    // A panel that left the group as it was would fail at the next row.
    const std::vector<std::pair<int, bool>> modes{
        {2, false}, {0, true}, {3, false}, {1, true}, {4, false}};
    for (const auto& [mode, shown] : modes) {
        SCOPED_TRACE(mode);
        Item(panel::kFreqMode).OperatorSelect(mode);
        EXPECT_EQ(App().Settings().frequencyMode, mode);
        EXPECT_TRUE(GroupShown(kFixedFrequencyGroup, shown));
    }
    // DC hides it whatever the mode.
    Item(panel::kFreqMode).OperatorSelect(0);
    // Mode 0 would show the group on its own, so if it is hidden now, the function must be the
    // cause.
    Item(panel::kFunction).OperatorSelect(0);
    EXPECT_TRUE(GroupShown(kFixedFrequencyGroup, false));
}

TEST_F(MainPanelTest, UpdateAllShowsWhatTheModuleReports) {
    // The replies have to be in place before StartLive, since the expectations check the state
    // right after the start without a further sync.
    driver.texts["SOUR:FUNC?"] = "RAMP";
    driver.texts["SOUR:FREQ:MODE? "] = "SWE";
    driver.texts["SOUR:VOLT:UNIT?"] = "VPP";
    driver.texts["SOUR:RAMP:POL?"] = "INV";
    driver.texts["OUTP:IMP?"] = "+7.50000000E+001";
    driver.texts["OUTP:LOAD?"] = "+9.90000000E+037";
    driver.numbers["OUTP:STAT?"] = 1;
    driver.numbers["OUTP:FILT:LPAS:STAT?"] = 1;
    driver.numbers["OUTP:FILT:LPAS:FREQ? "] = 250000;
    StartLive();

    EXPECT_EQ(Item(panel::kFunction).Selection(), 4);
    EXPECT_EQ(Item(panel::kFunction).Text(), "Ramp");
    // The reply token becomes a list position: SWE is entry 2, just as RAMP is entry 4 and VPP
    // entry 3.
    EXPECT_EQ(Item(panel::kFreqMode).Selection(), 2);
    EXPECT_EQ(App().Settings().frequencyMode, 2);
    EXPECT_EQ(Item(panel::kAmplitudeUnit).Selection(), 3);
    EXPECT_EQ(Toggle(panel::kPolarity).State(), 1);
    EXPECT_EQ(Toggle(panel::kOutput).State(), 1);
    // An impedance reply of 75 sets the toggle to 1; the 50 ohm reply corresponds to 0.
    EXPECT_EQ(Toggle(panel::kOutputImpedance).State(), 1);
    // The load reply 9.9E+037 stands for an infinite load, which leaves the box unchecked.
    EXPECT_FALSE(Item(panel::kApplyLoad).IsChecked());
    EXPECT_EQ(Item(panel::kFilter).Selection(), 1);
    // What the other panels mirror.
    const SharedSettings& settings = App().Settings();
    EXPECT_EQ(settings.functionCode, 4);
    EXPECT_EQ(settings.voltageUnits, 3);
    EXPECT_EQ(settings.outputState, 1);
    EXPECT_EQ(settings.outputImpedance, 1);
    EXPECT_EQ(settings.filter, 1);
    EXPECT_EQ(settings.amplitude, 1);
    EXPECT_TRUE(GroupShown(kPolarityGroup, true));
    // Ramp by itself would allow the fixed frequency, but the reported mode is 2 and that hides
    // it. The startup read must therefore combine function and mode.
    EXPECT_TRUE(GroupShown(kFixedFrequencyGroup, false));
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(MainPanelTest, AReplyOutsideAListLeavesItWithoutSelection) {
    // The reply matches no unit, so the list ends up at -1 instead of keeping an old or default
    // entry. The function is still shown as Sine, so one unknown reply doesn't spoil the other
    // controls.
    driver.texts["SOUR:VOLT:UNIT?"] = "FURLONG";
    StartLive();
    EXPECT_EQ(Item(panel::kAmplitudeUnit).Selection(), -1);
    EXPECT_EQ(Item(panel::kFunction).Selection(), 1);
}

// --- What UpdateAll reads ------------------------------------------------------------------------

TEST_F(MainPanelTest, UpdateAllReadsInOrderAndSkipsTheFrequencyForDc) {
    StartLive();
    struct Case {
        const char* name;
        const char* function;
        double filterState;
        std::vector<std::string> expected;
    };
    std::vector<std::string> dc = MainPanelUpdateHeaders();
    // Works on a copy of the full list and removes the frequency itself and both its limits. The
    // trailing space in "SOUR:FREQ? " belongs to the header; without it nothing would match and
    // the DC case would expect too many reads.
    std::erase_if(dc, [](const std::string& h) {
        return h == "SOUR:FREQ? " || h == "FREQ? MIN" || h == "FREQ? MAX";
    });
    std::vector<std::string> filterOn = MainPanelUpdateHeaders();
    // The filter frequency is asked last, and only when the filter state reads as on.
    filterOn.push_back("OUTP:FILT:LPAS:FREQ? ");
    const std::vector<Case> cases{{"Sine", "SIN", 0, MainPanelUpdateHeaders()},
                                  {"DC", "DC", 0, dc},
                                  {"Filter on", "SIN", 1, filterOn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.texts["SOUR:FUNC?"] = c.function;
        driver.numbers["OUTP:FILT:LPAS:STAT?"] = c.filterState;
        // Clearing after the replies are set and before the command leaves only this refresh in
        // the log, not the calls of the start or of the previous case.
        ClearCalls();
        Command(ids::cmd::kSync);
        EXPECT_EQ(Headers(), c.expected);
    }
}

TEST_F(MainPanelTest, RangesLowerTheFixedFrequencyToTheMaximumAndSendIt) {
    // The module reports 1 MHz while its maximum is 100 kHz, so the start has to lower the value
    // to 1e5 and send it.
    driver.numbers["SOUR:FREQ? "] = 1e6;
    driver.numbers["FREQ? MAX"] = 1e5;
    StartLive();

    EXPECT_EQ(App().Settings().fixedFrequency, 1e5);
    EXPECT_EQ(Button(panel::kFixedFreq).RealMaximum(), 1e5);
    const auto& calls = driver.calls;
    const auto maximum = std::find(calls.begin(), calls.end(), Real64Query("FREQ? MAX"));
    // Both checks must be fatal, because the next line dereferences the element after the match.
    // They also make sure that something follows the maximum query.
    ASSERT_NE(maximum, calls.end());
    ASSERT_NE(maximum + 1, calls.end());
    // The corrected value goes out directly after the maximum is known, before the amplitude
    // limits are asked.
    EXPECT_EQ(*(maximum + 1), CmdReal("SOUR:FREQ ", 1e5, 1));

    // A fixed frequency within the range is left alone.
    driver.numbers["SOUR:FREQ? "] = 5e4;
    ClearCalls();
    Command(ids::cmd::kSync);
    // 5e4 lies below the maximum of 1e5. The header list equals the plain refresh, which shows
    // that no corrected frequency was inserted.
    EXPECT_EQ(Headers(), MainPanelUpdateHeaders());
    EXPECT_EQ(App().Settings().fixedFrequency, 5e4);
}

struct OffsetRangeCase {
    double maximum;
    bool asksMinimum;
    double expectedMinimum;
};

TEST_F(MainPanelTest, SmallOffsetMaximumGivesASymmetricRangeWithoutAskingTheMinimum) {
    StartLive();
    // Differs from the negated maximum of the last row, so -0.15 there can only come from the
    // module's answer and not from mirroring 0.2.
    driver.numbers["VOLT:OFFS? MIN"] = -0.15;
    // A maximum of 0.1 is itself still on the mirrored side: 0.1 gives -0.1 and 0.05 gives -0.05
    // without a query. At 0.2 the minimum is asked and taken as reported.
    for (const OffsetRangeCase& c :
         {OffsetRangeCase{0.1, false, -0.1}, OffsetRangeCase{0.05, false, -0.05},
          OffsetRangeCase{0.2, true, -0.15}}) {
        SCOPED_TRACE(c.maximum);
        driver.numbers["VOLT:OFFS? MAX"] = c.maximum;
        ClearCalls();
        Command(ids::cmd::kSync);
        EXPECT_EQ(CountOf("VOLT:OFFS? MIN"), c.asksMinimum ? 1 : 0);
        EXPECT_EQ(Button(panel::kOffset).RealMinimum(), c.expectedMinimum);
        EXPECT_EQ(Button(panel::kOffset).RealMaximum(), c.maximum);
    }
}

// --- Lists ---------------------------------------------------------------------------------------

TEST_F(MainPanelTest, FunctionChangeSendsRangesAndTheFixedFrequencyThenRereads) {
    driver.numbers["SOUR:FREQ? "] = 3e4;
    StartLive();
    // The reply is set by hand because the panel rereads the function after sending it; with the
    // old reply the list would return to the earlier entry.
    driver.texts["SOUR:FUNC?"] = "SQU";
    // Lowered only after the start, so that the limit takes effect inside the handler: the
    // frequency of 3e4 no longer fits and becomes 2e4.
    driver.numbers["FREQ? MAX"] = 2e4; // the square wave's maximum
    ClearCalls();

    Item(panel::kFunction).OperatorSelect(2);

    // The fixed frequency appears twice. The range refresh sends it right after the maximum
    // because it had to be lowered, and the function change sends it again once all the ranges are
    // read.
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{
                  Int16Query("STAT:OPER:COND?"), CmdString("SOUR:FUNC ", "SQU", 1),
                  Real64Query("FREQ? MIN"), Real64Query("FREQ? MAX"), CmdReal("SOUR:FREQ ", 2e4, 1),
                  Real64Query("VOLT? MAX"), Real64Query("VOLT? MIN"), Real64Query("VOLT:OFFS? MAX"),
                  Real64Query("VOLT:OFFS? MIN"), CmdReal("SOUR:FREQ ", 2e4, 1),
                  StringQuery("SOUR:FUNC?", 20), Real64Query("VOLT?")}));
    EXPECT_EQ(App().Settings().fixedFrequency, 2e4);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(MainPanelTest, LeavingDcAfterARereadSendsTheFixedFrequencyKeptMeanwhile) {
    StartLive();
    // The rest of the test depends on this starting value, so a different one ends it here.
    ASSERT_EQ(App().Settings().fixedFrequency, 1000);
    driver.texts["SOUR:FUNC?"] = "DC";
    Item(panel::kFunction).OperatorSelect(0);
    Command(ids::cmd::kSync); // the instrument has no frequency in DC
    // The refresh skips the frequency queries in DC, so the stored 1000 must survive instead of
    // being overwritten with 0.
    EXPECT_EQ(App().Settings().fixedFrequency, 1000);

    ClearCalls();
    Item(ids::main::kInit).OperatorClick();
    // Initialising while in DC also uses the kept value, as its first call.
    EXPECT_EQ(driver.calls.front(), CmdReal("SOUR:FREQ1:CW ", 1000, 1));

    driver.texts["SOUR:FUNC?"] = "SIN";
    ClearCalls();
    Item(panel::kFunction).OperatorSelect(1);
    // Exactly one send is expected because 1000 is within the range and needs no correction. A
    // square wave with a lowered maximum gets two.
    EXPECT_EQ(std::count(driver.calls.begin(), driver.calls.end(), CmdReal("SOUR:FREQ ", 1000, 1)),
              1);
    EXPECT_EQ(std::count(driver.calls.begin(), driver.calls.end(), CmdReal("SOUR:FREQ ", 0, 1)), 0);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(MainPanelTest, SweptModesSetArmAndSweepCountsBeforeTheMode) {
    StartLive();
    // The handler reads the mode back after setting it. Without this rule the reply would stay the
    // same, and the settings and visibility checked below would not follow the selection.
    FollowFrequencyMode();
    const std::vector<const char*> tokens{"CW", "FIX", "SWE", "LIST", "FSK"};
    for (int mode = 4; mode >= 0; --mode) {
        SCOPED_TRACE(tokens[mode]);
        ClearCalls();
        Item(panel::kFreqMode).OperatorSelect(mode);

        std::vector<DriverCall> expected{Int16Query("STAT:OPER:COND?")};
        // SWE, LIST and FSK are positions 2 to 4 and need both counts set to infinite before the
        // mode is sent. CW and FIX go out without them.
        if (mode >= 2) {
            expected.push_back(Cmd("ARM:STAR:LAY1:COUN INF"));
            expected.push_back(Cmd("ARM:SWE:COUN INF"));
        }
        expected.push_back(CmdString("SOUR:FREQ:MODE ", tokens[mode], 1));
        expected.push_back(StringQuery("SOUR:FREQ:MODE? ", 20));
        expected.push_back(Real64Query("SOUR:FREQ? "));
        // Guards the iterator arithmetic below: with fewer calls than expected, begin() +
        // expected.size() would run past the end.
        ASSERT_GE(driver.calls.size(), expected.size());
        EXPECT_EQ(
            std::vector<DriverCall>(driver.calls.begin(), driver.calls.begin() + expected.size()),
            expected);
        // The range refresh follows.
        EXPECT_EQ(driver.calls.back(), Real64Query("VOLT:OFFS? MIN"));
        EXPECT_EQ(App().Settings().frequencyMode, mode);
        EXPECT_TRUE(GroupShown(kFixedFrequencyGroup, mode <= 1));
    }
}

TEST_F(MainPanelTest, UnitsAndFilterSendTheirTokens) {
    StartLive();
    ClearCalls();
    Item(panel::kAmplitudeUnit).OperatorSelect(5);
    EXPECT_EQ(driver.calls.front(), CmdString("SOUR:VOLT:UNIT", "W", 1));
    // After the unit is sent, the mode and the unit are read back, then all six limits and finally
    // the amplitude, since the numbers depend on the unit.
    std::vector<std::string> refresh{
        "SOUR:VOLT:UNIT", "SOUR:FREQ:MODE? ", "SOUR:VOLT:UNIT?", "FREQ? MIN",      "FREQ? MAX",
        "VOLT? MAX",      "VOLT? MIN",        "VOLT:OFFS? MAX",  "VOLT:OFFS? MIN", "VOLT?"};
    EXPECT_EQ(Headers(), refresh);

    ClearCalls();
    Item(panel::kFilter).OperatorSelect(2);
    // Needed because the loop below would pass without checking anything if the handler sent
    // nothing.
    EXPECT_FALSE(driver.calls.empty());
    EXPECT_EQ(App().Settings().filter, 2);
    for (const DriverCall& call : driver.calls) {
        EXPECT_EQ(call.entry, "kvx2260_cmdString") << call; // no refresh reads
    }
}

// --- Output impedance and load -------------------------------------------------------------------

struct ImpedanceCase {
    const char* name;
    const char* impedanceReply; // before the click
    const char* loadReply;
    std::vector<DriverCall> sent;
};

TEST_F(MainPanelTest, OutpZSendsTheImpedanceAndALoadThatMatchedTheOldOne) {
    // The cases keep only c_str() pointers, so these strings must outlive them and must not be
    // modified.
    const std::string fifty = "+5.00000000E+001";
    const std::string seventyFive = "+7.50000000E+001";
    const std::string infinite = "+9.90000000E+037";
    // The load follows the impedance only if it equalled the old one. Going from 50 to 75 with
    // load 50 sends load 75 as well, while load 75 or infinite stays as it is. In the expected
    // calls the impedance command carries 0 when a load command follows and 1 when it is the last.
    const std::vector<ImpedanceCase> cases{
        {"50 to 75, load 50",
         fifty.c_str(),
         fifty.c_str(),
         {StringQuery("OUTP:LOAD?", 20), CmdString("OUTP:IMP ", "75", 0),
          CmdString("OUTP:LOAD ", "75", 1)}},
        {"50 to 75, load 75",
         fifty.c_str(),
         seventyFive.c_str(),
         {StringQuery("OUTP:LOAD?", 20), CmdString("OUTP:IMP ", "75", 1)}},
        {"50 to 75, load infinite",
         fifty.c_str(),
         infinite.c_str(),
         {StringQuery("OUTP:LOAD?", 20), CmdString("OUTP:IMP ", "75", 1)}},
        {"75 to 50, load 75",
         seventyFive.c_str(),
         seventyFive.c_str(),
         {StringQuery("OUTP:LOAD?", 20), CmdString("OUTP:IMP ", "50", 0),
          CmdString("OUTP:LOAD ", "50", 1)}},
    };
    StartLive();
    for (const ImpedanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        driver.texts["OUTP:IMP?"] = c.impedanceReply;
        // The sync brings the toggle in line with the impedance of this case, so the flip below
        // goes to the other value whatever the previous case left.
        Command(ids::cmd::kSync);
        driver.texts["OUTP:LOAD?"] = c.loadReply;
        ClearCalls();
        // Acts without the focus test: a click delivered straight to the panel is enough.
        Toggle(panel::kOutputImpedance).SetState(1 - Toggle(panel::kOutputImpedance).State());
        Shown().DeliverNotification(Item(panel::kOutputImpedance), gui::Notification::Clicked);
        EXPECT_EQ(driver.calls, c.sent);
        EXPECT_EQ(App().Settings().outputImpedance, Toggle(panel::kOutputImpedance).State());
    }
}

TEST_F(MainPanelTest, ApplyLoadIsCheckedForEveryFiniteLoad) {
    StartLive();
    // The infinite load stands between two finite ones, so the box has to be cleared and then
    // checked again by a sync.
    for (const auto& [reply, checked] :
         {std::pair{"+5.00000000E+001", true}, std::pair{"+9.90000000E+037", false},
          std::pair{"+7.50000000E+001", true}}) {
        SCOPED_TRACE(reply);
        driver.texts["OUTP:LOAD?"] = reply;
        Command(ids::cmd::kSync);
        EXPECT_EQ(Item(panel::kApplyLoad).IsChecked(), checked);
    }
}

TEST_F(MainPanelTest, ApplyLoadSendsTheImpedanceOrInfiniteThenRereadsAmplitudeAndOffset) {
    driver.texts["OUTP:LOAD?"] = "+9.90000000E+037";
    driver.texts["OUTP:IMP?"] = "+7.50000000E+001";
    StartLive();
    ASSERT_FALSE(Item(panel::kApplyLoad).IsChecked());
    ClearCalls();

    Item(panel::kApplyLoad).OperatorClick();
    EXPECT_TRUE(Item(panel::kApplyLoad).IsChecked());
    // Checking the box asks for the impedance and sends it as the load, turning the reply
    // +7.50000000E+001 into the token 75. Amplitude and offset are reread afterwards because the
    // load was changed.
    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{
                                StringQuery("OUTP:IMP?", 20), CmdString("OUTP:LOAD ", "75", 1),
                                Real64Query("VOLT?"), Real64Query("VOLT:OFFSET?")}));

    ClearCalls();
    Item(panel::kApplyLoad).OperatorClick();
    EXPECT_FALSE(Item(panel::kApplyLoad).IsChecked());
    // Clearing the box needs no impedance, so the infinite load goes out without a query.
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{CmdString("OUTP:LOAD ", "INF", 1), Real64Query("VOLT?"),
                                       Real64Query("VOLT:OFFSET?")}));
}

// --- Pause and resume ----------------------------------------------------------------------------

TEST_F(MainPanelTest, FunctionAndModeChangesStopARunningModuleAndLeaveItStopped) {
    StartLive();
    for (const int list : {panel::kFunction, panel::kFreqMode}) {
        SCOPED_TRACE(list);
        // The module has to be set running again for each list, as the first change has already
        // aborted it.
        RunUntilAborted();
        ClearCalls();
        Item(list).OperatorSelect(2);
        // The calls are indexed below, so a shorter log must end the test here.
        ASSERT_GE(driver.calls.size(), 3u);
        EXPECT_EQ(driver.calls[0], Int16Query("STAT:OPER:COND?"));
        EXPECT_EQ(driver.calls[1], Cmd("ABOR"));
        EXPECT_EQ(CountOf("INIT:IMM"), 0);
        // The flag stays at 1 although nothing restarts the module: it records that this change
        // found it running.
        EXPECT_EQ(App().Settings().wasRunning, 1);
    }
}

// Once aborted the running module and re-sent the function with six limit queries.
TEST_F(MainPanelTest, RepickingTheShownFunctionOnARunningModuleSendsNothing) {
    // Set before the start so that the list already shows Square. Picking position 2 is then no
    // change, and not even the condition is queried.
    driver.texts["SOUR:FUNC?"] = "SQU";
    StartLive();
    RunUntilAborted();
    ClearCalls();
    Item(panel::kFunction).OperatorSelect(2);
    EXPECT_TRUE(driver.calls.empty());
    EXPECT_EQ(Item(panel::kFunction).Text(), "Square");
}

TEST_F(MainPanelTest, PolarityChangeStopsAndRestartsARunningModule) {
    driver.texts["SOUR:FUNC?"] = "RAMP";
    StartLive();
    RunUntilAborted();
    ClearCalls();

    Item(panel::kPolarity).OperatorClick();

    // The polarity is sent only between the abort and the restart. The condition is queried a
    // second time before INIT:IMM.
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"), Cmd("ABOR"),
                                       CmdString("SOUR:RAMP:POL", "INV", 1),
                                       Int16Query("STAT:OPER:COND?"), Cmd("INIT:IMM")}));
}

TEST_F(MainPanelTest, PolarityOnAStoppedModuleSendsOnlyThePolarity) {
    driver.texts["SOUR:FUNC?"] = "TRI";
    StartLive();
    ClearCalls();
    Item(panel::kPolarity).OperatorClick();
    // Triangle uses the SOUR:RAMP:POL header too. As the module is stopped, there is no abort, no
    // second condition query and no start.
    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"),
                                                     CmdString("SOUR:RAMP:POL", "INV", 1)}));
    // Without the focus a click does nothing.
    Item(panel::kFunction).OperatorFocus();
    ClearCalls();
    // The polarity handler ignores a click while another control has the focus, unlike the output
    // impedance, which acts on a directly delivered one.
    Shown().DeliverNotification(Item(panel::kPolarity), gui::Notification::Clicked);
    EXPECT_TRUE(driver.calls.empty());
}

TEST_F(MainPanelTest, PolarityAfterARestartDoesNotStartAModuleStoppedSince) {
    driver.texts["SOUR:FUNC?"] = "RAMP";
    StartLive();
    RunUntilAborted();
    // The first click aborts and restarts the module, leaving wasRunning at 1. The driver then
    // reports it as stopped, since its running condition lasts only until the abort.
    Item(panel::kPolarity).OperatorClick();
    ASSERT_EQ(App().Settings().wasRunning, 1);
    ClearCalls();

    Item(panel::kPolarity).OperatorClick();

    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"),
                                                     CmdString("SOUR:RAMP:POL", "NORM", 1)}));
    // The second click must take the state from its own query. If the 1 from the first click were
    // kept, INIT:IMM would start a module that was not running.
    EXPECT_EQ(App().Settings().wasRunning, 0);
}

TEST_F(MainPanelTest, FailingPolarityLeavesTheModuleStopped) {
    driver.texts["SOUR:FUNC?"] = "SQU";
    StartLive();
    RunUntilAborted();
    // The abort succeeds and the polarity then times out. The handler ends there, without the
    // second condition query or INIT:IMM, and reports the time-out once.
    driver.statuses["SOUR:RAMP:POL"] = VI_ERROR_TMO;
    ClearCalls();
    Item(panel::kPolarity).OperatorClick();
    EXPECT_EQ(Headers(), (std::vector<std::string>{"STAT:OPER:COND?", "ABOR", "SOUR:RAMP:POL"}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Time Out !"});
}

// --- Failures ------------------------------------------------------------------------------------

TEST_F(MainPanelTest, FailingSetFunctionReportsAndStillRefreshes) {
    StartLive();
    driver.statuses["SOUR:FUNC "] = VI_ERROR_INV_OBJECT;
    driver.texts["kvx2260_error_message"] = "Invalid session handle";
    ClearCalls();

    Item(panel::kFunction).OperatorSelect(3);

    EXPECT_EQ(backend.messages, std::vector<std::string>{"Invalid session handle"});
    // The failed command skips all the range queries and the fixed frequency, but the function and
    // the amplitude are still read back.
    EXPECT_EQ(Headers(),
              (std::vector<std::string>{"STAT:OPER:COND?", "SOUR:FUNC ", "SOUR:FUNC?", "VOLT?"}));
    // The lookup of the error text is counted separately because Headers() does not list it. One
    // lookup means the failure is reported once.
    EXPECT_EQ(CountOf("kvx2260_error_message"), 1);
    // The refresh shows what the module holds.
    EXPECT_EQ(Item(panel::kFunction).Selection(), 1);
    EXPECT_EQ(App().Settings().functionCode, 1);
}

// Exposes the operator's actions to the table below.
class SilentRangeTest : public MainPanelTest {
public:
    void SelectUnit() { Item(panel::kAmplitudeUnit).OperatorSelect(3); }
    void SelectMode() { Item(panel::kFreqMode).OperatorSelect(1); }
    void ClickOffset() { Item(panel::kOffset).OperatorClick(); }
};

TEST_F(SilentRangeTest, ErrorInTheRangeRefreshEndsTheHandlerWithoutAMessage) {
    StartLive();
    struct Case {
        const char* name;
        const char* failing;
        void (SilentRangeTest::*act)();
        std::vector<std::string> expected;
    };
    // Each expected list ends with the failing query, so a read or command sent after the error
    // makes the case fail.
    const std::vector<Case> cases{
        {"units",
         "FREQ? MIN",
         &SilentRangeTest::SelectUnit,
         {"SOUR:VOLT:UNIT", "SOUR:FREQ:MODE? ", "SOUR:VOLT:UNIT?", "FREQ? MIN"}},
        {"frequency mode",
         "VOLT? MIN",
         &SilentRangeTest::SelectMode,
         {"STAT:OPER:COND?", "SOUR:FREQ:MODE ", "SOUR:FREQ:MODE? ", "SOUR:FREQ? ", "FREQ? MIN",
          "FREQ? MAX", "VOLT? MAX", "VOLT? MIN"}},
        // The offset asks the ranges first: no entry dialog opens.
        {"offset",
         "VOLT:OFFS? MAX",
         &SilentRangeTest::ClickOffset,
         {"FREQ? MIN", "FREQ? MAX", "VOLT? MAX", "VOLT? MIN", "VOLT:OFFS? MAX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the failure of an earlier case would remain: "FREQ? MIN" from the first
        // row would end the second one before it reached "VOLT? MIN".
        driver.statuses.clear();
        driver.statuses[c.failing] = VI_ERROR_IO;
        ClearCalls();
        (this->*c.act)();
        EXPECT_EQ(Headers(), c.expected);
        EXPECT_TRUE(backend.messages.empty());
        EXPECT_TRUE(backend.modalRuns.empty());
    }
}

TEST_F(MainPanelTest, ErrorInTheRangesOfAFunctionChangeIsReported) {
    StartLive();
    // The same kind of failure that ends the unit, mode and offset handlers silently is shown to
    // the operator when it happens during a function change.
    driver.statuses["FREQ? MAX"] = VI_ERROR_TMO;
    ClearCalls();
    Item(panel::kFunction).OperatorSelect(2);
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Time Out !"});
    // The refresh steps after the time-out fail at once instead of waiting for their own.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"STAT:OPER:COND?", "SOUR:FUNC ", "FREQ? MIN",
                                                   "FREQ? MAX"}));
}

// --- Value buttons -------------------------------------------------------------------------------

TEST_F(MainPanelTest, ValueButtonsSendTheConfirmedEntryLimitedToTheRange) {
    StartLive();
    const std::vector<std::string> ranges{"FREQ? MIN", "FREQ? MAX",      "VOLT? MAX",
                                          "VOLT? MIN", "VOLT:OFFS? MAX", "VOLT:OFFS? MIN"};
    // Takes the first list by value and returns the extended copy, so the shared range list stays
    // unchanged and calls can be nested.
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    // The answer must be queued before the click, because the dialog runs inside the click. The
    // suffix k multiplies by 1000, so 2.5k is sent as 2500.
    AnswerNumberDialog("2.5k");
    ClearCalls();
    Item(panel::kFixedFreq).OperatorClick();
    EXPECT_EQ(driver.calls.front(), CmdReal("SOUR:FREQ ", 2500, 1));
    EXPECT_EQ(Headers(),
              (std::vector<std::string>{"SOUR:FREQ ", "SOUR:FREQ:MODE? ", "SOUR:FREQ? "}));
    EXPECT_EQ(App().Settings().fixedFrequency, 1000); // what the module reported back

    AnswerNumberDialog("10"); // above the module's 5.12 V
    ClearCalls();
    Item(panel::kAmplitude).OperatorClick();
    // Two limit queries come first, so the command is at index 2. The entry of 10 is cut to 5.12
    // before it is sent.
    EXPECT_EQ(driver.calls[2], CmdReal("VOLT", 5.12, 1));
    EXPECT_EQ(Headers(), join(join({"VOLT? MIN", "VOLT? MAX", "VOLT"}, ranges), {"VOLT?"}));

    AnswerNumberDialog("-1.5");
    ClearCalls();
    Item(panel::kOffset).OperatorClick();
    // The offset reads all six limits before opening its dialog, which puts the command right
    // after them. The ranges are read again once it is sent.
    EXPECT_EQ(driver.calls[ranges.size()], CmdReal("VOLT:OFFSET", -1.5, 1));
    EXPECT_EQ(Headers(), join(join(ranges, {"VOLT:OFFSET"}), join(ranges, {"VOLT:OFFSET?"})));

    CancelNumberDialog();
    ClearCalls();
    Item(panel::kFixedFreq).OperatorClick();
    // Cancelling sends no frequency, yet the mode and the frequency are still read back.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"SOUR:FREQ:MODE? ", "SOUR:FREQ? "}));
    // Nothing left in the queue means that every click above did open its dialog.
    EXPECT_EQ(backend.PendingModalScripts(), 0u);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(MainPanelTest, TextThatIsNoNumberSendsNothing) {
    StartLive();
    // Covers plain letters, an unknown suffix, a decimal comma, two decimal points and an empty
    // entry. All must be refused as a whole, so 12x must not be taken as 12.
    for (const char* typed : {"abc", "12x", "2,5k", "1..2", ""}) {
        SCOPED_TRACE(typed);
        // Messages add up across the rows, so the count of one below holds only if the list is
        // emptied first.
        backend.messages.clear();
        AnswerNumberDialog(typed); // refused: the script's Cancel ends the dialog
        ClearCalls();
        Item(panel::kFixedFreq).OperatorClick();
        EXPECT_EQ(Headers(), (std::vector<std::string>{"SOUR:FREQ:MODE? ", "SOUR:FREQ? "}));
        EXPECT_EQ(backend.messages.size(), 1u);
    }
}

} // namespace
} // namespace apptest
