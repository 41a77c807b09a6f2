// The segment list panel on the fake driver: what it shows when it opens, its name, count and
// current-point rules, its arrows, the value edit, and exactly what Send, Remove and Show send.
#include "ListBoxLines.h"
#include "QueuedErrors.h"
#include "TempFolder.h"
#include "controls/EngineeringNumber.h"
#include "controls/ValueButton.h"
#include "controls/WaveformDlg.h"
#include "lists/ListFileCommands.h"
#include "lists/ListNameCheck.h"
#include "lists/SegListPanelDlg.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "support/AppFixture.h"
#include "support/CommaLocale.h"

#include <cmath>

namespace apptest {
namespace {

namespace ids = resources::ids;
namespace panel = resources::ids::seglist;

// The blanks at the ends belong to the headers. The fake driver looks answers and statuses up by
// the exact text, so a key without the blank would not match the call.
const std::string kSelect = "SOUR:LIST:SEGM:SEL ";
const std::string kDefine = "SOUR:LIST:SEGM:DEF ";
const std::string kVoltages = "SOUR:LIST:SEGM:VOLT ";
const std::string kCatalog = "SOUR:LIST:SEGM:CAT? ";
const std::string kDelete = "SOUR:LIST:SEGM:DEL:SEL ";

class SegListTest : public AppTest {
protected:
    // The panel runs against the fake driver in Live mode, so that commands really reach it.
    // Start-up messages are dropped because tests count messages from zero.
    void SetUp() override {
        StartLive();
        backend.messages.clear();
    }

    // Clears the recorded calls after opening, so later checks see only what the operator's action
    // sends. Tests about the opening itself call Frame().ShowPanel directly.
    void ShowPanel() {
        Frame().ShowPanel(resources::LoadString(ids::str::kSegListPanelName));
        ClearCalls();
    }
    SegmentRecord& Segment() const { return App().Segment(); }
    CValueButton& Value() const { return Attached<CValueButton>(panel::kPointValue); }
    std::string Box(int id) const { return Item(id).Text(); }
    // Types into a box and leaves it, as the operator does.
    void TypeAndLeave(int id, const std::string& text) const {
        // Focus, typing and leaving are separate steps because the panel reacts differently to
        // each: a count is committed on leaving, while the name and current point follow the
        // typing.
        Item(id).OperatorFocus();
        Item(id).OperatorType(text);
        Item(id).OperatorLeave();
    }
    void Scroll(int id, gui::Notification line) const { Item(id).OperatorScroll(line); }
    // The text a value button shows for the value within its present range.
    std::string Shown(double value) const {
        CValueButton probe;
        probe.SetRealRange(Value().RealMinimum(), Value().RealMaximum());
        probe.ShowReal(value);
        return probe.Text();
    }
    // Loads the file's text through Get File.
    void Load(const std::string& text) {
        const std::string path = folder.File("load.txt");
        liststest::WriteText(path, text);
        // The answer must be queued before the click, which opens the file dialog and uses it at
        // once.
        backend.fileAnswers.push_back(path);
        Item(panel::kGetFile).OperatorClick();
    }
    std::vector<DriverCall> ListCalls() const {
        std::vector<DriverCall> calls;
        for (const DriverCall& call : driver.calls) {
            // Finding the prefix at position 0 means the header starts with it, which leaves out
            // the amplitude, unit and output queries.
            if (call.header.rfind("SOUR:LIST:SEGM", 0) == 0) {
                calls.push_back(call);
            }
        }
        return calls;
    }
    std::vector<std::string> ListHeaders() const {
        std::vector<std::string> headers;
        for (const DriverCall& call : ListCalls()) {
            headers.push_back(call.header);
        }
        return headers;
    }

    liststest::TempFolder folder;
};

// --- Opening ----------------------------------------------------------------------------------

TEST_F(SegListTest, FirstOpeningShowsFourPointsOnTheLastWithValueZero) {
    // The record starts with a count of 0, and opening raises it to the minimum of 4 and makes the
    // last point current.
    ShowPanel();
    EXPECT_EQ(Segment().pointCount, 4);
    EXPECT_EQ(Segment().currentPoint, 4);
    EXPECT_EQ(Box(panel::kPointCount), "4");
    EXPECT_EQ(Box(panel::kCurrentPoint), "4");
    EXPECT_EQ(Value().Text(), Shown(0.0));
    // The module's 1 V amplitude, read before anything was shown.
    EXPECT_EQ(Value().RealMinimum(), -1.0);
    EXPECT_EQ(Value().RealMaximum(), 1.0);
    // Send and Remove need a name and the box is still empty. The file buttons work without one.
    EXPECT_FALSE(Item(panel::kSendSegment).IsEnabled());
    EXPECT_FALSE(Item(panel::kRemoveSegment).IsEnabled());
    EXPECT_TRUE(Item(panel::kGetFile).IsEnabled());
    EXPECT_TRUE(Item(panel::kSaveFile).IsEnabled());
    EXPECT_EQ(Box(panel::kName), "");
}

TEST_F(SegListTest, OpeningReadsTheAmplitudeAndItsUnitThenTheOutputState) {
    // Starts from another panel and clears its calls, so the list below holds exactly the queries
    // made by opening the segment panel.
    Frame().ShowPanel(resources::LoadString(ids::str::kMainPanelName));
    ClearCalls();
    Frame().ShowPanel(resources::LoadString(ids::str::kSegListPanelName));
    EXPECT_EQ(Headers(), (std::vector<std::string>{"VOLT?", "SOUR:VOLT:UNIT?", "OUTP:STAT?"}));
}

TEST_F(SegListTest, ANegativePointIsShownAsItIsAndKeptByOk) {
    Segment().pointCount = 4;
    Segment().points[4] = -0.5;
    ShowPanel();
    EXPECT_EQ(Value().Text(), FormatEngineering(-0.5));
    backend.PushModalScript([](gui::Dialog& dialog) {
        dialog.Item(gui::kIdOk).OperatorClick();
        return gui::kIdCancel;
    });
    Item(panel::kPointValue).OperatorClick();
    EXPECT_EQ(Segment().points[4], -0.5);
    // No script left means that the edit dialog did open. Without this check a click that did
    // nothing would also leave the point at -0.5.
    EXPECT_EQ(backend.PendingModalScripts(), 0u);
}

// The button shows 6 significant digits; OK on that text keeps the point as it was.
TEST_F(SegListTest, OkOnTheShownTextKeepsAPointOfMoreDigitsExact) {
    // Each value needs more digits than the button shows: 0.1234567 appears rounded to six digits.
    // Storing the shown text again would change the point, so OK on unchanged text must not write
    // it back.
    for (const double point : {0.1234567, -0.98765432, 1.0 / 3}) {
        SCOPED_TRACE(point);
        Segment().pointCount = 4;
        Segment().points[4] = point;
        // Going by way of the main panel makes the segment panel open afresh with the new point.
        Frame().ShowPanel(resources::LoadString(ids::str::kMainPanelName));
        ShowPanel();
        backend.PushModalScript([](gui::Dialog& dialog) {
            dialog.Item(gui::kIdOk).OperatorClick();
            return gui::kIdCancel;
        });
        Item(panel::kPointValue).OperatorClick();
        EXPECT_EQ(Segment().points[4], point);
        EXPECT_EQ(backend.PendingModalScripts(), 0u);
    }
}

// One instrument setting and the peak voltage it must give: load and impedance are the reply texts
// as the instrument sends them.
struct UnitCase {
    const char* unit;
    double amplitude;
    const char* load;
    const char* impedance;
    double peak;
};

// V, VPK and VRMS amplitudes are used as they are, and VPP is halved. For power units the peak is
// the square root of power times resistance: 10 DBM is 0.01 W, and with 75 ohms that gives
// sqrt(0.75). A load of 9.9E+37 counts as open, so the impedance replaces it: 0.02 W with 75 ohms
// gives sqrt(1.5).
TEST_F(SegListTest, ThePointRangeIsTheAmplitudeAsAPeakVoltage) {
    const std::vector<UnitCase> cases{
        {"V", 1.5, "+5.00000000E+001", "+5.00000000E+001", 1.5},
        {"VPK", 2, "+5.00000000E+001", "+5.00000000E+001", 2},
        {"VPP", 3, "+5.00000000E+001", "+5.00000000E+001", 1.5},
        {"VRMS", 0.5, "+5.00000000E+001", "+5.00000000E+001", 0.5},
        {"DBM", 0, "+5.00000000E+001", "+5.00000000E+001", std::sqrt(0.05)},
        {"DBM", 10, "+7.50000000E+001", "+5.00000000E+001", std::sqrt(0.75)},
        {"W", 0.02, "+9.90000000E+037", "+7.50000000E+001", std::sqrt(1.5)},
        {"W", 0.02, "+5.00000000E+001", "+7.50000000E+001", 1.0},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.load);
        driver.texts["SOUR:VOLT:UNIT?"] = c.unit;
        driver.numbers["VOLT?"] = c.amplitude;
        driver.texts["OUTP:LOAD?"] = c.load;
        driver.texts["OUTP:IMP?"] = c.impedance;
        ShowPanel();
        // The power cases go through a logarithm or a square root, so the peak is compared with a
        // small tolerance, while the minimum must mirror it exactly.
        EXPECT_NEAR(Value().RealMaximum(), c.peak, 1e-12);
        EXPECT_EQ(Value().RealMinimum(), -Value().RealMaximum());
    }
}

TEST_F(SegListTest, APowerUnitAsksForTheLoadAndForAnOpenOneTheImpedance) {
    driver.texts["SOUR:VOLT:UNIT?"] = "DBM";
    driver.texts["OUTP:LOAD?"] = "+9.90000000E+037";
    Frame().ShowPanel(resources::LoadString(ids::str::kSegListPanelName));
    ClearCalls();
    // A step of the point arrow reads the range again, which shows the queries without those of
    // opening. The impedance is asked last because the load's reply decides whether it is needed.
    Scroll(panel::kCurrentPointArrows, gui::Notification::ScrollLineDown);
    EXPECT_EQ(Headers(),
              (std::vector<std::string>{"VOLT?", "SOUR:VOLT:UNIT?", "OUTP:LOAD?", "OUTP:IMP?"}));
}

TEST_F(SegListTest, ReopeningShowsTheStoredNameAndTheLastPoint) {
    Segment().name = "RAMP";
    Segment().pointCount = 7;
    // The stored current point 2 is not kept: opening always moves to the last point, here 7 with
    // its 0.25.
    Segment().currentPoint = 2;
    Segment().points[7] = 0.25;
    ShowPanel();
    EXPECT_EQ(Box(panel::kName), "RAMP");
    EXPECT_TRUE(Item(panel::kSendSegment).IsEnabled());
    EXPECT_TRUE(Item(panel::kRemoveSegment).IsEnabled());
    EXPECT_EQ(Segment().currentPoint, 7);
    EXPECT_EQ(Value().Text(), Shown(0.25));
}

// --- Name -------------------------------------------------------------------------------------

TEST_F(SegListTest, TheNameIsKeptAsTheBoxShowsItTypedOrLeft) {
    ShowPanel();
    gui::Control& name = Item(panel::kName);
    name.OperatorFocus();
    // There is no leave between these entries, so the record and the two buttons must follow each
    // change of the text by itself.
    name.OperatorType("ABCDEFGHIJ");
    EXPECT_EQ(Segment().name, "ABCDEFGHIJ");
    EXPECT_TRUE(Item(panel::kSendSegment).IsEnabled());
    name.OperatorType("ABCDEFGHIJKLM");
    EXPECT_EQ(Segment().name, "ABCDEFGHIJKLM");
    name.OperatorType("");
    EXPECT_EQ(Segment().name, "");
    EXPECT_FALSE(Item(panel::kSendSegment).IsEnabled());
    EXPECT_FALSE(Item(panel::kRemoveSegment).IsEnabled());
    name.OperatorType("ABCDEFGHIJ");
    name.OperatorLeave();
    EXPECT_EQ(Segment().name, "ABCDEFGHIJ");

    // Opening the panel again fills the box from the record, which shows that the name was stored
    // and not just displayed.
    ShowPanel();
    EXPECT_EQ(Box(panel::kName), "ABCDEFGHIJ");
}

TEST_F(SegListTest, ATenCharacterNameIsSentAndStoredInFull) {
    ShowPanel();
    TypeAndLeave(panel::kName, "abcdefghij");
    EXPECT_EQ(Segment().name, "abcdefghij");
    Item(panel::kSendSegment).OperatorClick();
    EXPECT_EQ(Segment().name, "abcdefghij");
    ASSERT_FALSE(ListCalls().empty());
    // The select command comes first and must carry all ten characters in the case they were
    // typed.
    EXPECT_EQ(ListCalls().front(), CmdString(kSelect, "abcdefghij", 1));
    ShowPanel();
    EXPECT_EQ(Box(panel::kName), "abcdefghij");
}

// --- Count and current point -----------------------------------------------------------------

TEST_F(SegListTest, CountsOutsideFourToHundredAreRefused) {
    ShowPanel();
    // 3 and 101 lie just outside the limits, while x and the empty text hold no number. A refused
    // count puts the old one back into the box when it is left.
    for (const char* typed : {"3", "101", "-5", "x", "", "65540", "-65532"}) {
        SCOPED_TRACE(typed);
        TypeAndLeave(panel::kPointCount, typed);
        EXPECT_EQ(Segment().pointCount, 4);
        EXPECT_EQ(Box(panel::kPointCount), "4");
    }
    TypeAndLeave(panel::kPointCount, "100");
    EXPECT_EQ(Segment().pointCount, 100);
    // The leading blank is skipped and the text after the digits ignored, so this commits 12.
    TypeAndLeave(panel::kPointCount, " 12abc");
    EXPECT_EQ(Segment().pointCount, 12);
    EXPECT_EQ(Segment().currentPoint, 4) << "a count commit leaves the current point";
    // Refusing a count is silent: the box is corrected and no message appears.
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(SegListTest, CurrentPointFollowsTypingWithinTheCount) {
    Segment().pointCount = 6;
    Segment().points[2] = 0.5;
    ShowPanel();
    gui::Control& current = Item(panel::kCurrentPoint);
    current.OperatorFocus();
    // The current point follows each change of the text, so the value button already shows point 2
    // before the box is left.
    current.OperatorType("2");
    EXPECT_EQ(Segment().currentPoint, 2);
    EXPECT_EQ(Value().Text(), Shown(0.5));
    current.OperatorType("7"); // beyond the count: ignored until left
    EXPECT_EQ(Segment().currentPoint, 2);
    current.OperatorLeave();
    EXPECT_EQ(Segment().currentPoint, 2);
    EXPECT_EQ(Box(panel::kCurrentPoint), "2");
    // Points count from 1, so 0 is refused just like a number beyond the count.
    TypeAndLeave(panel::kCurrentPoint, "0");
    EXPECT_EQ(Box(panel::kCurrentPoint), "2");
}

// The starting count is also the starting current point, because opening the panel selects the
// last point.
struct ArrowCase {
    const char* name;
    int arrows;
    gui::Notification line;
    int16_t count;
    int16_t expectedCount;
    int16_t expectedCurrent;
};

TEST_F(SegListTest, ArrowsStopAtTheLimits) {
    using gui::Notification;
    // Raising the count from 99 to 100 leaves the current point on 99: only a count that falls
    // below the current point moves it.
    const std::vector<ArrowCase> cases{
        {"count up at 100", panel::kPointCountArrows, Notification::ScrollLineUp, 100, 100, 100},
        {"count down at 4", panel::kPointCountArrows, Notification::ScrollLineDown, 4, 4, 4},
        {"count up", panel::kPointCountArrows, Notification::ScrollLineUp, 99, 100, 99},
        {"point up at the last", panel::kCurrentPointArrows, Notification::ScrollLineUp, 5, 5, 5},
        {"point down", panel::kCurrentPointArrows, Notification::ScrollLineDown, 5, 5, 4},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Segment().pointCount = c.count;
        ShowPanel();
        Scroll(c.arrows, c.line);
        EXPECT_EQ(Segment().pointCount, c.expectedCount);
        EXPECT_EQ(Segment().currentPoint, c.expectedCurrent);
        EXPECT_EQ(Box(panel::kPointCount), std::to_string(c.expectedCount));
        EXPECT_EQ(Box(panel::kCurrentPoint), std::to_string(c.expectedCurrent));
    }
}

TEST_F(SegListTest, CurrentPointDownStopsAtOne) {
    ShowPanel();
    // Opening selects point 4, so the box is first used to reach the lower end.
    TypeAndLeave(panel::kCurrentPoint, "1");
    Scroll(panel::kCurrentPointArrows, gui::Notification::ScrollLineDown);
    EXPECT_EQ(Segment().currentPoint, 1);
    EXPECT_EQ(Box(panel::kCurrentPoint), "1");
}

TEST_F(SegListTest, LoweringTheCountBelowTheCurrentPointMovesIt) {
    Segment().pointCount = 6;
    Segment().points[5] = -0.75;
    ShowPanel();
    ASSERT_EQ(Segment().currentPoint, 6);
    Scroll(panel::kPointCountArrows, gui::Notification::ScrollLineDown);
    // The last point disappears, so the current point goes from 6 to 5 and the button must show
    // the value of point 5.
    EXPECT_EQ(Segment().pointCount, 5);
    EXPECT_EQ(Segment().currentPoint, 5);
    EXPECT_EQ(Box(panel::kCurrentPoint), "5");
    EXPECT_EQ(Value().Text(), Shown(-0.75));
}

TEST_F(SegListTest, ArrowsCommitWhatWasTypedFirst) {
    ShowPanel();
    // The arrow must commit the typed 20 before it steps, giving 21. Stepping from the stored 4
    // would give 5 and lose the entry.
    Item(panel::kPointCount).OperatorType("20"); // not left
    Scroll(panel::kPointCountArrows, gui::Notification::ScrollLineUp);
    EXPECT_EQ(Segment().pointCount, 21);
    Item(panel::kCurrentPoint).OperatorType("15"); // followed at once
    EXPECT_EQ(Segment().currentPoint, 15);
    // The order matters here: the typed 10 is committed first and pulls the current point from 15
    // to 10, so the arrow that follows finds it already at the last point.
    Item(panel::kPointCount).OperatorType("10");
    Scroll(panel::kCurrentPointArrows, gui::Notification::ScrollLineUp);
    // The count commit moves the current point onto the new last point, where it stays.
    EXPECT_EQ(Segment().pointCount, 10);
    EXPECT_EQ(Segment().currentPoint, 10);
    EXPECT_EQ(Box(panel::kCurrentPoint), "10");
}

TEST_F(SegListTest, ATypedCountBelowTheCurrentPointMovesItIn) {
    Segment().pointCount = 8;
    Segment().points[5] = 0.25;
    ShowPanel();
    ASSERT_EQ(Segment().currentPoint, 8);
    // The same rule as for the count arrow, reached by typing: 8 moves to 5 as soon as the new
    // count is committed.
    TypeAndLeave(panel::kPointCount, "5");
    EXPECT_EQ(Segment().pointCount, 5);
    EXPECT_EQ(Segment().currentPoint, 5);
    EXPECT_EQ(Box(panel::kCurrentPoint), "5");
    EXPECT_EQ(Value().Text(), Shown(0.25));
}

TEST_F(SegListTest, PointArrowsReadTheRangeBeforeTheyShowThePoint) {
    Segment().pointCount = 4;
    Segment().points[3] = -2.25;
    ShowPanel();
    // The amplitude changes behind the panel's back. Point 3 at -2.25 lies outside the old range
    // of 1 V but inside the new 2.5 V, so showing it before reading the range would cut it.
    driver.numbers["VOLT?"] = 2.5;
    Scroll(panel::kCurrentPointArrows, gui::Notification::ScrollLineDown);
    EXPECT_EQ(Headers(), (std::vector<std::string>{"VOLT?", "SOUR:VOLT:UNIT?"}));
    EXPECT_EQ(Value().RealMinimum(), -2.5);
    EXPECT_EQ(Value().RealMaximum(), 2.5);
    EXPECT_EQ(Value().Text(), FormatEngineering(-2.25)) << "not cut to the old 1 V";
}

TEST_F(SegListTest, AFailedRangeReadIsReportedAndNeitherCutsTheShownValueNorOpensTheEdit) {
    Segment().pointCount = 4;
    Segment().points[3] = -3;
    ShowPanel();
    // The panel opened with a range of 1 V, and now the amplitude query times out. With no valid
    // range, -3 must appear uncut.
    driver.statuses["VOLT?"] = VI_ERROR_TMO;
    Scroll(panel::kCurrentPointArrows, gui::Notification::ScrollLineDown);
    EXPECT_EQ(backend.messages.size(), 1u) << "the failed read is reported";
    EXPECT_EQ(Value().Text(), FormatEngineering(-3));

    backend.messages.clear();
    backend.PushModalScript([](gui::Dialog& dialog) {
        dialog.Item(gui::kIdOk).OperatorClick();
        return gui::kIdCancel;
    });
    Item(panel::kPointValue).OperatorClick();
    EXPECT_EQ(backend.messages.size(), 1u);
    // The script is still waiting, so no dialog opened. The edit must not start with a range that
    // could not be read.
    EXPECT_EQ(backend.PendingModalScripts(), 1u) << "no dialog without a range";
    EXPECT_EQ(Segment().points[3], -3.0);
}

TEST_F(SegListTest, TheValueEditIsLimitedToTheAmplitude) {
    driver.numbers["VOLT?"] = 2.0;
    ShowPanel();
    // With an amplitude of 2 V the typed 5 is cut to 2. It is stored although the script returns
    // kIdCancel, so the click on OK decides.
    backend.PushModalScript([](gui::Dialog& dialog) {
        dialog.Item(ids::number::kValueEdit).OperatorType("5");
        dialog.Item(gui::kIdOk).OperatorClick();
        return gui::kIdCancel;
    });
    Item(panel::kPointValue).OperatorClick();
    EXPECT_EQ(Segment().points[4], 2.0);
    // Cancelling keeps the stored value, and the empty script queue shows that both dialogs ran.
    backend.PushModalScript([](gui::Dialog&) { return gui::kIdCancel; });
    Item(panel::kPointValue).OperatorClick();
    EXPECT_EQ(Segment().points[4], 2.0);
    EXPECT_EQ(backend.PendingModalScripts(), 0u);
}

// --- Send, Remove, Show -----------------------------------------------------------------------

TEST_F(SegListTest, SendSendsTheExactVoltageList) {
    ShowPanel();
    // A file may set fewer than the four points that the count box demands.
    Load("1,2,3");
    TypeAndLeave(panel::kName, "Seg1");
    ClearCalls();
    Item(panel::kSendSegment).OperatorClick();
    // The order is fixed: the name is selected, its size defined, then the voltages sent with six
    // decimals and a blank after the last. Comparing all calls also proves that Send asks the
    // instrument nothing.
    const std::vector<DriverCall> expected{CmdString(kSelect, "Seg1", 1), CmdInt(kDefine, 3, 1),
                                           CmdString(kVoltages, "1.000000,2.000000,3.000000 ", 1)};
    EXPECT_EQ(driver.calls, expected);
}

TEST_F(SegListTest, ACommaLocaleChangesNoNumberSentWrittenOrRead) {
    ShowPanel();
    Load("0,1.5,-0.25");
    TypeAndLeave(panel::kName, "S");
    // The switch comes after the typing, so that sending, saving and loading run under the comma
    // locale. A decimal comma would be taken as a separator in each of them.
    if (!k2260::test::EnterCommaLocale()) {
        GTEST_SKIP() << "no comma locale";
    }
    Item(panel::kSendSegment).OperatorClick();
    const std::string path = folder.File("comma.txt");
    backend.fileAnswers.push_back(path);
    Item(panel::kSaveFile).OperatorClick();
    Load("2.5,-1e-07");
    // The locale is restored before the first check that can end the test early.
    k2260::test::LeaveCommaLocale();
    ASSERT_EQ(ListCalls().size(), 3u);
    EXPECT_EQ(ListCalls()[2].argument, "0.000000,1.500000,-0.250000 ");
    EXPECT_EQ(liststest::ReadText(path), "0,1.5,-0.25");
    EXPECT_EQ(Segment().pointCount, 2);
    EXPECT_EQ(Segment().points[1], 2.5);
    EXPECT_EQ(Segment().points[2], -1e-7);
}

TEST_F(SegListTest, ASinglePointIsSentWithItsTrailingBlank) {
    ShowPanel();
    Load("0.5");
    TypeAndLeave(panel::kName, "ONE");
    ClearCalls();
    Item(panel::kSendSegment).OperatorClick();
    ASSERT_EQ(ListCalls().size(), 3u);
    // The defined size must match the number of voltages sent, and the closing blank stays even
    // when no comma precedes it.
    EXPECT_EQ(ListCalls()[1], CmdInt(kDefine, 1, 1));
    EXPECT_EQ(ListCalls()[2].argument, "0.500000 ");
}

TEST_F(SegListTest, ARefusedSendShowsTheQueuedErrorsAndSendsNothingAfter) {
    ShowPanel();
    TypeAndLeave(panel::kName, "BAD");
    // The definition fails after the name was selected, so the voltages must not follow. The
    // message carries the text from the instrument's error queue.
    liststest::RefuseWithQueuedErrors(driver, kDefine, {{-222, "-222,\"Data out of range\""}});
    ClearCalls();
    Item(panel::kSendSegment).OperatorClick();
    EXPECT_EQ(ListHeaders(), (std::vector<std::string>{kSelect, kDefine}));
    EXPECT_EQ(backend.messages, (std::vector<std::string>{
                                    liststest::QueuedErrorMessage("-222,\"Data out of range\"")}));
    // The name stays in the record and in the box, so the operator can try again.
    EXPECT_EQ(Segment().name, "BAD");
    EXPECT_EQ(Box(panel::kName), "BAD");
}

TEST_F(SegListTest, ARefusedRemoveShowsTheErrorAndKeepsTheName) {
    ShowPanel();
    TypeAndLeave(panel::kName, "abc");
    driver.texts[kCatalog] = "ABC";
    // The catalog holds the name, so Remove gets as far as the delete command, and only that is
    // refused. The name may be cleared only after a successful delete.
    liststest::RefuseWithQueuedErrors(driver, kDelete, {{-221, "-221,\"Settings conflict\""}});
    Item(panel::kRemoveSegment).OperatorClick();
    EXPECT_EQ(ListHeaders(), (std::vector<std::string>{kCatalog, kSelect, kDelete}));
    EXPECT_EQ(backend.messages, (std::vector<std::string>{
                                    liststest::QueuedErrorMessage("-221,\"Settings conflict\"")}));
    EXPECT_EQ(Box(panel::kName), "abc");
    EXPECT_EQ(Segment().name, "abc");
    EXPECT_TRUE(Item(panel::kRemoveSegment).IsEnabled());
}

TEST_F(SegListTest, AFailedCatalogReadIsReportedAndShowsOrRemovesNothing) {
    ShowPanel();
    TypeAndLeave(panel::kName, "abc");
    driver.texts[kCatalog] = "ABC";
    // The answer text is still set, but the query reports a time-out. Show and Remove must go by
    // the status and not use that text.
    driver.statuses[kCatalog] = VI_ERROR_TMO;
    for (const int button : {panel::kShowSegments, panel::kRemoveSegment}) {
        SCOPED_TRACE(button);
        ClearCalls();
        backend.messages.clear();
        backend.modalRuns.clear();
        Item(button).OperatorClick();
        EXPECT_EQ(ListHeaders(), (std::vector<std::string>{kCatalog}));
        EXPECT_EQ(backend.messages, (std::vector<std::string>{"Time Out !"}));
        EXPECT_TRUE(backend.modalRuns.empty());
        EXPECT_EQ(Box(panel::kName), "abc");
    }
}

TEST_F(SegListTest, RemoveDeletesOnlyANameInTheCatalog) {
    ShowPanel();
    TypeAndLeave(panel::kName, "abc");
    driver.texts[kCatalog] = "ABC,XYZ";
    Item(panel::kRemoveSegment).OperatorClick();
    EXPECT_EQ(ListHeaders(), (std::vector<std::string>{kCatalog, kSelect, kDelete}));
    // The typed abc matches the catalog's ABC and is sent as ABC. After the delete the empty name
    // also disables both buttons.
    EXPECT_EQ(ListCalls()[1], CmdString(kSelect, "ABC", 1));
    EXPECT_EQ(Box(panel::kName), "");
    EXPECT_EQ(Segment().name, "");
    EXPECT_FALSE(Item(panel::kSendSegment).IsEnabled());
    EXPECT_FALSE(Item(panel::kRemoveSegment).IsEnabled());

    ClearCalls();
    TypeAndLeave(panel::kName, "abc");
    // ABCD only begins with the name, so Remove stops after reading the catalog and keeps what was
    // typed.
    driver.texts[kCatalog] = "XYZ,ABCD";
    Item(panel::kRemoveSegment).OperatorClick();
    EXPECT_EQ(ListHeaders(), (std::vector<std::string>{kCatalog}));
    EXPECT_EQ(Box(panel::kName), "abc");
}

TEST_F(SegListTest, ShowSegmentsShowsTheCatalogSortedAndNothingWhenEmpty) {
    ShowPanel();
    driver.texts[kCatalog] = "";
    Item(panel::kShowSegments).OperatorClick();
    EXPECT_TRUE(backend.modalRuns.empty());

    driver.texts[kCatalog] = "B,A,C";
    std::vector<std::string> shown;
    // The list box is read inside the script, because the dialog exists only while it runs. The
    // catalog arrives as B,A,C and must be shown sorted.
    backend.PushModalScript([&shown](gui::Dialog& dialog) {
        shown = liststest::ListBoxLines(dialog.Item(ids::defined::kNameList));
        return gui::kIdOk;
    });
    Item(panel::kShowSegments).OperatorClick();
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(SegListTest, ShowSegmentsInEmulatedModeShowsNoDialog) {
    // The Live application from SetUp is destroyed before another one starts in emulated mode.
    app.reset();
    StartEmulated();
    ShowPanel();
    backend.modalRuns.clear();
    Item(panel::kShowSegments).OperatorClick();
    EXPECT_TRUE(backend.modalRuns.empty());
}

struct RefusedName {
    const char* label;
    std::string name;
};

// The name becomes part of the message text, where a semicolon starts a new command: A;*RST would
// also send a reset.
TEST_F(SegListTest, NamesThatWouldBreakTheMessageAreRefusedBeforeSending) {
    const std::vector<RefusedName> cases{
        {"command", "A;*RST"}, {"double quote", "A\"B"}, {"single quote", "A'B"},
        {"block", "#9"},       {"CR", "A\rB"},           {"LF", "A\nB"},
        {"TAB", "A\tB"},       {"DEL", "A\x7f"},         {"comma", "A,B"}};
    ShowPanel();
    // The catalog contains each piece around the commas, so Remove cannot pass just because a name
    // is missing. With no call recorded at all, the check must come before even the catalog query.
    driver.texts[kCatalog] = "A;*RST,A,B";
    for (const RefusedName& c : cases) {
        SCOPED_TRACE(c.label);
        for (const int button : {panel::kSendSegment, panel::kRemoveSegment}) {
            ClearCalls();
            backend.messages.clear();
            Item(panel::kName).OperatorType(c.name);
            Item(button).OperatorClick();
            EXPECT_TRUE(driver.calls.empty());
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0],
                      ForbiddenNameMessage(*FindForbiddenNameCharacter(c.name)));
        }
    }
}

// --- Segment file -----------------------------------------------------------------------------

struct LoadCase {
    const char* name;
    std::string text;
    std::vector<double> points;
};

// The files are loaded one after another into the same open panel, so each must replace the count,
// the current point and the value of the one before. The empty file gives one point of 0, and the
// long field is cut after 24 characters, leaving 12345 as a second point.
TEST_F(SegListTest, GetFileFollowsTheReaderRules) {
    const std::vector<LoadCase> cases{
        {"trailing comma", "1,2,3,", {1, 2, 3, 0}},
        {"empty file", "", {0}},
        {"line end", "0.5\n", {0.5}},
        {"two-digit exponents", "2e-07,1E+06", {2e-7, 1e6}},
        {"long field split", "0.000000000000000000000012345", {0, 12345}},
    };
    ShowPanel();
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        const auto count = static_cast<int16_t>(c.points.size());
        EXPECT_EQ(Segment().pointCount, count);
        EXPECT_EQ(Segment().currentPoint, count);
        EXPECT_EQ(Box(panel::kPointCount), std::to_string(count));
        EXPECT_EQ(Box(panel::kCurrentPoint), std::to_string(count));
        for (size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_EQ(Segment().points[k + 1], c.points[k]) << "point " << k + 1;
        }
        EXPECT_EQ(Value().Text(), Shown(c.points.back()));
    }
    EXPECT_TRUE(driver.calls.empty()) << "the instrument is not touched";
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(SegListTest, AFileThatCannotBeReadOrIsTooLongLeavesTheSegment) {
    ShowPanel();
    Load("1,2,3,4,5");
    // A copy, so the record can be compared after both failed loads.
    const SegmentRecord before = Segment();

    backend.fileAnswers.push_back(folder.File("missing.txt"));
    Item(panel::kGetFile).OperatorClick();
    std::string hundredAndOne;
    // The values 0 to 100 make 101 fields, one more than allowed.
    for (int k = 0; k < 101; ++k) {
        hundredAndOne += (k == 0 ? "" : ",") + std::to_string(k);
    }
    Load(hundredAndOne);

    EXPECT_EQ(Segment().pointCount, before.pointCount);
    EXPECT_EQ(Segment().points, before.points);
    EXPECT_EQ(Box(panel::kPointCount), "5");
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1], ListFileTooLongMessage(folder.File("load.txt"), 100, "values"));

    // Cutting at the last comma drops only the value 100. The remaining 100 values must load, so
    // the limit itself is allowed.
    hundredAndOne.resize(hundredAndOne.rfind(','));
    Load(hundredAndOne);
    EXPECT_EQ(Segment().pointCount, 100);
}

TEST_F(SegListTest, SaveFileWritesOnlyTheValuesAndReadsBack) {
    ShowPanel();
    Load("0,1.5,-0.25,100,2e-7,0.333333333");
    const std::string path = folder.File("saved.txt");
    backend.fileAnswers.push_back(path);
    Item(panel::kSaveFile).OperatorClick();
    EXPECT_EQ(liststest::ReadText(path), "0,1.5,-0.25,100,2e-007,0.333333333");
    EXPECT_TRUE(backend.fileRequests.back().confirmOverwrite);

    const SegmentRecord saved = Segment();
    // Replaces the six points by one, so the checks below can pass only if the saved file is read
    // back.
    Load("9");
    backend.fileAnswers.push_back(path);
    Item(panel::kGetFile).OperatorClick();
    EXPECT_EQ(Segment().pointCount, saved.pointCount);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Segment().points[static_cast<size_t>(k)], saved.points[static_cast<size_t>(k)]);
    }
    // Nine digits return exactly, so saving does not round to the six that the button shows.
    EXPECT_EQ(Segment().points[6], 0.333333333);
}

TEST_F(SegListTest, ASaveThatFailsLeavesTheOldFile) {
    ShowPanel();
    // An ordinary file stands where the path needs a folder, so seg.txt cannot be created below
    // it. The file's own text must remain.
    const std::string blocker = folder.File("plain");
    liststest::WriteText(blocker, "old");
    backend.fileAnswers.push_back(blocker + "/seg.txt");
    Item(panel::kSaveFile).OperatorClick();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].find("Cannot save"), std::string::npos);
    EXPECT_EQ(liststest::ReadText(blocker), "old");
}

// --- Show Waveform ----------------------------------------------------------------------------

TEST_F(SegListTest, ShowWaveformLoadsTheSegmentAndShowsTheDisplay) {
    CWaveformDlg* display = App().WaveformDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->IsCreated());
    EXPECT_FALSE(display->IsVisible()) << "created hidden";
    ShowPanel();
    Load("0,1,0,-1");
    Item(panel::kShowWaveform).OperatorClick();
    EXPECT_TRUE(display->IsVisible());
    // The vertical labels take the largest and smallest value, 1 and -1. The horizontal ones run
    // from point 1 to the count of 4.
    EXPECT_EQ(display->Item(ids::waveform::kYMaxLabel).Text(), "1");
    EXPECT_EQ(display->Item(ids::waveform::kYMinLabel).Text(), "-1");
    EXPECT_EQ(display->Item(ids::waveform::kXStartLabel).Text(), "1");
    EXPECT_EQ(display->Item(ids::waveform::kXEndLabel).Text(), "4");
    display->Item(gui::kIdOk).OperatorClick();
    EXPECT_FALSE(display->IsVisible());
    EXPECT_TRUE(display->IsCreated()) << "OK only hides it";
}

TEST_F(SegListTest, ShowWaveformBeforeThePanelWasOpenedDoesNothing) {
    // The count is raised to 4 only when the panel opens, so here there is nothing to draw: the
    // window stays hidden and its labels empty.
    ASSERT_EQ(Segment().pointCount, 0);
    App().ShowWaveform();
    EXPECT_FALSE(App().WaveformDisplay()->IsVisible());
    EXPECT_EQ(App().WaveformDisplay()->Item(ids::waveform::kXEndLabel).Text(), "");
}

TEST_F(SegListTest, TheWaveformDisplayGoesWithTheFrame) {
    Command(ids::cmd::kExit);
    // After the frame has gone the application returns null, so code that can run during closing
    // must check for it.
    EXPECT_EQ(App().WaveformDisplay(), nullptr);
}

} // namespace
} // namespace apptest
