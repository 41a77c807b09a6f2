// The frequency list panel on the headless backend: what it shows when it opens, its count
// rules and arrows, the frequency edit within the instrument's range, and the exact list Send
// Frequency List sends.
#include "ListPanelFixture.h"
#include "QueuedErrors.h"
#include "controls/EngineeringNumber.h"
#include "controls/ValueButton.h"
#include "resources/ResourceIds.h"

namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;
namespace panel = resources::ids::freqlist;
using liststest::kDown;
using liststest::kUp;

class FreqListPanelTest : public liststest::ListPanelTest {
protected:
    // The list belongs to the application and not to the panel, so tests can prepare it before
    // opening and inspect it at any time.
    FrequencyListRecord& Record() const { return App().FrequencyList(); }
    void Open() const { Command(cmd::kFreqListPanel); }
    std::string Shown() const { return Attached<CValueButton>(panel::kFrequency).Text(); }

    // Frequencies k * 1000 Hz at points 1 to count.
    void Fill(int16_t count, int16_t current) const {
        // Nothing is checked here, so a test can also set a current point beyond the count.
        Record().pointCount = count;
        Record().currentPoint = current;
        for (int point = 1; point <= count; ++point) {
            // Points count from 1 and index the array directly; slot 0 is left alone.
            Record().frequencies[point] = point * 1000.0;
        }
    }
};

TEST_F(FreqListPanelTest, FirstOpeningShowsOnePointOfZeroHertz) {
    StartEmulated();
    Open();
    EXPECT_EQ(Item(panel::kPointCount).Text(), "1");
    EXPECT_EQ(Item(panel::kCurrentPoint).Text(), "1");
    EXPECT_EQ(Shown(), FormatEngineering(0.0));
    EXPECT_EQ(Record().pointCount, 1);
    EXPECT_EQ(Record().currentPoint, 1);
}

TEST_F(FreqListPanelTest, ACurrentPointBeyondTheCountRaisesTheCountOnOpening) {
    StartEmulated();
    Fill(3, 6);
    Open();
    // The count gives way, not the current point: 3 points with point 6 current become 6 points.
    EXPECT_EQ(Record().pointCount, 6);
    EXPECT_EQ(Item(panel::kPointCount).Text(), "6");
    EXPECT_EQ(Item(panel::kCurrentPoint).Text(), "6");
}

TEST_F(FreqListPanelTest, TypingAndArrowsTakeTheSameCountsFromOneToAHundred) {
    StartEmulated();
    Open();
    Arrow(panel::kPointCountArrows, kDown);
    EXPECT_EQ(Record().pointCount, 1);
    for (const int16_t count : {2, 3}) {
        Arrow(panel::kPointCountArrows, kUp);
        EXPECT_EQ(Record().pointCount, count);
        EXPECT_EQ(Item(panel::kPointCount).Text(), std::to_string(count));
    }
    // Before stepping, an arrow commits what the boxes hold.
    Item(panel::kPointCount).OperatorType("2");
    Arrow(panel::kPointCountArrows, kUp);
    EXPECT_EQ(Record().pointCount, 3);
    for (const char* typed : {"1", "2", "3"}) {
        SCOPED_TRACE(typed);
        Enter(panel::kPointCount, typed);
        EXPECT_EQ(Record().pointCount, std::stoi(typed));
        EXPECT_EQ(Item(panel::kPointCount).Text(), typed);
    }
    for (const char* refused : {"0", "101", "65540", "-65535"}) {
        SCOPED_TRACE(refused);
        Enter(panel::kPointCount, refused);
        EXPECT_EQ(Record().pointCount, 3);
        EXPECT_EQ(Item(panel::kPointCount).Text(), "3");
    }
    Enter(panel::kPointCount, "100");
    Arrow(panel::kPointCountArrows, kUp);
    EXPECT_EQ(Record().pointCount, 100);
}

TEST_F(FreqListPanelTest, ATypedCountBelowTheCurrentPointMovesItIn) {
    StartEmulated();
    Fill(8, 8);
    Open();
    Enter(panel::kPointCount, "5");
    EXPECT_EQ(Record().pointCount, 5);
    EXPECT_EQ(Record().currentPoint, 5);
    EXPECT_EQ(Item(panel::kCurrentPoint).Text(), "5");
    EXPECT_EQ(Shown(), FormatEngineering(5000));
    Enter(panel::kPointCount, "7"); // a count above the current point leaves it
    EXPECT_EQ(Record().currentPoint, 5);
}

TEST_F(FreqListPanelTest, ArrowsCommitATypedCurrentPointBeforeStepping) {
    StartEmulated();
    Fill(8, 1);
    Open();
    Item(panel::kCurrentPoint).OperatorType("6"); // followed at once
    EXPECT_EQ(Shown(), FormatEngineering(6000));
    Item(panel::kCurrentPoint).OperatorType("9"); // beyond the count: ignored while typing
    EXPECT_EQ(Record().currentPoint, 6);
    // The box still holds the 9 that was ignored. The commit falls back to point 6, so the step
    // gives 7 and not 8 or 10.
    Arrow(panel::kCurrentPointArrows, kUp);
    EXPECT_EQ(Record().currentPoint, 7);
    EXPECT_EQ(Item(panel::kCurrentPoint).Text(), "7");
    EXPECT_EQ(Shown(), FormatEngineering(7000));
    // Three steps from 7 would give 10, but the current point stops at the count of 8.
    Arrow(panel::kCurrentPointArrows, kUp, 3);
    EXPECT_EQ(Record().currentPoint, 8);
}

TEST_F(FreqListPanelTest, LoweringTheCountBelowTheCurrentPointMovesIt) {
    StartEmulated();
    Fill(5, 5);
    Open();
    // Point 5 no longer exists with a count of 4, so the last remaining point becomes current and
    // the frequency shown must follow it.
    Arrow(panel::kPointCountArrows, kDown);
    EXPECT_EQ(Record().pointCount, 4);
    EXPECT_EQ(Record().currentPoint, 4);
    EXPECT_EQ(Item(panel::kCurrentPoint).Text(), "4");
    EXPECT_EQ(Shown(), FormatEngineering(4000));
}

TEST_F(FreqListPanelTest, AnEnteredFrequencyIsKeptWithinTheInstrumentsRange) {
    // The limits come from the instrument's own answers, so this test needs the live instrument
    // with a fake driver behind it.
    driver.numbers["FREQ? MIN"] = 0.001;
    driver.numbers["FREQ? MAX"] = 42.9e6;
    StartLive();
    Open();
    // 99M lies above the maximum and is stored as 42.9e6; 2.5k lies within the range and is stored
    // as 2500.
    for (const auto& [typed, stored] :
         std::vector<std::pair<std::string, double>>{{"99M", 42.9e6}, {"2.5k", 2500}}) {
        SCOPED_TRACE(typed);
        backend.PushModalScript([typed](gui::Dialog& dialog) {
            dialog.Item(ids::number::kValueEdit).OperatorType(typed);
            dialog.Item(gui::kIdOk).OperatorClick();
            return gui::kIdCancel;
        });
        Item(panel::kFrequency).OperatorClick();
        // A newly opened panel is at point 1, so the edit lands in slot 1.
        EXPECT_EQ(Record().frequencies[1], stored);
        EXPECT_EQ(Shown(), FormatEngineering(stored));
    }
}

TEST_F(FreqListPanelTest, AFailingRangeQueryEndsTheEditBeforeTheDialog) {
    StartLive();
    Open();
    // Set only after opening, so that the failure meets the edit and not the start-up.
    driver.statuses["FREQ? MAX"] = VI_ERROR_IO;
    backend.modalRuns.clear();
    Item(panel::kFrequency).OperatorClick();
    EXPECT_TRUE(backend.modalRuns.empty());
    // The edit ends without a message of its own.
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(FreqListPanelTest, SendListsEachFrequencyInFixedPoint) {
    StartLive();
    Open();
    // Six decimals whatever the size: 1e7 is written out without an exponent, and 1234.5678901 is
    // rounded to 1234.567890.
    const std::vector<std::pair<std::vector<double>, std::string>> lists{
        {{1000}, "1000.000000"},
        {{1000, 2500.5}, "1000.000000,2500.500000"},
        {{0.25, 1e7, 1234.5678901}, "0.250000,10000000.000000,1234.567890"}};
    for (const auto& [frequencies, text] : lists) {
        SCOPED_TRACE(text);
        // The record is changed behind the open panel, so the button must build its list from the
        // record and not from what the panel showed on opening.
        Record().pointCount = static_cast<int16_t>(frequencies.size());
        std::copy(frequencies.begin(), frequencies.end(), Record().frequencies.begin() + 1);
        // The comparison covers all recorded calls, so those of earlier rounds and of opening must
        // be gone.
        ClearCalls();
        Item(panel::kSendList).OperatorClick();
        EXPECT_EQ(driver.calls, std::vector<DriverCall>{CmdString("SOUR:LIST2:FREQ ", text, 1)});
    }
}

TEST_F(FreqListPanelTest, ARefusedListShowsTheQueuedErrorAndKeepsThePanel) {
    StartLive();
    Fill(2, 2);
    Open();
    liststest::RefuseWithQueuedErrors(driver, "SOUR:LIST2:FREQ ",
                                      {{-222, "-222,\"Data out of range\""}});
    ClearCalls();
    Item(panel::kSendList).OperatorClick();
    EXPECT_EQ(Headers(), (std::vector<std::string>{"SOUR:LIST2:FREQ ", "kvx2260_error_query",
                                                   "kvx2260_error_query"}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{
                                    liststest::QueuedErrorMessage("-222,\"Data out of range\"")});
    EXPECT_EQ(Item(panel::kPointCount).Text(), "2");
    EXPECT_EQ(Item(panel::kCurrentPoint).Text(), "2");
    EXPECT_EQ(Shown(), FormatEngineering(2000));
}

} // namespace
