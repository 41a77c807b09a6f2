// The companion-module panel on the headless backend: what it reads and shows, the Out2 Imp
// list's order, the attenuation and offset limits, and each handler's pause and restart.
#include "controls/ToggleButton.h"
#include "controls/ValueButton.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

#include <functional>
#include <utility>

namespace apptest {
namespace {

// A failure that leaves the link up, so the steps after it still go out (a time-out would
// silence the rest of the action). The fake driver answers its text without a bus call.
constexpr ViStatus kFailure = VI_ERROR_IO;
// Must equal the text that the constructor registers for kvx2260_error_message. A reported failure
// adds one copy of it to backend.messages, so two failing steps are expected as two equal strings.
const std::string kFailureText = "Could not perform operation because of I/O error.";

namespace ids = resources::ids;
namespace panel = resources::ids::outpamp;

// The five impedances come first, then the three attenuations, the offset, the state of output 2
// and the main output. The same strings are keys into the fake's numbers and statuses, so the
// space after "OUTP2:ATT?" has to be kept, while the queries for the two inputs have none.
const std::vector<std::string> kUpdateHeaders{
    "INP1:IMP?",       "INP2:IMP?",   "OUTP2:IMP?",
    "OUTP3:IMP?",      "OUTP4:IMP?",  "INP1:ATT?",
    "INP2:ATT?",       "OUTP2:ATT? ", "SOUR2:VOLT:LEV:IMM:OFFS?",
    "OUTP2:STAT:ACT?", "OUTP:STAT?"};

class OutpAmpPanelTest : public AppTest {
protected:
    // A module as *RST leaves the K2261, with output 2 at -2.5 V and attenuated.
    OutpAmpPanelTest() {
        driver.texts["kvx2260_error_message"] = kFailureText;
        // Ports that follow each other get different values, so a reply that lands on the
        // neighbouring control shows up in the text checks.
        driver.numbers["INP1:IMP?"] = 75;
        driver.numbers["INP2:IMP?"] = 1e6;
        driver.numbers["OUTP2:IMP?"] = 0;
        driver.numbers["OUTP3:IMP?"] = 75;
        driver.numbers["OUTP4:IMP?"] = 50;
        driver.numbers["INP1:ATT?"] = 12;
        driver.numbers["INP2:ATT?"] = 0;
        driver.numbers["OUTP2:ATT? "] = 20;
        driver.numbers["SOUR2:VOLT:LEV:IMM:OFFS?"] = -2.5;
        // OUTP:STAT? gets no number here, and the opening test expects the main output toggle to
        // show 0 for it.
        driver.numbers["OUTP2:STAT:ACT?"] = 1;
    }
    // Clears the calls of the opening, which would otherwise put eleven queries ahead of what a
    // test's own action sends.
    void OpenLive() {
        StartLive();
        Command(ids::cmd::kOutpAmpPanel);
        ClearCalls();
    }
    CValueButton& Button(int id) const { return Attached<CValueButton>(id); }
    CToggleButton& Toggle(int id) const { return Attached<CToggleButton>(id); }
    // Collects the texts in the order the list holds them, so comparing the result checks the
    // order of the entries as well as their wording.
    std::vector<std::string> Entries(int listId) const {
        std::vector<std::string> texts;
        for (int i = 0; i < Item(listId).Count(); ++i) {
            std::string text;
            Item(listId).ItemText(i, text);
            texts.push_back(text);
        }
        return texts;
    }
};

// --- What is read and shown ----------------------------------------------------------------------

TEST_F(OutpAmpPanelTest, OpeningAndSyncReadEveryPortInOrder) {
    // OpenLive() is not used, because it would discard the opening's own queries before they could
    // be compared.
    StartLive();
    ClearCalls();
    Command(ids::cmd::kOutpAmpPanel);
    EXPECT_EQ(Headers(), kUpdateHeaders);
    ClearCalls();
    Command(ids::cmd::kSync);
    EXPECT_EQ(Headers(), kUpdateHeaders);

    EXPECT_EQ(Item(panel::kInput1Impedance).Text(), "75 Ohms");
    EXPECT_EQ(Item(panel::kInput2Impedance).Text(), "1 MegOhm");
    EXPECT_EQ(Item(panel::kOutput2Impedance).Text(), "0 Ohm");
    EXPECT_EQ(Item(panel::kOutput3Impedance).Text(), "75 Ohms");
    EXPECT_EQ(Item(panel::kOutput4Impedance).Text(), "50 Ohms");
    EXPECT_EQ(Button(panel::kInput1Attenuation).Text(), "12");
    EXPECT_EQ(Button(panel::kInput2Attenuation).Text(), "0");
    // 20 dB puts the toggle in state 1, with the amount written into its label. A click from this
    // state sends 0, as the attenuation test below shows.
    EXPECT_EQ(Toggle(panel::kOutput2Attenuation).State(), 1);
    EXPECT_EQ(Toggle(panel::kOutput2Attenuation).Label1(), "20 dB.");
    EXPECT_EQ(Button(panel::kOutput2Offset).Text(), "-2.5 ");
    EXPECT_EQ(Toggle(panel::kOutput2State).State(), 1);
    EXPECT_EQ(Toggle(panel::kOutput).State(), 0);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(OutpAmpPanelTest, ListsHoldTheirEntriesInCodeOrderTheOut2ImpListSorted) {
    OpenLive();
    const std::vector<std::string> inputs{"50 Ohms", "75 Ohms", "1 MegOhm"};
    const std::vector<std::string> outputs{"50 Ohms", "75 Ohms"};
    EXPECT_EQ(Entries(panel::kInput1Impedance), inputs);
    EXPECT_EQ(Entries(panel::kInput2Impedance), inputs);
    // The extra 0 Ohm entry comes first, so positions in this list are one higher than in those of
    // outputs 3 and 4: 50 Ohms is position 1 here and position 0 there.
    EXPECT_EQ(Entries(panel::kOutput2Impedance),
              (std::vector<std::string>{"0 Ohm", "50 Ohms", "75 Ohms"}));
    EXPECT_EQ(Entries(panel::kOutput3Impedance), outputs);
    EXPECT_EQ(Entries(panel::kOutput4Impedance), outputs);
}

// One pick from the Out2 Imp list. The module's answer differs from the token sent in each case,
// so the two can't be confused: position 1 sends "50", the module reports 75, and position 2 has
// to be shown.
struct Out2Case {
    int position;
    const char* token;
    double reported; // what the module answers afterwards
    int shown;
};

TEST_F(OutpAmpPanelTest, Out2ImpSendsThePositionPickedAndShowsWhatTheModuleReports) {
    OpenLive();
    for (const Out2Case& c :
         {Out2Case{1, "50", 75, 2}, Out2Case{0, "0", 50, 1}, Out2Case{2, "75", 0, 0}}) {
        SCOPED_TRACE(c.token);
        ClearCalls();
        // Set before the pick, because the handler rereads the impedance within the same action
        // and would otherwise get the previous round's answer.
        driver.numbers["OUTP2:IMP?"] = c.reported;
        Item(panel::kOutput2Impedance).OperatorSelect(c.position);
        EXPECT_EQ(driver.calls, (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"),
                                                         CmdString("OUTP2:IMP", c.token, 1),
                                                         Real64Query("OUTP2:IMP?")}));
        EXPECT_EQ(Item(panel::kOutput2Impedance).Selection(), c.shown);
    }
}

// A failed query shows what the instrument answered last, not what was sent to it since.
TEST_F(OutpAmpPanelTest, AFailingReadIsReportedAndShowsTheValueLastRead) {
    OpenLive();
    // The fake accepts the 9 but keeps answering 12, so the button's last value read differs from
    // the last value sent.
    AnswerNumberDialog("9");
    Item(panel::kInput1Attenuation).OperatorClick();
    Item(panel::kOutput3Impedance).OperatorSelect(0);
    ASSERT_TRUE(backend.messages.empty());
    // The failures start only now, so the two changes above go through without a message and the
    // sync is what reports.
    driver.statuses = {{"INP1:ATT?", kFailure}, {"OUTP3:IMP?", kFailure}};
    ClearCalls();
    Command(ids::cmd::kSync);
    EXPECT_EQ(Headers(), kUpdateHeaders);
    // One message for each of the two failing queries. Neither stops the sync, which still sends
    // its full list.
    EXPECT_EQ(backend.messages, (std::vector<std::string>{kFailureText, kFailureText}));
    EXPECT_EQ(Button(panel::kInput1Attenuation).Text(), "12"); // read back after the 9
    EXPECT_EQ(Item(panel::kOutput3Impedance).Text(), "50 Ohms");
    EXPECT_EQ(Button(panel::kInput2Attenuation).Text(), "0");
}

// --- Pause and restart ---------------------------------------------------------------------------

struct ListCase {
    const char* name;
    // The list to change and the position to pick in it. Each case picks an entry other than the
    // one the fixture's replies show, so the selection really changes.
    int list;
    int position;
    DriverCall set;
    // The query that must follow the set, inside the pause. It goes out for an idle module too.
    const char* reread;
};

TEST_F(OutpAmpPanelTest, ImpedanceChangesPauseARunningModuleAndRestartItAfterTheReread) {
    OpenLive();
    const std::vector<ListCase> cases{
        {"Inp1", panel::kInput1Impedance, 2, CmdString("INP1:IMP", "1E6", 1), "INP1:IMP?"},
        {"Inp2", panel::kInput2Impedance, 0, CmdString("INP2:IMP", "50", 1), "INP2:IMP?"},
        {"Out2", panel::kOutput2Impedance, 2, CmdString("OUTP2:IMP", "75", 1), "OUTP2:IMP?"},
        {"Out3", panel::kOutput3Impedance, 0, CmdString("OUTP3:IMP", "50", 1), "OUTP3:IMP?"},
        {"Out4", panel::kOutput4Impedance, 1, CmdString("OUTP4:IMP", "75", 1), "OUTP4:IMP?"}};
    for (const ListCase& c : cases) {
        // Both rounds use the same pick. The running one must add ABOR after the first condition
        // query, and a second condition query with INIT:IMM at the end; the set and its reread
        // stay the same.
        for (const bool running : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (running ? " running" : " idle"));
            Command(ids::cmd::kSync); // shows the module's entry again
            if (running) {
                RunUntilAborted();
            }
            ClearCalls();
            Item(c.list).OperatorSelect(c.position);
            std::vector<DriverCall> expected{Int16Query("STAT:OPER:COND?")};
            if (running) {
                expected.push_back(Cmd("ABOR"));
            }
            expected.push_back(c.set);
            expected.push_back(Real64Query(c.reread));
            if (running) {
                expected.push_back(Int16Query("STAT:OPER:COND?"));
                expected.push_back(Cmd("INIT:IMM"));
            }
            EXPECT_EQ(driver.calls, expected);
            // Removes the fake's call hook, so that nothing set up for a running round carries
            // over into the idle round or the next list.
            driver.onCall = nullptr;
        }
    }
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(OutpAmpPanelTest, FailingImpedanceIsReportedAndStillRereadsAndRestarts) {
    OpenLive();
    RunUntilAborted();
    driver.statuses["INP2:IMP"] = kFailure;
    Item(panel::kInput2Impedance).OperatorSelect(1);
    // The same six steps as for a change that succeeds. The failed set must skip neither the
    // reread nor the restart, or the module would stay stopped after the operator's pick.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"STAT:OPER:COND?", "ABOR", "INP2:IMP",
                                                   "INP2:IMP?", "STAT:OPER:COND?", "INIT:IMM"}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
}

TEST_F(OutpAmpPanelTest, AFailingPauseEndsTheChangeWithoutAMessage) {
    OpenLive();
    driver.statuses["STAT:OPER:COND?"] = kFailure;
    Item(panel::kInput1Impedance).OperatorSelect(0);
    Item(panel::kInput1Attenuation).OperatorClick();
    // Each of the two actions stops at its own failed condition query: no abort, no set, no
    // reread. For the attenuation this also means that no dialog opens.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"STAT:OPER:COND?", "STAT:OPER:COND?"}));
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(backend.modalRuns.empty());
}

// One dialog entry, with the value that must be sent once limited and the query that must follow
// it. Attenuations go out as integers, the offset as a real number.
struct EntryCase {
    const char* name;
    int button;
    const char* typed;
    DriverCall sent;
    const char* reread;
};

TEST_F(OutpAmpPanelTest, EntriesAreLimitedSentRereadAndRestartARunningModule) {
    OpenLive();
    // Values outside the limits are cut, not refused: 40 becomes 31, -3 becomes 0 and 12 becomes
    // 10. The offset's limits are not symmetrical, since -12 becomes -9.999696 and not -10.
    const std::vector<EntryCase> cases{
        {"Inp1 above 31", panel::kInput1Attenuation, "40", CmdInt("INP1:ATT ", 31, 1), "INP1:ATT?"},
        {"Inp2 below 0", panel::kInput2Attenuation, "-3", CmdInt("INP2:ATT ", 0, 1), "INP2:ATT?"},
        {"Inp2 within", panel::kInput2Attenuation, "7", CmdInt("INP2:ATT ", 7, 1), "INP2:ATT?"},
        {"offset above 10", panel::kOutput2Offset, "12", CmdReal("SOUR2:VOLT:LEV:IMM:OFFS", 10, 1),
         "SOUR2:VOLT:LEV:IMM:OFFS?"},
        {"offset below", panel::kOutput2Offset, "-12",
         CmdReal("SOUR2:VOLT:LEV:IMM:OFFS", -9.999696, 1), "SOUR2:VOLT:LEV:IMM:OFFS?"}};
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, because the ABOR of the previous entry ended the run that was set
        // up for it.
        RunUntilAborted();
        AnswerNumberDialog(c.typed);
        ClearCalls();
        Item(c.button).OperatorClick();
        // An unused script would mean that no dialog was opened, and its answer would then reach
        // the next case's dialog.
        ASSERT_EQ(backend.PendingModalScripts(), 0u);
        const std::vector<DriverCall> expected{Int16Query("STAT:OPER:COND?"), Cmd("ABOR"), c.sent};
        // The checks below take slices of the calls and index the headers, so a shorter list has
        // to end the test here. Six calls are the pause with two, the set, the reread and the
        // restart with two.
        ASSERT_GE(driver.calls.size(), 6u);
        EXPECT_EQ(std::vector<DriverCall>(driver.calls.begin(), driver.calls.begin() + 3),
                  expected);
        // Compared by header alone, so that one table can serve the attenuations and the offset
        // whatever the type of their queries.
        EXPECT_EQ(Headers()[3], c.reread);
        EXPECT_EQ(std::vector<DriverCall>(driver.calls.begin() + 4, driver.calls.end()),
                  (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"), Cmd("INIT:IMM")}));
    }
    // The limits are also held by the button itself, not just applied to what is sent.
    EXPECT_EQ(Button(panel::kInput1Attenuation).IntMaximum(), 31);
    EXPECT_EQ(Button(panel::kInput1Attenuation).IntMinimum(), 0);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(OutpAmpPanelTest, CancelledEntrySendsNothingButRereadsAndRestarts) {
    OpenLive();
    RunUntilAborted();
    CancelNumberDialog();
    Item(panel::kOutput2Offset).OperatorClick();
    // The dialog opens after the pause, so by the time it is cancelled the module has already been
    // aborted. The restart must therefore follow a cancel too; just the set is missing from the
    // usual six steps.
    EXPECT_EQ(Headers(),
              (std::vector<std::string>{"STAT:OPER:COND?", "ABOR", "SOUR2:VOLT:LEV:IMM:OFFS?",
                                        "STAT:OPER:COND?", "INIT:IMM"}));
    EXPECT_EQ(Button(panel::kOutput2Offset).Text(), "-2.5 ");
}

TEST_F(OutpAmpPanelTest, FailingSetsStillRereadAndRestart) {
    OpenLive();
    RunUntilAborted();
    driver.statuses["SOUR2:VOLT:LEV:IMM:OFFS"] = kFailure;
    AnswerNumberDialog("1");
    Item(panel::kOutput2Offset).OperatorClick();
    // The offset never raises: its status is only kept, so nothing is reported.
    EXPECT_EQ(CountOf("INIT:IMM"), 1);
    EXPECT_TRUE(backend.messages.empty());
    AnswerNumberDialog("3");
    // The new map drops the offset's failure and leaves the input attenuation's set as the one
    // that fails. In contrast to the offset, this failure has to be reported.
    driver.statuses = {{"INP1:ATT ", kFailure}};
    // The offset entry above has aborted the module, so it has to be set running again for the
    // second half.
    RunUntilAborted();
    ClearCalls();
    Item(panel::kInput1Attenuation).OperatorClick();
    EXPECT_EQ(Headers(), (std::vector<std::string>{"STAT:OPER:COND?", "ABOR", "INP1:ATT ",
                                                   "INP1:ATT?", "STAT:OPER:COND?", "INIT:IMM"}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
}

// --- Toggles -------------------------------------------------------------------------------------

TEST_F(OutpAmpPanelTest, Output2AttenuationRereadsTheAttenuationAndTheImpedance) {
    OpenLive();
    RunUntilAborted(); // no pause
    Item(panel::kOutput2Attenuation).OperatorClick();
    // The toggle starts at 20 dB, so the click sends 0. The impedance of output 2 is read again
    // along with the attenuation, and there is no condition query or ABOR although the module is
    // running.
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{CmdInt("OUTP2:ATT ", 0, 1), Int16Query("OUTP2:ATT? "),
                                       Real64Query("OUTP2:IMP?")}));
    // The module still reports 20 dB.
    EXPECT_EQ(Toggle(panel::kOutput2Attenuation).State(), 1);
}

TEST_F(OutpAmpPanelTest, Output2StateSendsTheStateAndRereadsNothing) {
    OpenLive();
    Item(panel::kOutput2State).OperatorClick();
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{CmdInt("OUTP2:STAT ", 0, 1)});
    // The fake would still answer 1 for this state. Since nothing is read back, the toggle keeps
    // the state that was sent.
    EXPECT_EQ(Toggle(panel::kOutput2State).State(), 0);
}

TEST_F(OutpAmpPanelTest, FailingToggleSetsAreReportedAndTheAttenuationStillRereads) {
    OpenLive();
    driver.statuses = {{"OUTP2:ATT ", kFailure}, {"OUTP2:STAT ", kFailure}};
    Item(panel::kOutput2Attenuation).OperatorClick();
    Item(panel::kOutput2State).OperatorClick();
    // The attenuation's two rereads follow its failed set, while the failed state set is followed
    // by nothing. Both failures are reported, which gives the two messages below.
    EXPECT_EQ(Headers(),
              (std::vector<std::string>{"OUTP2:ATT ", "OUTP2:ATT? ", "OUTP2:IMP?", "OUTP2:STAT "}));
    EXPECT_EQ(backend.messages, (std::vector<std::string>{kFailureText, kFailureText}));
    EXPECT_EQ(Toggle(panel::kOutput2Attenuation).State(), 1); // what the module still holds
}

TEST_F(OutpAmpPanelTest, TogglesWithoutTheFocusSendNothing) {
    OpenLive();
    // The focus rests on a list, and the notifications are then delivered directly, so neither
    // toggle has the focus when its handler runs.
    Item(panel::kInput1Impedance).OperatorFocus();
    for (const int id : {panel::kOutput2Attenuation, panel::kOutput2State}) {
        Shown().DeliverNotification(Item(id), gui::Notification::Clicked);
    }
    EXPECT_TRUE(driver.calls.empty());
}

TEST_F(OutpAmpPanelTest, OutputToggleRestartsAModulePausedBeforeEvenWithoutTheFocus) {
    OpenLive();
    RunUntilAborted();
    // A cancelled entry is the shortest way to a pause and a restart: it leaves the module's
    // attenuation alone but makes the panel remember that the module was running.
    CancelNumberDialog();
    Item(panel::kInput1Attenuation).OperatorClick(); // paused and restarted: was running
    driver.numbers["STAT:OPER:COND?"] = 0;           // stopped since
    ClearCalls();
    Item(panel::kInput1Impedance).OperatorFocus();
    Shown().DeliverNotification(Item(panel::kOutput), gui::Notification::Clicked);
    // Without the focus no OUTP:STAT is sent, but the resume step still runs: it finds the module
    // stopped and starts it, because a run is remembered.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"STAT:OPER:COND?", "INIT:IMM"}));

    ClearCalls();
    Item(panel::kOutput).OperatorClick();
    // With the focus the output state goes out first, then the resume. The second INIT:IMM shows
    // that the remembered run is not used up by the first one.
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{CmdInt("OUTP:STAT ", 1, 1), Int16Query("STAT:OPER:COND?"),
                                       Cmd("INIT:IMM")}));
}

// Abort, Self Test and Reset each stop the generator at the operator's word; a later resume
// must not start it again.
TEST_F(OutpAmpPanelTest, OperatorsStopsForgetTheRunSoTheOutputToggleStartsNothing) {
    // The three ways of stopping share one body, because each has to clear wasRunning by itself. A
    // new command that stops the generator for the operator would need a row here.
    const std::vector<std::pair<const char*, std::function<void()>>> stops{
        {"Abort", [this] { Item(panel::kAbort).OperatorClick(); }},
        {"Self Test", [this] { Command(ids::cmd::kSelfTest); }},
        {"Reset", [this] { Command(ids::cmd::kReset); }}};
    OpenLive();
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        RunUntilAborted();
        CancelNumberDialog();
        Item(panel::kInput1Attenuation).OperatorClick(); // paused and restarted: was running
        // The round proves something only if a run is remembered at this point. Otherwise the
        // missing restart at the end would be no merit of the stop.
        ASSERT_EQ(App().Settings().wasRunning, 1);
        driver.numbers["STAT:OPER:COND?"] = 256;
        stop();
        // The module reads as stopped from here on, the same situation in which the test above
        // expects INIT:IMM. What differs is that the run has been forgotten.
        driver.numbers["STAT:OPER:COND?"] = 0;
        // Brings this panel up again before its Output toggle is clicked. The calls and messages
        // of the stop and of this opening are then cleared, so the next check sees the toggle's
        // action alone.
        Command(ids::cmd::kOutpAmpPanel);
        backend.messages.clear();
        ClearCalls();
        Item(panel::kOutput).OperatorClick();
        // Not even the condition query goes out: with no run remembered, the resume ends before it
        // asks the module anything.
        EXPECT_EQ(driver.calls, std::vector<DriverCall>{CmdInt("OUTP:STAT ", 1, 1)});
        EXPECT_EQ(App().Settings().wasRunning, 0);
        Item(panel::kOutput).OperatorClick(); // back to off for the next round
    }
}

TEST_F(OutpAmpPanelTest, EmulatedModuleShowsTheK2261AfterReset) {
    StartEmulated();
    Command(ids::cmd::kOutpAmpPanel);
    // The fixture's canned numbers would give 1 MegOhm for input 2 and 0 Ohm for output 2. The
    // different texts expected below mean that the emulated module answers for itself.
    EXPECT_EQ(Item(panel::kInput1Impedance).Text(), "75 Ohms");
    EXPECT_EQ(Item(panel::kInput2Impedance).Text(), "75 Ohms");
    EXPECT_EQ(Item(panel::kOutput2Impedance).Text(), "50 Ohms");
    EXPECT_EQ(Item(panel::kOutput3Impedance).Text(), "50 Ohms");
    EXPECT_EQ(Item(panel::kOutput4Impedance).Text(), "50 Ohms");
    EXPECT_EQ(Toggle(panel::kOutput2State).State(), 1);
    AnswerNumberDialog("17");
    Item(panel::kInput2Attenuation).OperatorClick();
    // The sync reads the attenuation again, so the 17 below is the value the emulated module
    // stored and not just the text left by the entry.
    Command(ids::cmd::kSync);
    EXPECT_EQ(Button(panel::kInput2Attenuation).Text(), "17");
}

} // namespace
} // namespace apptest
