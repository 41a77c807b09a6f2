// The Frequency panel on the headless backend: what it shows in each frequency mode, edit mode
// and function, what it reads and in which order, what each handler sends with and without a
// running module, and how failing reads and sets end.
#include "controls/ToggleButton.h"
#include "controls/ValueButton.h"
#include "instrument/Instrument.h"
#include "panels/FreqPanelDlg.h"
#include "panels/MaxOutputFrequency.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

#include <cmath>

namespace apptest {
namespace {

// A failure that leaves the link up, so the steps after it still go out (a time-out would
// silence the rest of the action).
constexpr ViStatus kFailure = VI_ERROR_IO;
// Tests script this as the driver's reply to kvx2260_error_message and then look for the same
// words in backend.messages, which shows that the panel reports the driver's own text for such a
// failure.
const std::string kFailureText = "Could not perform operation because of I/O error.";

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;
namespace panel = resources::ids::freq;

using HeaderList = std::vector<std::string>;

// Flattens the groups in the order given and keeps duplicates, so naming kLimits twice in an
// expectation means the four limit queries must go out twice. The comparison with Headers() is
// exact in both order and count.
HeaderList Join(std::initializer_list<HeaderList> parts) {
    HeaderList joined;
    for (const HeaderList& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// The reads of the refresh, piece by piece, as the live instrument sends them.
const HeaderList kStartStopCenterSpan{"SOUR:FREQ:STAR?", "SOUR:FREQ:STOP?", "SOUR:FREQ:CENT?",
                                      "SOUR:FREQ:SPAN?"};
// The same four queries with the two pairs swapped. Opening in Sweep mode uses both orders, start
// and stop first at the beginning and center and span first near the end, so the two lists cannot
// stand in for each other.
const HeaderList kCenterSpanStartStop{"SOUR:FREQ:CENT?", "SOUR:FREQ:SPAN?", "SOUR:FREQ:STAR?",
                                      "SOUR:FREQ:STOP?"};
// The limits come before the current values, so when the last four replies arrive the refresh has
// what it needs to compare them. With a start of 1000 and a minimum of 1200, for example, a
// correction to 1200 follows this block.
const HeaderList kClamp{"SOUR:FREQ:STOP? MAX", "SOUR:FREQ:STOP? MIN", "SOUR:FREQ:STAR? MAX",
                        "SOUR:FREQ:STAR? MIN", "SOUR:FREQ:CENT? MAX", "SOUR:FREQ:CENT? MIN",
                        "SOUR:FREQ:SPAN? MAX", "SOUR:FREQ:SPAN? MIN", "SOUR:FREQ:STOP?",
                        "SOUR:FREQ:STAR?",     "SOUR:FREQ:CENT?",     "SOUR:FREQ:SPAN?"};
// Entry handlers send these four right after the condition query and ABOR. On a running module the
// first set is therefore call 6, counted from zero, which is the index some tests use.
const HeaderList kLimits{"FREQ? MIN", "FREQ? MAX", "SOUR:SWE:TIME? MIN", "SOUR:SWE:TIME? MAX"};
const HeaderList kExternal{"SOUR:ROSC:FREQ:EXT?"};

// Controls that share a place on the template.
const std::vector<std::pair<int, int>> kSharedPlaces{
    {panel::kStartFreq, panel::kFskFreq1},     {panel::kStartFreqLabel, panel::kFskFreq1Label},
    {panel::kStopFreq, panel::kFskFreq2},      {panel::kStopFreqLabel, panel::kFskFreq2Label},
    {panel::kSweepTime, panel::kFskKeySource}, {panel::kSweepTimeLabel, panel::kFskKeySourceLabel}};

// Fixture that scripts one driver for the application under test. Answers are looked up when a
// query arrives, so a test may change driver.numbers, driver.texts or driver.statuses before
// opening the panel, to shape the opening, or afterwards, to shape only the next action.
class FreqPanelTest : public AppTest {
protected:
    // The default answers describe a module that needs no correction: the frequencies lie between
    // 0 and 1.07e7. A test that wants a correction moves a single limit past one of them. The
    // blank at the end of some keys is part of the header and appears in the expected lists as
    // well.
    FreqPanelTest() {
        for (const char* value : {"STOP", "STAR", "CENT", "SPAN"}) {
            driver.numbers[std::string("SOUR:FREQ:") + value + "? MAX"] = 1.07e7;
            driver.numbers[std::string("SOUR:FREQ:") + value + "? MIN"] = 0;
        }
        // The four values agree with each other: the center 1500 is midway between 1000 and 2000,
        // and the span 1000 is their difference. The scripted driver does not link them, so
        // changing one leaves the other three as they are.
        driver.numbers["SOUR:FREQ:STAR?"] = 1000;
        driver.numbers["SOUR:FREQ:STOP?"] = 2000;
        driver.numbers["SOUR:FREQ:CENT?"] = 1500;
        driver.numbers["SOUR:FREQ:SPAN?"] = 1000;
        driver.numbers["SOUR:SWE:TIME? MIN"] = 1e-3;
        driver.numbers["SOUR:SWE:TIME? MAX"] = 1e6;
        driver.numbers["SOUR:SWE:TIME?"] = 0.25;
        driver.numbers["SOUR:ROSC:FREQ:EXT?"] = 1e6;
        driver.numbers["SOUR:FREQ:RANG? "] = 1;
        // The reply for internal source 1 is INT, while the token sent to select it is INT1. The
        // box shows position 0 for INT and nothing for a reply of INT1.
        driver.texts["SOUR:ROSC:SOUR?"] = "INT";
        driver.texts["SOUR:SWE:SPAC?"] = "LIN";
        driver.texts["FREQ:FSK:SOUR? "] = "TTLT3";
        driver.texts["SOUR:FREQ:FSK? "] = "1000,2000";
    }

    // Live mode with the module in the frequency mode and function; the Frequency panel shown.
    void OpenLive(const char* mode, const char* function = "SIN") {
        // Mode and function must be scripted before StartLive. Opening the panel sends neither
        // query, so it works with what the application learned at start-up.
        driver.texts["SOUR:FREQ:MODE? "] = mode;
        driver.texts["SOUR:FUNC?"] = function;
        StartLive();
        // Drops the start-up traffic, so Headers() begins with the first query of the panel's own
        // opening.
        ClearCalls();
        Command(cmd::kFreqPanel);
    }
    // Takes numbers where OpenLive takes tokens: mode 2 is Sweep and 4 is FSK, function 1 is the
    // sine and 2 the square. The values are set on the instrument itself, and the sync must come
    // before the panel is opened, or the panel would open with the application's earlier mode and
    // function.
    void OpenEmulated(int16_t mode, int16_t function = 1) {
        StartEmulated();
        App().Instrument().SetFrequencyMode(mode, 1);
        App().Instrument().SetFunction(function, 1);
        Command(cmd::kSync); // the Main panel reads them into the application
        Command(cmd::kFreqPanel);
    }

    // Lets one test open the application several times. The window goes before the application
    // that serves it, and the frame pointer is cleared because its window no longer exists. The
    // driver and the backend are left alone, so scripted answers and collected messages carry over
    // into the next opening.
    void StopApp() {
        frame->DestroyWindow();
        app->ReleaseAll();
        app.reset();
        frame = nullptr;
    }

    CFreqPanelDlg& Panel() const {
        auto* freq = dynamic_cast<CFreqPanelDlg*>(&Shown());
        if (freq == nullptr) {
            throw std::logic_error("the Frequency panel is not shown");
        }
        return *freq;
    }
    CValueButton& Button(int id) const { return Attached<CValueButton>(id); }
    CToggleButton& Toggle(int id) const { return Attached<CToggleButton>(id); }
    bool Shows(int id) const { return Item(id).IsVisible(); }

    // The module runs until the panel aborts it, and again once it initiates.
    void RunUntilAborted() {
        // Any handler that asks the condition now finds a running module and sends ABOR first.
        // Without this call the tests see a single condition query and neither ABOR nor INIT:IMM.
        driver.numbers["STAT:OPER:COND?"] = 256;
        // ABOR clears the condition and INIT:IMM restores it, so each condition query finds the
        // state left by the calls before it. After a resumed action the module counts as running
        // again, and a second action in the same test gets its own pause.
        driver.onCall = [this](const DriverCall& call) {
            if (call.header == "ABOR") {
                driver.numbers["STAT:OPER:COND?"] = 0;
            }
            if (call.header == "INIT:IMM") {
                driver.numbers["STAT:OPER:COND?"] = 256;
            }
        };
    }
    // A click that reaches the panel whatever holds the focus.
    void DeliverClick(int id) { Shown().DeliverNotification(Item(id), gui::Notification::Clicked); }
    // The calls since the last ClearCalls that set something (neither queries nor ABOR/INIT).
    std::vector<DriverCall> Sets() const {
        std::vector<DriverCall> sets;
        for (const DriverCall& call : driver.calls) {
            // Filters by entry point, not by header. The plain command entry is compared by its
            // whole name, so the variants that carry a value still count as sets. The error text
            // lookup is dropped because a failing set causes one, and it would otherwise appear in
            // the expected list.
            if (call.entry.find("_Q") == std::string::npos && call.entry != "kvx2260_cmd" &&
                call.entry != "kvx2260_error_message") {
                sets.push_back(call);
            }
        }
        return sets;
    }
};

// --- What is read
// ---------------------------------------------------------------------------------

struct OpeningCase {
    const char* name;
    const char* mode;
    const char* function;
    // The exact sequence of headers, repeats included; a query that is missing, added or moved
    // fails the case.
    HeaderList reads;
};

// Apart from DC, the limits are asked twice at opening. Sweep also reads its four frequencies
// before the output state and again near the end, and asks the external frequency twice even with
// an internal source. FSK asks its key source before the first limits and its frequency pair
// between the two rounds. The range query comes first for functions other than the sine.
TEST_F(FreqPanelTest, OpeningReadsInTheOrderOfEachFrequencyMode) {
    const HeaderList output{"OUTP:STAT?"};
    const HeaderList source{"SOUR:ROSC:SOUR?"};
    const HeaderList range{"SOUR:FREQ:RANG? "};
    const std::vector<OpeningCase> cases{
        {"Contin.", "CW", "SIN", Join({output, source, kClamp, kLimits, kLimits})},
        {"Fixed", "FIX", "SIN", Join({output, source, kClamp, kLimits, kLimits})},
        {"Sweep", "SWE", "SIN",
         Join({kStartStopCenterSpan,
               output,
               source,
               kExternal,
               kClamp,
               kLimits,
               {"SOUR:SWE:TIME?", "SOUR:SWE:SPAC?"},
               kExternal,
               kCenterSpanStartStop,
               kLimits})},
        {"List", "LIST", "SIN", Join({output, source, kClamp, kLimits, kLimits})},
        {"FSK", "FSK", "SIN",
         Join(
             {output, source, kClamp, {"FREQ:FSK:SOUR? "}, kLimits, {"SOUR:FREQ:FSK? "}, kLimits})},
        {"Square reads the range", "CW", "SQU",
         Join({range, output, source, kClamp, kLimits, kLimits})},
        {"DC has no limits", "FIX", "DC", Join({range, output, source, kClamp})},
    };
    // Every case gets a fresh application, because the mode and function are taken in at start-up
    // and the sequence under test is that of an opening, not of a sync.
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLive(c.mode, c.function);
        EXPECT_EQ(Headers(), c.reads);
        EXPECT_TRUE(backend.messages.empty());
        StopApp();
    }
}

TEST_F(FreqPanelTest, SyncReadsWithoutTheOpeningsSecondLimitsRefresh) {
    OpenLive("CW");
    ClearCalls();
    Command(cmd::kSync);
    // The same sequence as opening in CW mode, except that the four limit queries come once
    // instead of twice.
    EXPECT_EQ(Headers(), Join({{"OUTP:STAT?", "SOUR:ROSC:SOUR?"}, kClamp, kLimits}));
}

// Checks the way from reply to control. Values are shown with a unit prefix, so 0.25 becomes 250 m
// and 1e6 becomes 1 M. ECLT1 is position 5 of the source box, LIN is state 1 of the spacing
// toggle, and TTLT3 is position 4 of the key source box, one more than its number.
TEST_F(FreqPanelTest, RefreshShowsWhatTheModuleReports) {
    driver.numbers["OUTP:STAT?"] = 1;
    driver.texts["SOUR:ROSC:SOUR?"] = "ECLT1";
    driver.numbers["FREQ? MAX"] = 3e6;
    OpenLive("SWE", "TRI");
    EXPECT_EQ(Button(panel::kStartFreq).Text(), "1 k");
    EXPECT_EQ(Button(panel::kStopFreq).Text(), "2 k");
    EXPECT_EQ(Button(panel::kSweepTime).Text(), "250 m");
    EXPECT_EQ(Button(panel::kExternalFreq).Text(), "1 M");
    EXPECT_EQ(Toggle(panel::kSpacing).State(), 1);
    EXPECT_EQ(Toggle(panel::kFreqRange).State(), 1);
    EXPECT_EQ(Toggle(panel::kOutput).State(), 1);
    EXPECT_EQ(Item(panel::kRefSource).Selection(), 5);
    EXPECT_EQ(App().Settings().referenceSource, 5);
    EXPECT_EQ(Item(panel::kEditMode).Selection(), 0);
    // The button's maximum is the reply to FREQ? MAX, here 3e6, and not the 1.07e7 that
    // SOUR:FREQ:STAR? MAX returns; that second pair of limits serves the corrections.
    EXPECT_EQ(Button(panel::kStartFreq).RealMaximum(), 3e6);
    EXPECT_EQ(Button(panel::kSweepTime).RealMinimum(), 1e-3);

    // The pair may come with signs and three-digit exponents: +2.50050000E+003 is 2500.5 and must
    // show as 2.5005 k, without losing the last digit.
    driver.texts["SOUR:FREQ:FSK? "] = "+1.00000000E+003,+2.50050000E+003";
    ClearCalls();
    Command(cmd::kMainPanel);
    // The new mode is picked up by the sync on the Main panel, so the Frequency panel afterwards
    // opens in FSK mode without a restart.
    driver.texts["SOUR:FREQ:MODE? "] = "FSK";
    Command(cmd::kSync);
    Command(cmd::kFreqPanel);
    EXPECT_EQ(Button(panel::kFskFreq1).Text(), "1 k");
    EXPECT_EQ(Button(panel::kFskFreq2).Text(), "2.5005 k");
    EXPECT_EQ(Item(panel::kFskKeySource).Selection(), 4);
    EXPECT_TRUE(backend.messages.empty());
}

// Runs without the scripted driver, so the values are the emulated module's own. The blank in the
// expected sweep time belongs to the text, and spacing state 0 is Log, since LIN shows as state 1.
TEST_F(FreqPanelTest, EmulatedModuleShowsItsStartValues) {
    OpenEmulated(2);
    EXPECT_EQ(Button(panel::kStartFreq).Text(), "1 k");
    EXPECT_EQ(Button(panel::kStopFreq).Text(), "2 k");
    EXPECT_EQ(Button(panel::kSweepTime).Text(), "1 ");
    EXPECT_EQ(Button(panel::kStopFreq).RealMaximum(), 6e7);
    EXPECT_EQ(Item(panel::kRefSource).Selection(), 0);
    EXPECT_EQ(Toggle(panel::kSpacing).State(), 0);
}

// --- What is shown ------------------------------------------------------------------------------

struct ModeView {
    const char* mode;
    std::vector<int> shown;
    // Listed explicitly because the test walks one application through the modes: a control left
    // visible from the mode before would pass a check of the shown ones alone.
    std::vector<int> hidden;
};

// The function is square on purpose. With a sine the range toggle and its label would be hidden,
// and they could not be in the list of controls that stay visible in each mode.
TEST_F(FreqPanelTest, EachFrequencyModeShowsItsControlsAndNeverTwoInOnePlace) {
    const std::vector<int> sweepTime{panel::kSweepTime, panel::kSweepTimeLabel};
    const std::vector<int> sweepOnly{
        panel::kSpacing,        panel::kEditMode, panel::kEditModeLabel, panel::kStartFreq,
        panel::kStartFreqLabel, panel::kStopFreq, panel::kStopFreqLabel};
    const std::vector<int> notEdited{panel::kCenterFreq,    panel::kCenterFreqLabel,
                                     panel::kCenterHzLabel, panel::kFreqSpan,
                                     panel::kFreqSpanLabel, panel::kSpanHzLabel};
    const std::vector<int> fskOnly{panel::kFskFreq1,     panel::kFskFreq1Label,
                                   panel::kFskFreq2,     panel::kFskFreq2Label,
                                   panel::kFskKeySource, panel::kFskKeySourceLabel};
    const std::vector<int> hz{panel::kStartHzLabel, panel::kStopHzLabel};
    const std::vector<int> always{panel::kRefSource, panel::kFreqRange, panel::kFreqRangeLabel,
                                  panel::kInit,      panel::kOutput,    panel::kAbort};
    const auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> joined;
        for (const auto& part : parts) {
            joined.insert(joined.end(), part.begin(), part.end());
        }
        return joined;
    };
    const std::vector<ModeView> views{
        {"CW", always, join({sweepTime, sweepOnly, notEdited, fskOnly, hz})},
        {"FIX", always, join({sweepTime, sweepOnly, notEdited, fskOnly, hz})},
        {"SWE", join({always, sweepTime, sweepOnly, hz}), join({notEdited, fskOnly})},
        {"LIST", join({always, sweepTime}), join({sweepOnly, notEdited, fskOnly, hz})},
        {"FSK", join({always, fskOnly, hz}), join({sweepTime, sweepOnly, notEdited})},
    };
    driver.texts["SOUR:FREQ:MODE? "] = "CW";
    driver.texts["SOUR:FUNC?"] = "SQU";
    StartLive();
    for (const ModeView& view : views) {
        SCOPED_TRACE(view.mode);
        // The mode changes while the Main panel is shown, so the Frequency panel is opened anew
        // for each view and has to lay out its controls from the mode just synced.
        Command(cmd::kMainPanel);
        driver.texts["SOUR:FREQ:MODE? "] = view.mode;
        Command(cmd::kSync);
        Command(cmd::kFreqPanel);
        for (const int id : view.shown) {
            EXPECT_TRUE(Shows(id)) << "control " << id;
        }
        for (const int id : view.hidden) {
            EXPECT_FALSE(Shows(id)) << "control " << id;
        }
        // Either control of a pair may be visible, or neither, as in CW mode, where both the start
        // frequency and the first FSK frequency are hidden. Only both at once is an error.
        for (const auto& [first, second] : kSharedPlaces) {
            EXPECT_FALSE(Shows(first) && Shows(second)) << first << " and " << second;
        }
        // INT 1 is not an external source.
        EXPECT_FALSE(Shows(panel::kExternalFreq));
        EXPECT_FALSE(Shows(panel::kExternalFreqLabel));
    }
}

TEST_F(FreqPanelTest, FreqRangeIsHiddenAndNeverReadForTheSine) {
    for (const char* function : {"SIN", "DC", "SQU", "TRI", "RAMP", "USER"}) {
        SCOPED_TRACE(function);
        OpenLive("CW", function);
        const bool sine = std::string(function) == "SIN";
        EXPECT_EQ(Shows(panel::kFreqRange), !sine);
        EXPECT_EQ(Shows(panel::kFreqRangeLabel), !sine);
        // Opening asks the range exactly once for the other five functions, DC included, and not
        // at all for the sine.
        EXPECT_EQ(CountOf("SOUR:FREQ:RANG? "), sine ? 0 : 1);
        StopApp();
    }
}

struct EditModeView {
    // The position in the edit mode box, which is also the number kept in the settings.
    int16_t mode;
    std::vector<int> shown;
};

TEST_F(FreqPanelTest, EditModesShowTheirPairAndSendNothing) {
    OpenLive("SWE");
    const std::vector<int> all{panel::kStartFreq, panel::kStopFreq, panel::kCenterFreq,
                               panel::kFreqSpan};
    // The list begins with 1 because the panel opens in mode 0, so the first selection is a real
    // change, and it ends with 5, the value that the typing check at the end of the test expects
    // to find unchanged.
    const std::vector<EditModeView> views{
        {1, {panel::kStartFreq, panel::kCenterFreq}}, {2, {panel::kStartFreq, panel::kFreqSpan}},
        {3, {panel::kCenterFreq, panel::kFreqSpan}},  {4, {panel::kCenterFreq, panel::kStopFreq}},
        {0, {panel::kStartFreq, panel::kStopFreq}},   {5, {panel::kStopFreq, panel::kFreqSpan}}};
    struct Labels {
        int button;
        int label;
        int hz;
    };
    const std::vector<Labels> labels{
        {panel::kStartFreq, panel::kStartFreqLabel, panel::kStartHzLabel},
        {panel::kStopFreq, panel::kStopFreqLabel, panel::kStopHzLabel},
        {panel::kCenterFreq, panel::kCenterFreqLabel, panel::kCenterHzLabel},
        {panel::kFreqSpan, panel::kFreqSpanLabel, panel::kSpanHzLabel}};
    for (const EditModeView& view : views) {
        SCOPED_TRACE(view.mode);
        ClearCalls();
        Item(panel::kEditMode).OperatorSelect(view.mode);
        EXPECT_EQ(App().Settings().frequencyEditMode, view.mode);
        // Only reads: the external frequency, then the four values for the new pair.
        EXPECT_EQ(Headers(), Join({kExternal, kCenterSpanStartStop}));
        for (const int id : all) {
            const bool shown =
                std::find(view.shown.begin(), view.shown.end(), id) != view.shown.end();
            EXPECT_EQ(Shows(id), shown) << "control " << id;
        }
        // A label and its Hz text must follow their button, otherwise a caption would stand alone
        // or over the control that takes its place.
        for (const Labels& group : labels) {
            EXPECT_EQ(Shows(group.label), Shows(group.button)) << "label " << group.label;
            EXPECT_EQ(Shows(group.hz), Shows(group.button)) << "label " << group.hz;
        }
    }
    // Typing into the box's edit field changes nothing.
    ClearCalls();
    // The typed text names the pair of position 0. If typing counted as a selection, the mode
    // would fall from 5 to 0 and the reads of a new pair would go out.
    Item(panel::kEditMode).OperatorType("Start / Stop");
    EXPECT_EQ(App().Settings().frequencyEditMode, 5);
    EXPECT_TRUE(driver.calls.empty());
}

// The choice is kept in the settings and not in the panel, so it is still there when the panel is
// opened again and the matching pair of buttons is shown. Reset puts it back to 0, start and stop.
TEST_F(FreqPanelTest, EditModeOutlivesThePanelAndResetClearsIt) {
    OpenLive("SWE");
    Item(panel::kEditMode).OperatorSelect(3);
    Command(cmd::kMainPanel);
    Command(cmd::kFreqPanel);
    EXPECT_EQ(Item(panel::kEditMode).Selection(), 3);
    EXPECT_FALSE(Shows(panel::kStartFreq));
    EXPECT_TRUE(Shows(panel::kCenterFreq));
    Command(cmd::kReset);
    Command(cmd::kFreqPanel);
    EXPECT_EQ(Item(panel::kEditMode).Selection(), 0);
}

// --- Reference source ---------------------------------------------------------------------------

struct SourceCase {
    int position;
    const char* token;
    // True for the positions where the module needs to be told the reference frequency, and where
    // the External Freq button is therefore shown.
    bool external;
};

// External and internal sources alternate, so each selection has to switch the visibility of the
// External Freq button. The frequency goes out before the source, which means the module already
// has the value when it changes over.
TEST_F(FreqPanelTest, ExternalSourcesSendTheReferenceFrequencyFirst) {
    OpenLive("CW");
    const std::vector<SourceCase> cases{{2, "EXT", true},   {0, "INT1", false},
                                        {4, "ECLT0", true}, {1, "INT2", false},
                                        {5, "ECLT1", true}, {3, "CLK10", false}};
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.token);
        ClearCalls();
        Item(panel::kRefSource).OperatorSelect(c.position);
        std::vector<DriverCall> expected{Int16Query("STAT:OPER:COND?")};
        if (c.external) {
            // 42949672 is what the panel holds for the external reference before an entry is made;
            // the button shows it with six significant digits as 42.9497 M.
            expected.push_back(CmdReal("SOUR:ROSC:FREQ:EXT", 42949672, 1));
        }
        expected.push_back(CmdString("SOUR:ROSC:SOUR", c.token, 1));
        EXPECT_EQ(driver.calls, expected); // outside Sweep and FSK mode nothing is read back
        EXPECT_EQ(App().Settings().referenceSource, c.position);
        EXPECT_EQ(Shows(panel::kExternalFreq), c.external);
        EXPECT_EQ(Shows(panel::kExternalFreqLabel), c.external);
        if (c.external) {
            EXPECT_EQ(Button(panel::kExternalFreq).Text(), "42.9497 M");
        }
    }
}

// In Sweep mode the external frequency is read back between the two sets, and the four sweep
// values follow before the resume. The button ends at 1 M and not at the 42949672 just sent,
// because the scripted reply is 1e6 and the reply wins.
TEST_F(FreqPanelTest, SourceChangeOnARunningModuleStopsAndRestartsIt) {
    OpenLive("SWE");
    RunUntilAborted();
    ClearCalls();
    Item(panel::kRefSource).OperatorSelect(2);
    EXPECT_EQ(Headers(), Join({{"STAT:OPER:COND?", "ABOR", "SOUR:ROSC:FREQ:EXT"},
                               kExternal,
                               {"SOUR:ROSC:SOUR"},
                               kCenterSpanStartStop,
                               {"STAT:OPER:COND?", "INIT:IMM"}}));
    // In Sweep mode the external frequency is read back at once.
    EXPECT_EQ(Button(panel::kExternalFreq).Text(), "1 M");
}

TEST_F(FreqPanelTest, FailingSourceSetIsReportedAndTheRefreshAndResumeStillRun) {
    driver.texts["kvx2260_error_message"] = kFailureText;
    OpenLive("FSK");
    RunUntilAborted();
    // Scripted after the opening, so only the selection that follows meets the failure.
    driver.statuses["SOUR:ROSC:FREQ:EXT"] = kFailure;
    ClearCalls();
    Item(panel::kRefSource).OperatorSelect(4);
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
    // The rest of the block is skipped; the FSK read and the resume follow.
    EXPECT_EQ(Headers(), (HeaderList{"STAT:OPER:COND?", "ABOR", "SOUR:ROSC:FREQ:EXT",
                                     "SOUR:FREQ:FSK? ", "STAT:OPER:COND?", "INIT:IMM"}));
    // The source command was not sent because the frequency before it failed, so the setting keeps
    // position 0, taken from the INT reply at opening.
    EXPECT_EQ(App().Settings().referenceSource, 0);
}

TEST_F(FreqPanelTest, AnUnknownSourceReplySelectsNothingAndHidesExternalFreq) {
    driver.texts["SOUR:ROSC:SOUR?"] = "INT1"; // the reply names internal 1 "INT"
    OpenLive("SWE", "SQU");
    EXPECT_EQ(Item(panel::kRefSource).Selection(), -1);
    // The value -1 is stored as well as shown, and it counts as no external source.
    EXPECT_EQ(App().Settings().referenceSource, -1);
    EXPECT_FALSE(Shows(panel::kExternalFreq));
    EXPECT_FALSE(Shows(panel::kExternalFreqLabel));
}

// --- FSK ----------------------------------------------------------------------------------------

TEST_F(FreqPanelTest, FskEntrySendsBothFrequencies) {
    // One header carries both frequencies, so changing one resends the other from the settings: 5k
    // with a stored 2000 goes out as 5000,2000. There is no read-back after the entry, which means
    // the settings alone keep the 5000 for the second entry, while the scripted reply still says
    // 1000,2000.
    OpenLive("FSK");
    AnswerNumberDialog("5k");
    ClearCalls();
    Item(panel::kFskFreq1).OperatorClick();
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"), Real64Query("FREQ? MIN"),
                                       Real64Query("FREQ? MAX"), Real64Query("SOUR:SWE:TIME? MIN"),
                                       Real64Query("SOUR:SWE:TIME? MAX"),
                                       CmdString("SOUR:FREQ:FSK ", "5000,2000", 1)}));
    EXPECT_EQ(App().Settings().fskFrequency1, 5000);

    AnswerNumberDialog("12.5");
    ClearCalls();
    Item(panel::kFskFreq2).OperatorClick();
    EXPECT_EQ(Sets(), std::vector<DriverCall>{CmdString("SOUR:FREQ:FSK ", "5000,12.5", 1)});
    EXPECT_EQ(App().Settings().fskFrequency2, 12.5);

    // Other panels' INIT:IMMediate resends what was entered here.
    Command(cmd::kMainPanel);
    // Gives the application mode 4, FSK, so that initiating from the Main panel resends the stored
    // pair before its other calls.
    App().Settings().frequencyMode = 4;
    ClearCalls();
    Item(ids::main::kInit).OperatorClick();
    EXPECT_EQ(driver.calls.front(), CmdString("SOUR:FREQ:FSK ", "5000,12.5", 1));

    // After a cancelled dialog the stored pair stays as it was and nothing is set, not even the
    // old values again.
    CancelNumberDialog();
    Command(cmd::kFreqPanel);
    ClearCalls();
    Item(panel::kFskFreq1).OperatorClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(backend.messages.empty());
}

struct FskRangeCase {
    const char* name;
    const char* function;
    const char* source;
    double range;
    double maximum;
};

// The maximum is the reference divided by 4 for sine and arbitrary, by 16 for square and by 800
// for triangle and ramp. CLK10 with a square gives 10e6 / 16 = 625000, and the held external
// 42949672 with a ramp gives 53687.09. The frequency range has no influence on it.
TEST_F(FreqPanelTest, FskEntryRangeIsTheMaximumOutputFrequency) {
    const std::vector<FskRangeCase> cases{
        {"Sine INT 1", "SIN", "INT", 1, 1e7},
        {"ARB INT 2", "USER", "INT2", 0, 10737418.24},
        {"Square CLK 10 high", "SQU", "CLK10", 1, 625000},
        // The low range has the high range's ceiling.
        {"Square low", "SQU", "INT2", 0, 2684354.56},
        {"Triangle low", "TRI", "INT2", 0, 53687.0912},
        {"Triangle INT 2 high", "TRI", "INT2", 1, 53687.0912},
        // Before any External Freq entry an external source counts with the frequency the
        // panel holds for it.
        {"Ramp external", "RAMP", "EXT", 1, 53687.09},
    };
    for (const FskRangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        driver.texts["SOUR:ROSC:SOUR?"] = c.source;
        driver.numbers["SOUR:FREQ:RANG? "] = c.range;
        OpenLive("FSK", c.function);
        // 1e9 lies above the maximum of every case, so the stored frequency shows whether the
        // entry was limited, and the button shows which range did it.
        AnswerNumberDialog("1e9");
        Item(panel::kFskFreq1).OperatorClick();
        EXPECT_EQ(Button(panel::kFskFreq1).RealMinimum(), 0);
        EXPECT_DOUBLE_EQ(Button(panel::kFskFreq1).RealMaximum(), c.maximum);
        // The entry is limited to it.
        EXPECT_DOUBLE_EQ(App().Settings().fskFrequency1, c.maximum);
        StopApp();
    }
}

// The low range must not change the entry itself: 1k goes out as 1000, and the button shows the
// same value.
TEST_F(FreqPanelTest, FskEntryForSquareInTheLowRangeSendsWhatWasTyped) {
    driver.numbers["SOUR:FREQ:RANG? "] = 0;
    OpenLive("FSK", "SQU");
    AnswerNumberDialog("1k");
    ClearCalls();
    Item(panel::kFskFreq1).OperatorClick();
    EXPECT_EQ(Sets(), std::vector<DriverCall>{CmdString("SOUR:FREQ:FSK ", "1000,2000", 1)});
    EXPECT_EQ(Button(panel::kFskFreq1).Text(), "1 k");
}

// The emulated module keeps no FSK frequencies; its trace shows what it was sent.
TEST_F(FreqPanelTest, FskEntryForSquareOnTheEmulatedModuleInItsLowRangeSendsWhatWasTyped) {
    OpenEmulated(4, 2);
    int16_t range = -1;
    // Starting from -1 makes sure that the instrument really wrote the 0. The check guards the
    // premise, since in the high range the rest of the test would say nothing about the low one.
    App().Instrument().GetFrequencyRange(range);
    ASSERT_EQ(range, 0);
    AnswerNumberDialog("1k");
    Item(panel::kFskFreq1).OperatorClick();
    EXPECT_EQ(App().Settings().fskFrequency1, 1000);
    EXPECT_EQ(Button(panel::kFskFreq1).Text(), "1 k");
    int writes = 0;
    for (const TraceEntry& entry : App().Trace().Entries()) {
        // The comparison stops after the comma, so only the first frequency is checked, whatever
        // the second one is. The count must be exactly one: neither a missing write nor a repeated
        // one passes.
        if (entry.direction == TraceDirection::kWrite &&
            entry.text.starts_with("SOUR:FREQ:FSK 1000,")) {
            ++writes;
        }
    }
    EXPECT_EQ(writes, 1);
}

TEST_F(FreqPanelTest, FskEntryForDcKeepsTheButtonsRange) {
    OpenLive("FSK", "DC");
    // DC has no maximum output frequency, so the entry leaves the button's range alone. With 10 to
    // 20 set here, the typed 100 is limited to 20, and the pair goes out as 1000,20 with the first
    // frequency taken from the module's reply.
    Button(panel::kFskFreq2).SetRealRange(10, 20);
    AnswerNumberDialog("100");
    ClearCalls();
    Item(panel::kFskFreq2).OperatorClick();
    EXPECT_EQ(Button(panel::kFskFreq2).RealMaximum(), 20);
    // DC asks no limits either.
    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"),
                                                     CmdString("SOUR:FREQ:FSK ", "1000,20", 1)}));
}

// The key source is sent directly after the pause, before any limits are read, so it is call 2.
// Position 8 gives TTLT7, the same offset of one with which the reply TTLT3 is shown at position
// 4.
TEST_F(FreqPanelTest, FskSourceSendsItsTokenBetweenPauseAndResume) {
    OpenLive("FSK");
    RunUntilAborted();
    ClearCalls();
    Item(panel::kFskKeySource).OperatorSelect(8);
    EXPECT_EQ(Headers(), Join({{"STAT:OPER:COND?", "ABOR", "SOUR:FREQ:FSK:SOUR "},
                               kLimits,
                               kLimits,
                               {"SOUR:FREQ:FSK? ", "STAT:OPER:COND?", "INIT:IMM"}}));
    EXPECT_EQ(driver.calls[2], CmdString("SOUR:FREQ:FSK:SOUR ", "TTLT7", 1));
}

// --- Sweep time, toggles ------------------------------------------------------------------------

TEST_F(FreqPanelTest, SweepTimeEntrySwitchesTheTriggerToTheTimer) {
    // The sweep time and the trigger source are two separate commands in one pause. The time goes
    // first, so that the timer is selected only once the new time has been accepted.
    OpenLive("SWE");
    RunUntilAborted();
    AnswerNumberDialog("2.5");
    ClearCalls();
    Item(panel::kSweepTime).OperatorClick();
    EXPECT_EQ(driver.calls[6], CmdReal("SOUR:SWE:TIME", 2.5, 1));
    EXPECT_EQ(driver.calls[7], CmdString("TRIG:SWE:SOUR ", "TIM", 1));
    EXPECT_EQ(Headers(), Join({{"STAT:OPER:COND?", "ABOR"},
                               kLimits,
                               {"SOUR:SWE:TIME", "TRIG:SWE:SOUR "},
                               kCenterSpanStartStop,
                               {"STAT:OPER:COND?", "INIT:IMM"}}));

    // Cancelled: nothing is sent, the closing reads and the resume still run.
    CancelNumberDialog();
    ClearCalls();
    Item(panel::kSweepTime).OperatorClick();
    // The four limit queries appear although nothing was entered, because they set the button's
    // range before the dialog opens.
    EXPECT_EQ(Headers(), Join({{"STAT:OPER:COND?", "ABOR"},
                               kLimits,
                               kCenterSpanStartStop,
                               {"STAT:OPER:COND?", "INIT:IMM"}}));
}

TEST_F(FreqPanelTest, OutputWithoutTheFocusSendsNothingWhileSpacingAndFreqRangeSend) {
    OpenLive("SWE", "SQU");
    // Puts the focus on another button. The notification then reaches the Output handler without a
    // real click, and that handler must ignore it.
    Item(panel::kInit).OperatorFocus();
    ClearCalls();
    DeliverClick(panel::kOutput);
    EXPECT_TRUE(driver.calls.empty());

    // A delivered notification does not flip the toggle as an operator's click does, so the value
    // sent is the one already shown: LIN, and for the range 1.
    DeliverClick(panel::kSpacing); // the toggle shows Linear, as read
    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"),
                                                     CmdString("SOUR:SWE:SPAC", "LIN", 1)}));
    ClearCalls();
    DeliverClick(panel::kFreqRange); // High, as read
    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{Int16Query("STAT:OPER:COND?"),
                                                     CmdInt("SOUR:FREQ:RANG ", 1, 1)}));
    EXPECT_TRUE(backend.messages.empty());
}

// Each click has its own bracket of pause and resume, so two clicks give two complete sequences of
// five calls. A real click flips the toggle before the handler sends, hence LOG after Linear and 0
// after High.
TEST_F(FreqPanelTest, TogglesSendBothOfTheirValuesAroundAPause) {
    OpenLive("SWE", "RAMP");
    RunUntilAborted();
    ClearCalls();
    Item(panel::kSpacing).OperatorClick();   // Linear to Log
    Item(panel::kFreqRange).OperatorClick(); // High to Low: range 0 is sent
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{
                  Int16Query("STAT:OPER:COND?"), Cmd("ABOR"), CmdString("SOUR:SWE:SPAC", "LOG", 1),
                  Int16Query("STAT:OPER:COND?"), Cmd("INIT:IMM"), Int16Query("STAT:OPER:COND?"),
                  Cmd("ABOR"), CmdInt("SOUR:FREQ:RANG ", 0, 1), Int16Query("STAT:OPER:COND?"),
                  Cmd("INIT:IMM")}));
    Item(panel::kFreqRange).OperatorClick();
    // The set is third from the end, followed by the condition query and INIT:IMM.
    EXPECT_EQ(driver.calls[driver.calls.size() - 3], CmdInt("SOUR:FREQ:RANG ", 1, 1));
}

TEST_F(FreqPanelTest, FailingSpacingReadsStartAndStopBackShowsTheOldSpacingAndRestarts) {
    driver.texts["kvx2260_error_message"] = kFailureText;
    OpenLive("SWE");
    ASSERT_EQ(Toggle(panel::kSpacing).State(), 1); // LIN
    RunUntilAborted();
    driver.statuses["SOUR:SWE:SPAC"] = kFailure;
    // A start frequency different from the one shown proves that the value read back after the
    // failure really reaches the button.
    driver.numbers["SOUR:FREQ:STAR?"] = 1100;
    ClearCalls();
    Item(panel::kSpacing).OperatorClick();
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
    // Here the resume comes before the read-back, unlike in the frequency entries, where the four
    // values are read first and the module restarts last.
    EXPECT_EQ(Headers(), (HeaderList{"STAT:OPER:COND?", "ABOR", "SOUR:SWE:SPAC", "STAT:OPER:COND?",
                                     "INIT:IMM", "SOUR:FREQ:STAR?", "SOUR:FREQ:STOP?"}));
    EXPECT_EQ(Button(panel::kStartFreq).Text(), "1.1 k");
    EXPECT_EQ(Toggle(panel::kSpacing).State(), 1);
}

TEST_F(FreqPanelTest, FailingFreqRangeShowsTheOldRangeAndRestarts) {
    driver.texts["kvx2260_error_message"] = kFailureText;
    OpenLive("CW", "SQU");
    ASSERT_EQ(Toggle(panel::kFreqRange).State(), 1);
    RunUntilAborted();
    driver.statuses["SOUR:FREQ:RANG "] = kFailure;
    ClearCalls();
    Item(panel::kFreqRange).OperatorClick();
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
    // No range query follows the failure, so the old position of the toggle comes from what the
    // application had stored and not from the module.
    EXPECT_EQ(Headers(), (HeaderList{"STAT:OPER:COND?", "ABOR", "SOUR:FREQ:RANG ",
                                     "STAT:OPER:COND?", "INIT:IMM"}));
    EXPECT_EQ(Toggle(panel::kFreqRange).State(), 1);
}

TEST_F(FreqPanelTest, FailingFreqRangeIsReportedAndNotResumed) {
    OpenLive("CW", "SQU");
    RunUntilAborted();
    // A time-out differs from the I/O error used elsewhere: it suppresses the later calls of the
    // action, so neither the condition query nor INIT:IMM goes out, and the message is a fixed
    // text instead of the driver's.
    driver.statuses["SOUR:FREQ:RANG "] = VI_ERROR_TMO;
    ClearCalls();
    Item(panel::kFreqRange).OperatorClick();
    EXPECT_EQ(Headers(), (HeaderList{"STAT:OPER:COND?", "ABOR", "SOUR:FREQ:RANG "}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Time Out !"});
}

// --- Sweep entries ------------------------------------------------------------------------------

TEST_F(FreqPanelTest, EntryPausesSetsTheRangesSendsTheValueReadsBackAndResumes) {
    OpenLive("SWE");
    RunUntilAborted();
    // Changed after the opening, so the entry can only know 5e6 by asking the limits again. The
    // typed 9M is then limited to 5e6 before it is sent.
    driver.numbers["FREQ? MAX"] = 5e6;
    AnswerNumberDialog("9M"); // above the module's maximum
    ClearCalls();
    Item(panel::kStopFreq).OperatorClick();
    EXPECT_EQ(driver.calls[6], CmdReal("SOUR:FREQ:STOP", 5e6, 1));
    EXPECT_EQ(Headers(), Join({{"STAT:OPER:COND?", "ABOR"},
                               kLimits,
                               {"SOUR:FREQ:STOP"},
                               kCenterSpanStartStop,
                               {"STAT:OPER:COND?", "INIT:IMM"}}));
    EXPECT_EQ(Button(panel::kStopFreq).RealMaximum(), 5e6);
    // What the module reports back is shown.
    EXPECT_EQ(Button(panel::kStopFreq).Text(), "2 k");
}

// Needs the emulated module, because the scripted driver does not derive one frequency from
// another. With the center at 10000 and the span kept at 1000, the start must come out at 10000 -
// 500 = 9500.
TEST_F(FreqPanelTest, CenterEntryInCenterSpanModeKeepsTheSpanOnTheEmulatedModule) {
    OpenEmulated(2);
    Item(panel::kEditMode).OperatorSelect(3);
    AnswerNumberDialog("10k");
    Item(panel::kCenterFreq).OperatorClick();
    EXPECT_EQ(Button(panel::kCenterFreq).Text(), "10 k");
    EXPECT_EQ(Button(panel::kFreqSpan).Text(), "1 k");
    double start = 0;
    App().Instrument().GetStartFrequency(start);
    EXPECT_EQ(start, 9500);
}

// A cancelled dialog skips only the set. The pause has already happened by then, so the closing
// reads and INIT:IMM must still follow, or the module would stay stopped.
TEST_F(FreqPanelTest, CancelledEntrySendsNothingButReadsAndResumes) {
    OpenLive("SWE");
    RunUntilAborted();
    CancelNumberDialog();
    ClearCalls();
    Item(panel::kStartFreq).OperatorClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(driver.calls.back(), Cmd("INIT:IMM"));
    EXPECT_EQ(CountOf("SOUR:FREQ:CENT?"), 1);
}

// The failure ends the entry at once: the sweep time limits are not asked, no dialog opens, and
// neither the closing reads nor the resume go out.
TEST_F(FreqPanelTest, FailingLimitsEndTheEntryWithoutAMessage) {
    OpenLive("SWE");
    RunUntilAborted();
    driver.statuses["FREQ? MAX"] = VI_ERROR_IO;
    ClearCalls();
    Item(panel::kStartFreq).OperatorClick();
    EXPECT_EQ(Headers(), (HeaderList{"STAT:OPER:COND?", "ABOR", "FREQ? MIN", "FREQ? MAX"}));
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(backend.modalRuns.empty());
}

struct FailingEntryCase {
    int button;
    const char* failing;
};

TEST_F(FreqPanelTest, FailingEntrySetIsReportedAndTheClosingStepsStillRun) {
    driver.texts["kvx2260_error_message"] = kFailureText;
    // An external source is needed here, since one of the three buttons is External Freq, which is
    // hidden for internal sources.
    driver.texts["SOUR:ROSC:SOUR?"] = "EXT";
    OpenLive("SWE");
    RunUntilAborted();
    for (const FailingEntryCase& c :
         {FailingEntryCase{panel::kStopFreq, "SOUR:FREQ:STOP"},
          FailingEntryCase{panel::kSweepTime, "SOUR:SWE:TIME"},
          FailingEntryCase{panel::kExternalFreq, "SOUR:ROSC:FREQ:EXT"}}) {
        SCOPED_TRACE(c.failing);
        // Replaces the whole table, so the failure of the case before is gone. One RunUntilAborted
        // serves the three cases because each ends with INIT:IMM and leaves the module running.
        driver.statuses = {{c.failing, kFailure}};
        backend.messages.clear();
        AnswerNumberDialog("1k");
        ClearCalls();
        Item(c.button).OperatorClick();
        EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
        EXPECT_EQ(CountOf(c.failing), 1);
        EXPECT_EQ(CountOf("SOUR:FREQ:CENT?"), 1);
        // Calling back() on an empty vector is undefined, so the test must stop here if nothing
        // was sent.
        ASSERT_FALSE(driver.calls.empty());
        EXPECT_EQ(driver.calls.back(), Cmd("INIT:IMM"));
        // The rest of the block is skipped: a failing sweep time sends no trigger source.
        EXPECT_EQ(CountOf("TRIG:SWE:SOUR "), 0);
    }
}

// --- Corrections at refresh ---------------------------------------------------------------------

TEST_F(FreqPanelTest, RefreshPullsAStopAboveItsMaximumBackOutsideSweepMode) {
    // Puts the stop's limit below the 2000 the module reports. The refresh sends the limit as the
    // new stop and shows 1.5 k without asking again; the scripted reply would still be 2000.
    driver.numbers["SOUR:FREQ:STOP? MAX"] = 1500;
    OpenLive("CW");
    const std::vector<DriverCall> sets = Sets();
    EXPECT_EQ(sets, std::vector<DriverCall>{CmdReal("SOUR:FREQ:STOP", 1500, 1)});
    EXPECT_EQ(Button(panel::kStopFreq).Text(), "1.5 k");
    const HeaderList headers = Headers();
    const auto set = std::find(headers.begin(), headers.end(), "SOUR:FREQ:STOP");
    ASSERT_NE(set, headers.end());
    // Its own pause: the module was not running, so no resume.
    EXPECT_EQ(*(set - 1), "STAT:OPER:COND?");
    EXPECT_EQ(*(set + 1), "FREQ? MIN");
}

TEST_F(FreqPanelTest, TwoCorrectionsInOneRefreshEachHaveTheirOwnBracket) {
    // A start of 1000 is below 1200 and a span of 1000 is above 800, so this refresh corrects one
    // value upwards and one downwards. Stop and center stay inside their limits.
    driver.numbers["SOUR:FREQ:STAR? MIN"] = 1200;
    driver.numbers["SOUR:FREQ:SPAN? MAX"] = 800;
    OpenLive("FIX");
    RunUntilAborted();
    ClearCalls();
    Command(cmd::kSync);
    const HeaderList headers = Headers();
    // The refresh asks the condition only to pause for a correction, so its first occurrence marks
    // the beginning of the first bracket, and the ten headers from there cover both.
    const auto first = std::find(headers.begin(), headers.end(), "STAT:OPER:COND?");
    ASSERT_NE(first, headers.end());
    EXPECT_EQ(
        HeaderList(first, first + 10),
        (HeaderList{"STAT:OPER:COND?", "ABOR", "SOUR:FREQ:STAR", "STAT:OPER:COND?", "INIT:IMM",
                    "STAT:OPER:COND?", "ABOR", "SOUR:FREQ:SPAN", "STAT:OPER:COND?", "INIT:IMM"}));
    EXPECT_EQ(Sets(), (std::vector<DriverCall>{CmdReal("SOUR:FREQ:STAR", 1200, 1),
                                               CmdReal("SOUR:FREQ:SPAN", 800, 1)}));
}

// A correction needs both limits and the value itself. In the first half the stop of 2000 stays
// above 1500, because its minimum could not be read, while the center goes to 1000. In the second
// half the center's own read fails and the roles are reversed.
TEST_F(FreqPanelTest, AValueWhoseReadOrLimitsFailedIsNotCorrected) {
    driver.texts["kvx2260_error_message"] = kFailureText;
    driver.numbers["SOUR:FREQ:STOP? MAX"] = 1500;
    driver.numbers["SOUR:FREQ:CENT? MAX"] = 1000;
    driver.statuses["SOUR:FREQ:STOP? MIN"] = kFailure; // the stop's limits fail
    OpenLive("CW");
    // The center still is corrected.
    EXPECT_EQ(Sets(), std::vector<DriverCall>{CmdReal("SOUR:FREQ:CENT", 1000, 1)});
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});

    driver.statuses = {{"SOUR:FREQ:CENT?", kFailure}};
    backend.messages.clear();
    ClearCalls();
    Command(cmd::kSync);
    EXPECT_EQ(Sets(), std::vector<DriverCall>{CmdReal("SOUR:FREQ:STOP", 1500, 1)});
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
}

// The stop and the span are corrected independently: the rejected 1500 gives one message, and the
// span is still brought from 1000 down to 500.
TEST_F(FreqPanelTest, FailingCorrectionIsReportedAndTheNextStillRuns) {
    driver.texts["kvx2260_error_message"] = kFailureText;
    driver.numbers["SOUR:FREQ:STOP? MAX"] = 1500;
    driver.numbers["SOUR:FREQ:SPAN? MAX"] = 500;
    driver.statuses["SOUR:FREQ:STOP"] = kFailure;
    OpenLive("CW");
    EXPECT_EQ(Sets(), (std::vector<DriverCall>{CmdReal("SOUR:FREQ:STOP", 1500, 1),
                                               CmdReal("SOUR:FREQ:SPAN", 500, 1)}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{kFailureText});
}

// --- External Freq ------------------------------------------------------------------------------

struct ExternalCase {
    const char* name;
    const char* function;
    double range;
    double start;
    double stop;
    // The expected sets in order; the reference frequency comes last in each case, after the sweep
    // has been brought under the new maximum.
    std::vector<DriverCall> sets;
};

// The maximum follows from the entered 1 MHz: 250000 for sine, 62500 for square and 1250 for
// triangle. A stop equal to the maximum is left alone. If the start is too high as well, it goes
// to 1 and is sent before the stop, since a stop of 1250 sent first would lie below the start of
// 2000.
TEST_F(FreqPanelTest, ExternalFreqEntryBringsTheSweepUnderTheNewMaximum) {
    const std::vector<ExternalCase> cases{
        {"stop within", "SIN", 1, 1000, 250000, {CmdReal("SOUR:ROSC:FREQ:EXT", 1e6, 1)}},
        {"stop above",
         "SIN",
         1,
         1000,
         300000,
         {CmdReal("SOUR:FREQ:STOP", 250000, 1), CmdReal("SOUR:ROSC:FREQ:EXT", 1e6, 1)}},
        {"start above too",
         "TRI",
         1,
         2000,
         3000,
         {CmdReal("SOUR:FREQ:STAR", 1, 1), CmdReal("SOUR:FREQ:STOP", 1250, 1),
          CmdReal("SOUR:ROSC:FREQ:EXT", 1e6, 1)}},
        // The low range has the high range's ceiling, a sixteenth of 1 MHz for square.
        {"square in the low range within",
         "SQU",
         0,
         1000,
         2000,
         {CmdReal("SOUR:ROSC:FREQ:EXT", 1e6, 1)}},
        {"square in the low range above",
         "SQU",
         0,
         1000,
         70000,
         {CmdReal("SOUR:FREQ:STOP", 62500, 1), CmdReal("SOUR:ROSC:FREQ:EXT", 1e6, 1)}},
        {"DC has no maximum", "DC", 1, 1000, 2e7, {CmdReal("SOUR:ROSC:FREQ:EXT", 1e6, 1)}},
    };
    for (const ExternalCase& c : cases) {
        SCOPED_TRACE(c.name);
        driver.texts["SOUR:ROSC:SOUR?"] = "EXT";
        driver.numbers["SOUR:FREQ:RANG? "] = c.range;
        driver.numbers["SOUR:FREQ:STAR?"] = c.start;
        driver.numbers["SOUR:FREQ:STOP?"] = c.stop;
        driver.numbers["SOUR:FREQ:STOP? MAX"] = 1e8; // no correction at refresh
        OpenLive("LIST", c.function);
        AnswerNumberDialog("1M");
        ClearCalls();
        Item(panel::kExternalFreq).OperatorClick();
        EXPECT_EQ(Sets(), c.sets);
        // Only the triangle case has three sets, and it is the one where the start is changed.
        if (c.sets.size() == 3) {
            EXPECT_EQ(Button(panel::kStartFreq).Text(), "1");
        }
        EXPECT_EQ(Button(panel::kExternalFreq).Text(), "1 M");
        EXPECT_TRUE(backend.messages.empty());
        StopApp();
    }
}

// 20 MHz allows a sine up to 5 MHz, so the stop of 2000 is read but not corrected. The limits are
// asked after the new reference is in the module, and the resume waits until they are in place.
TEST_F(FreqPanelTest, ExternalFreqEntryReadsBackSetsLimitsAndResumes) {
    driver.texts["SOUR:ROSC:SOUR?"] = "ECLT0";
    OpenLive("SWE");
    RunUntilAborted();
    AnswerNumberDialog("20M");
    ClearCalls();
    Item(panel::kExternalFreq).OperatorClick();
    EXPECT_EQ(Headers(), Join({{"STAT:OPER:COND?", "ABOR", "SOUR:FREQ:STOP?", "SOUR:ROSC:FREQ:EXT"},
                               kCenterSpanStartStop,
                               kLimits,
                               {"STAT:OPER:COND?", "INIT:IMM"}}));
}

// The entered reference replaces the held 42949672 for later entries: 20e6 / 4 = 5e6, where the
// held value would allow about 10.7 MHz.
TEST_F(FreqPanelTest, ExternalFreqEntryKeepsTheEnteredReferenceForTheFskEntries) {
    driver.texts["SOUR:ROSC:SOUR?"] = "EXT";
    OpenLive("FSK");
    AnswerNumberDialog("20M");
    Item(panel::kExternalFreq).OperatorClick();
    AnswerNumberDialog("1");
    Item(panel::kFskFreq1).OperatorClick();
    EXPECT_DOUBLE_EQ(Button(panel::kFskFreq1).RealMaximum(), 5e6);
}

// --- Failures of the refresh --------------------------------------------------------------------

TEST_F(FreqPanelTest, AFailedReadIsReportedAndKeepsWhatThePanelShowed) {
    driver.texts["kvx2260_error_message"] = kFailureText;
    OpenLive("SWE");
    ASSERT_EQ(Button(panel::kSweepTime).Text(), "250 m");
    // The 7 would be visible if the reply of a failed read were used. The 1234 plays the opposite
    // part and shows that reads which succeed still reach their buttons.
    driver.numbers["SOUR:SWE:TIME?"] = 7;
    driver.numbers["SOUR:FREQ:STAR?"] = 1234;
    driver.statuses["SOUR:SWE:TIME?"] = kFailure;
    driver.statuses["SOUR:ROSC:SOUR?"] = kFailure;
    ClearCalls();
    Command(cmd::kSync);
    // One message for each of the two failed reads; they are neither merged nor does the first one
    // end the refresh.
    EXPECT_EQ(backend.messages, (std::vector<std::string>{kFailureText, kFailureText}));
    EXPECT_EQ(Button(panel::kSweepTime).Text(), "250 m");
    EXPECT_EQ(Item(panel::kRefSource).Selection(), 0);
    // The other steps ran.
    EXPECT_EQ(Button(panel::kStartFreq).Text(), "1.234 k");
    EXPECT_EQ(CountOf("SOUR:SWE:SPAC?"), 1);
}

// A failing limit query differs from a failing value read: it stops the refresh right there
// without a message, so the second sweep time limit and the FSK frequencies are not asked.
TEST_F(FreqPanelTest, AFailingLimitQueryEndsTheRefreshWithoutAMessage) {
    OpenLive("FSK");
    driver.statuses["SOUR:SWE:TIME? MIN"] = VI_ERROR_IO;
    ClearCalls();
    Command(cmd::kSync);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(Headers(),
              Join({{"OUTP:STAT?", "SOUR:ROSC:SOUR?"},
                    kClamp,
                    {"FREQ:FSK:SOUR? ", "FREQ? MIN", "FREQ? MAX", "SOUR:SWE:TIME? MIN"}}));
    // Opening the panel on such a module leaves no two controls in one place.
    Command(cmd::kMainPanel);
    Command(cmd::kFreqPanel);
    for (const auto& [first, second] : kSharedPlaces) {
        EXPECT_FALSE(Shows(first) && Shows(second)) << first << " and " << second;
    }
    EXPECT_TRUE(Shows(panel::kFskFreq1));
}

// --- The maximum output frequency -------------------------------------------------------------

struct MaximumCase {
    int16_t function;
    double reference;
    // Empty means that the function has no maximum, which is not the same as a maximum of 0.
    std::optional<double> maximum;
};

// Checks the bare calculation, without the application. Function 0 and the numbers just outside
// the table, -1 and 6, give no maximum. The two square cases, 2684354.56 and 625000, show that the
// result scales with the reference.
TEST(MaxOutputFrequency, FollowsFunctionAndReference) {
    const double r = 42949672.96;
    const std::vector<MaximumCase> cases{
        {0, r, std::nullopt}, {1, r, 10737418.24},   {2, r, 2684354.56},
        {2, 10e6, 625000},    {3, r, 53687.0912},    {4, r, 53687.0912},
        {5, r, 10737418.24},  {-1, r, std::nullopt}, {6, r, std::nullopt}};
    for (const MaximumCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "function " << c.function << ", R " << c.reference);
        const std::optional<double> maximum = MaxOutputFrequency(c.function, c.reference);
        // Must be an ASSERT: if only the result had a value, the comparison below would
        // dereference an empty expected maximum.
        ASSERT_EQ(maximum.has_value(), c.maximum.has_value());
        if (maximum) {
            EXPECT_DOUBLE_EQ(*maximum, *c.maximum);
        }
    }
}

} // namespace
} // namespace apptest
