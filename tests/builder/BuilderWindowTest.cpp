// The builder's window on the headless backend, in Emulated mode (what is sent shows in the
// I/O trace) and in Live mode on the in-process driver (the exact calls): loading, preview,
// Send with its checks, To Segment Panel and Save.
#include "SoundFileWriter.h"
#include "builder/WaveformBuilderDlg.h"
#include "lists/ListFileIo.h"
#include "lists/ListFileText.h"
#include "lists/TempFolder.h"
#include "panels/Panel.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "support/AppFixture.h"
#include "support/RecordingPainter.h"

#include <cmath>
#include <gmock/gmock.h>

namespace apptest {
namespace {

namespace ids = resources::ids;
namespace b = resources::ids::wavebuilder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the builder as an operator would, through its controls, and checks what reaches the
// backend's message list, the I/O trace or the driver's call list. Each test starts the
// application in one mode, calls Open, fills in the fields and only then clicks. googletest builds
// a new fixture for each test, so neither built segments nor files carry over.
class BuilderWindowTest : public AppTest {
protected:
    CWaveformBuilderDlg& Open() {
        Command(ids::cmd::kWaveformBuilder);
        CWaveformBuilderDlg* builder = Frame().WaveformBuilder();
        if (builder == nullptr || !builder->IsVisible()) {
            // A helper that returns a reference cannot use the ASSERT macros, which need a void
            // function, so a missing window ends the test by exception.
            throw std::logic_error("the builder did not open");
        }
        // Emulated mode's start-up message is no concern here.
        backend.messages.clear();
        return *builder;
    }
    // Looks the builder up afresh and dereferences it unchecked, so Open must have succeeded
    // first.
    gui::Control& B(int id) { return Frame().WaveformBuilder()->Item(id); }
    void Type(int id, const std::string& text) {
        B(id).OperatorFocus();
        B(id).OperatorType(text);
        B(id).OperatorLeave();
    }
    // The source is switched first because the formula field is disabled while the file source is
    // selected. Load comes last, as it builds the segment from the fields as they then stand.
    void UseFormula(const std::string& formula, const std::string& points) {
        B(b::kSource).OperatorSelect(1);
        Type(b::kFormula, formula);
        Type(b::kPoints, points);
        B(b::kLoad).OperatorClick();
    }
    // Leaves the points field alone, so after a load that field shows the count taken from the
    // file.
    void LoadFile(const std::string& path) {
        B(b::kSource).OperatorSelect(0);
        Type(b::kFilePath, path);
        B(b::kLoad).OperatorClick();
    }
    // The values of a voltage list as sent.
    static std::vector<double> Volts(const std::string& list) {
        std::vector<double> values;
        // A text of L characters holds at most L separators and so at most L + 1 fields; the limit
        // passed here can never cut a list short.
        const auto fields = SplitListFields(list, list.size() + 1);
        for (const std::string& field : *fields) {
            values.push_back(ReadListReal(field));
        }
        return values;
    }
    // Keeps, in call order, just the segment commands and the amplitude range queries, so that
    // exact comparisons do not depend on other traffic. A search with rfind from position 0 can
    // match only at the start, which makes it a prefix test.
    std::vector<DriverCall> SegmentCalls() const {
        std::vector<DriverCall> kept;
        for (const DriverCall& call : driver.calls) {
            if (call.header.rfind("SOUR:LIST:SEGM", 0) == 0 || call.header.rfind("VOLT?", 0) == 0) {
                kept.push_back(call);
            }
        }
        return kept;
    }

    liststest::TempFolder folder;
};

// Nothing has been built yet, so all three ways of passing a segment on are disabled. Changing the
// source swaps which of the two input fields is enabled.
TEST_F(BuilderWindowTest, OpensFromTheSystemsMenuWithNothingToSendYet) {
    StartEmulated();
    Open();
    EXPECT_EQ(B(b::kSource).Selection(), 0);
    EXPECT_FALSE(B(b::kSend).IsEnabled());
    EXPECT_FALSE(B(b::kSave).IsEnabled());
    EXPECT_FALSE(B(b::kToSegmentPanel).IsEnabled());
    EXPECT_FALSE(B(b::kFormula).IsEnabled());
    B(b::kSource).OperatorSelect(1);
    EXPECT_TRUE(B(b::kFormula).IsEnabled());
    EXPECT_FALSE(B(b::kFilePath).IsEnabled());
}

TEST_F(BuilderWindowTest, EmulatedAFullSegmentFromAFormulaGoesOutAsTheTraceShows) {
    StartEmulated();
    Open();
    UseFormula("sin(2*pi*x) + 0.3*sin(6*pi*x)", "262144");
    EXPECT_EQ(B(b::kSummary).Text().rfind("262144 points, minimum ", 0), 0u)
        << B(b::kSummary).Text();
    Type(b::kName, "bigwave");
    // Cleared after the load, so that the entries read below come from Send alone.
    App().Trace().Clear();
    B(b::kSend).OperatorClick();
    EXPECT_THAT(backend.messages, IsEmpty());

    std::vector<std::string> writes;
    for (const TraceEntry& entry : App().Trace().Entries()) {
        if (entry.direction == TraceDirection::kWrite) {
            writes.push_back(entry.text);
        }
    }
    // Also keeps the unsigned index last - 2 from wrapping round.
    ASSERT_GE(writes.size(), 3u);
    const std::size_t last = writes.size() - 1;
    // The order matters: the segment is selected by name, then given its length, then filled.
    // Writes before these three are not checked.
    EXPECT_EQ(writes[last - 2], "SOUR:LIST:SEGM:SEL bigwave");
    EXPECT_EQ(writes[last - 1], "SOUR:LIST:SEGM:DEF 262144");
    const std::string prefix = "SOUR:LIST:SEGM:VOLT ";
    ASSERT_EQ(writes[last].rfind(prefix, 0), 0u);
    const std::vector<double> sent = Volts(writes[last].substr(prefix.size()));
    ASSERT_EQ(sent.size(), 262144u);
    // A step of 997 checks 263 values spread over the list, from 0 to 261214.
    for (std::size_t k = 0; k < sent.size(); k += 997) {
        // x runs from 0 to 1 with both ends included, hence the division by one less than the
        // number of points.
        const double x = static_cast<double>(k) / 262143.0;
        // Values go out with six decimals, so rounding alone may shift each by up to half of
        // 0.000001.
        EXPECT_NEAR(sent[k], std::sin(2 * M_PI * x) + 0.3 * std::sin(6 * M_PI * x), 5e-7) << k;
    }
}

TEST_F(BuilderWindowTest, ThePreviewOfTheWholeMemoryDrawsTwoPointsAColumn) {
    StartEmulated();
    CWaveformBuilderDlg& builder = Open();
    UseFormula("sin(2*pi*x*50)", "262144");
    headless::RecordingPainter painter;
    gui::Control& plot = B(b::kPlot);
    builder.Plot().DrawItem(plot, painter, {});
    const gui::Rect client = plot.ClientRect();
    const int columns = client.right - client.left - 12;
    ASSERT_GT(columns, 100);
    int traceLines = 0;
    // Both start at the opposite edge, so the first trace point replaces them.
    int top = client.bottom;
    int bottom = client.top;
    bool yellow = false;
    for (const headless::PaintRecord& r : painter.Records()) {
        // The pen colour holds until the next SetPen, so only moves and lines made under the
        // yellow pen count as the trace.
        if (r.op == headless::PaintOp::SetPen) {
            yellow = r.color == gui::Color{255, 255, 0};
        } else if (yellow &&
                   (r.op == headless::PaintOp::LineTo || r.op == headless::PaintOp::MoveTo)) {
            traceLines += r.op == headless::PaintOp::LineTo ? 1 : 0;
            top = std::min(top, r.point.y);
            bottom = std::max(bottom, r.point.y);
        }
    }
    // Two points a column make 2 * columns points in one unbroken line, which starts with a move
    // and needs one line fewer than it has points: 200 points take 199 lines.
    EXPECT_EQ(traceLines, 2 * columns - 1);
    // Fifty periods still reach the top and bottom of the plot (the plot's scale sets the
    // highest value one pixel below its top edge).
    EXPECT_EQ(top, client.top + 7);
    EXPECT_EQ(bottom, client.bottom - 6);
}

TEST_F(BuilderWindowTest, LiveSendSelectsDefinesAndSendsWithErrorChecking) {
    // The driver's answers to the range queries, which Send compares the points with.
    driver.numbers["VOLT? MIN"] = -5.12;
    driver.numbers["VOLT? MAX"] = 5.12;
    StartLive();
    Open();
    UseFormula("n - 1.5", "4");
    Type(b::kName, "Ramp4");
    ClearCalls();
    B(b::kSend).OperatorClick();
    EXPECT_THAT(backend.messages, IsEmpty());
    // The range is read before the first command. With n running from 0 to 3, the formula gives
    // -1.5 to 1.5; the space that ends the list is part of the expected text.
    EXPECT_THAT(SegmentCalls(),
                ElementsAre(Real64Query("VOLT? MIN"), Real64Query("VOLT? MAX"),
                            CmdString("SOUR:LIST:SEGM:SEL ", "Ramp4", 1),
                            CmdInt("SOUR:LIST:SEGM:DEF ", 4, 1),
                            CmdString("SOUR:LIST:SEGM:VOLT ",
                                      "-1.500000,-0.500000,0.500000,1.500000 ", 1)));
}

TEST_F(BuilderWindowTest, APointBeyondTheAmplitudeRangeIsRefusedBeforeAnythingIsSent) {
    driver.numbers["VOLT? MIN"] = -5.12;
    driver.numbers["VOLT? MAX"] = 5.12;
    StartLive();
    Open();
    UseFormula("n * 2", "8"); // 0, 2, 4, 6: point 4 is 6 V
    Type(b::kName, "W");
    ClearCalls();
    B(b::kSend).OperatorClick();
    // Messages count points from 1, so n = 3 is point 4. Points 5 to 8 lie beyond the range too,
    // but only the first is named.
    ASSERT_THAT(backend.messages,
                ElementsAre("Point 4 (6 V) lies beyond the instrument's amplitude range of "
                            "-5.12 to 5.12 V. Nothing was sent."));
    EXPECT_THAT(SegmentCalls(), ElementsAre(Real64Query("VOLT? MIN"), Real64Query("VOLT? MAX")));
}

TEST_F(BuilderWindowTest, ANameThatWouldChainACommandIsRefused) {
    StartLive();
    Open();
    UseFormula("x", "4");
    // A semicolon separates commands in SCPI, so this name would add a reset after the selection.
    Type(b::kName, "A;*RST");
    ClearCalls();
    B(b::kSend).OperatorClick();
    EXPECT_EQ(backend.messages.size(), 1u);
    // Not even the range queries are made: the name is checked before them.
    EXPECT_THAT(SegmentCalls(), IsEmpty());
}

TEST_F(BuilderWindowTest, AFailingSendIsReported) {
    driver.numbers["VOLT? MIN"] = -5.12;
    driver.numbers["VOLT? MAX"] = 5.12;
    // Only the definition fails, after a selection that succeeded, so the test shows that Send
    // stops midway.
    driver.statuses["SOUR:LIST:SEGM:DEF "] = VI_ERROR_TMO;
    StartLive();
    Open();
    UseFormula("x", "4");
    Type(b::kName, "W");
    ClearCalls();
    B(b::kSend).OperatorClick();
    EXPECT_THAT(backend.messages, ElementsAre("Time Out !"));
    for (const DriverCall& call : driver.calls) {
        EXPECT_NE(call.header, "SOUR:LIST:SEGM:VOLT ");
    }
}

TEST_F(BuilderWindowTest, AStereoWavIsLoadedOnTheChosenChannelAndPreviewed) {
    StartEmulated();
    CWaveformBuilderDlg& builder = Open();
    const std::string path = folder.File("clip.wav");
    std::vector<double> frames;
    constexpr std::size_t kFrames = 48000;
    for (std::size_t f = 0; f < kFrames; ++f) {
        const double t = static_cast<double>(f) / 48000.0;
        frames.push_back(0.5 * std::sin(2 * M_PI * 440 * t));
        // The second channel steps from -0.25 to 0.75 halfway. Both levels are exact in binary
        // floating point, so the summary can be compared as text.
        frames.push_back(f < kFrames / 2 ? -0.25 : 0.75);
    }
    buildertest::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, frames);
    LoadFile(path);
    EXPECT_THAT(backend.messages, IsEmpty());
    // Counts frames, not the 96000 single values of both channels.
    EXPECT_EQ(B(b::kPoints).Text(), "48000");
    EXPECT_EQ(B(b::kChannel).Count(), 2);
    EXPECT_EQ(B(b::kSourceInfo).Text(), "48000 samples at 48000 Hz, channel 1 of 2");
    EXPECT_EQ(builder.BuiltSegment().size(), kFrames);

    // Choosing a channel rebuilds the segment at once, without another click on Load.
    B(b::kChannel).OperatorSelect(1);
    EXPECT_EQ(B(b::kSourceInfo).Text(), "48000 samples at 48000 Hz, channel 2 of 2");
    EXPECT_EQ(B(b::kSummary).Text(), "48000 points, minimum -0.25 V, maximum 0.75 V");

    Type(b::kPoints, "1000");
    B(b::kPreview).OperatorClick();
    EXPECT_EQ(builder.BuiltSegment().size(), 1000u);
    // Linear interpolation stays between neighbouring samples, so the extremes are still the two
    // levels.
    EXPECT_EQ(B(b::kSummary).Text(),
              "1000 points, minimum -0.25 V, maximum 0.75 V, resampled linearly from 48000");
}

TEST_F(BuilderWindowTest, ABadFileChangesNothing) {
    StartEmulated();
    CWaveformBuilderDlg& builder = Open();
    const std::string good = folder.File("good.csv");
    liststest::WriteText(good, "volts\n0\n1\n0\n-1\n");
    LoadFile(good);
    ASSERT_THAT(backend.messages, IsEmpty());
    const std::vector<double> built = builder.BuiltSegment();
    const std::string summary = B(b::kSummary).Text();
    EXPECT_EQ(built, (std::vector<double>{0, 1, 0, -1}));

    const std::string bad = folder.File("bad.csv");
    // The fault comes after two good lines, so a reader that stored values as it went would
    // already have replaced the segment.
    liststest::WriteText(bad, "1\n2\n3;4\n");
    LoadFile(bad);
    ASSERT_THAT(backend.messages, ElementsAre("\"" + bad +
                                              "\": Line 3, column 1: \"3;4\" is not a number. "
                                              "Nothing was changed."));
    EXPECT_EQ(builder.BuiltSegment(), built);
    EXPECT_EQ(B(b::kSummary).Text(), summary);
    EXPECT_EQ(B(b::kPoints).Text(), "4");
}

TEST_F(BuilderWindowTest, ToSegmentPanelTakesUpTo100PointsAsGetFileWould) {
    StartEmulated();
    // The panel is on show before the transfer, so the test also covers its refresh.
    Frame().ShowPanel(resources::LoadString(ids::str::kSegListPanelName));
    Open();
    UseFormula("n / 10", "5");
    ASSERT_TRUE(B(b::kToSegmentPanel).IsEnabled());
    B(b::kToSegmentPanel).OperatorClick();
    const SegmentRecord& segment = App().Segment();
    EXPECT_EQ(segment.pointCount, 5);
    EXPECT_EQ(segment.currentPoint, 5);
    // The record counts its points from 1: index 5 holds n = 4, which is 4 / 10.
    EXPECT_EQ(segment.points[5], 0.4);
    // The panel on show shows the new record.
    EXPECT_EQ(Item(ids::seglist::kPointCount).Text(), "5");
    EXPECT_EQ(Item(ids::seglist::kCurrentPoint).Text(), "5");

    // 101 and 100 are the two sides of the panel's limit.
    UseFormula("x", "101");
    EXPECT_FALSE(B(b::kToSegmentPanel).IsEnabled());
    UseFormula("x", "100");
    EXPECT_TRUE(B(b::kToSegmentPanel).IsEnabled());
}

TEST_F(BuilderWindowTest, SaveWritesTheSegmentFileOfAnyLengthWhichTheSegmentPanelStillRefuses) {
    StartEmulated();
    Open();
    UseFormula("n", "200");
    const std::string path = folder.File("long.seg");
    // Queued before the click, because the file dialog is answered from this list during it.
    backend.fileAnswers.push_back(path);
    B(b::kSave).OperatorClick();
    ASSERT_THAT(backend.messages, IsEmpty());
    std::string text;
    ASSERT_TRUE(ReadBoundedFile(path, text, 1 << 20).ok);
    // Whole values are saved without decimals, unlike in the list sent to the instrument.
    EXPECT_EQ(text.substr(0, 10), "0,1,2,3,4,");
    EXPECT_EQ(Volts(text).size(), 200u);

    Frame().ShowPanel(resources::LoadString(ids::str::kSegListPanelName));
    const int16_t before = App().Segment().pointCount;
    backend.fileAnswers.push_back(path);
    Item(ids::seglist::kGetFile).OperatorClick();
    EXPECT_EQ(App().Segment().pointCount, before);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].find("more than 100 values"), std::string::npos);
}

TEST_F(BuilderWindowTest, PeakAndOffsetScaleTheSegment) {
    StartEmulated();
    CWaveformBuilderDlg& builder = Open();
    EXPECT_FALSE(B(b::kPeak).IsEnabled());
    // Peak and offset can be typed only once this scaling is chosen, and both must be in place
    // before UseFormula loads.
    B(b::kScaling).OperatorSelect(1);
    ASSERT_TRUE(B(b::kPeak).IsEnabled());
    Type(b::kPeak, "2");
    Type(b::kOffset, "0,5");
    UseFormula("n", "5");
    // The formula's 0 to 4 becomes -2 to 2 for a peak of 2, then 0.5 is added. The offset was
    // typed with a decimal comma.
    EXPECT_EQ(builder.BuiltSegment(), (std::vector<double>{-1.5, -0.5, 0.5, 1.5, 2.5}));
    EXPECT_EQ(B(b::kSummary).Text(), "5 points, minimum -1.5 V, maximum 2.5 V");
}

TEST_F(BuilderWindowTest, BadShapingFieldsAreNamed) {
    StartEmulated();
    Open();
    UseFormula("x", "3");
    EXPECT_THAT(backend.messages,
                ElementsAre("The number of points must be a whole number from 4 to 262144."));
    backend.messages.clear();
    // With five points x is n / 4, so n = 2 gives exactly 0.5 and a division by zero.
    UseFormula("1/(x-0.5)", "5");
    EXPECT_THAT(backend.messages,
                ElementsAre("The formula gives no finite number at n = 2 (x = 0.5)."));
    // Neither attempt built a segment, so there is still nothing to send.
    EXPECT_FALSE(B(b::kSend).IsEnabled());
}

} // namespace
} // namespace apptest
