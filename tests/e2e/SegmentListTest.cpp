// The segment list panel in Live mode against the simulator: a segment defined, sent, listed in
// the catalog and removed, and a name that would chain a command refused before anything is
// sent.
#include "../lists/ListBoxLines.h"
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "app/MainFrame.h"
#include "controls/EngineeringNumber.h"
#include "controls/ValueButton.h"
#include "lists/ListCatalog.h"
#include "lists/ListNameCheck.h"
#include "panels/Panel.h"
#include "panels/PanelDialog.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>

namespace e2e {
namespace {

namespace ids = resources::ids;
namespace panel = resources::ids::seglist;

class SegmentListTest : public FrontPanelTest {
protected:
    // Boxes raised during the start-up are dropped, so a test can compare the recorded boxes with
    // exactly what the panel itself raised.
    void StartOn(const Simulator& simulator) {
        FrontPanelTest::StartOn(simulator);
        backend_.ClearBoxes();
    }
    // Opens the panel on the segment as a loaded file leaves it.
    void ShowPanelWith(const std::vector<double>& points) {
        // Points are stored from index 1: {0, 1, 0, -1} fills points[1] to points[4] with a count
        // of 4. The record is filled before the panel is shown, and nothing here checks the size
        // against the array.
        SegmentRecord& segment = App().Segment();
        segment.pointCount = static_cast<int16_t>(points.size());
        std::copy(points.begin(), points.end(), segment.points.begin() + 1);
        Frame().ShowPanel(resources::LoadString(ids::str::kSegListPanelName));
    }
    void Click(int id) {
        Item(id).OperatorClick();
        ProcessEvents();
    }
    CValueButton& Value() {
        auto* button = dynamic_cast<CValueButton*>(Item(panel::kPointValue).Handler());
        // A control without this handler throws, which fails the test with a reason instead of a
        // null dereference.
        if (button == nullptr) {
            throw std::logic_error("the point value has no value button");
        }
        return *button;
    }
    std::string ReadFile(const std::string& name) {
        // A file that cannot be opened reads as an empty string, so a save that wrote nothing
        // shows up as a failed comparison.
        std::ifstream file(scratch_.Path() / name);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SegmentListTest, ANegativePointLoadedShownAndConfirmedIsSavedAsItWas) {
    Simulator simulator(scratch_.Path(), "sim");
    ASSERT_EQ(simulator.Ask("SOUR:FUNC USER;:SOUR:VOLT:UNIT V;:VOLT 1;*OPC?"), "1");
    StartOn(simulator);
    // Marks the end of the set-up and start-up traffic, so the slice compared below holds only
    // what the panel sent.
    const size_t before = simulator.Log().size();
    Frame().ShowPanel(resources::LoadString(ids::str::kSegListPanelName));
    // The file has to be queued before the click, because the dialog asks for it while the click
    // is being handled.
    backend_.AnswerNextFile(scratch_.Write("in.txt", "-0.5").string());
    Click(panel::kGetFile);
    EXPECT_EQ(Value().Text(), FormatEngineering(-0.5));
    // OK is pressed with nothing typed, so the value goes through the edit dialog and must come
    // out as the same -0.5, sign included.
    backend_.AnswerNextModal([](gui::Dialog& dialog) { dialog.Item(gui::kIdOk).OperatorClick(); });
    Click(panel::kPointValue);
    backend_.AnswerNextFile((scratch_.Path() / "out.txt").string());
    Click(panel::kSaveFile);

    EXPECT_EQ(ReadFile("out.txt"), "-0.5");
    // The single point of the file sits at index 1, the first one in use.
    EXPECT_EQ(App().Segment().points[1], -0.5);
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    // The range came from the amplitude and its unit, read on opening and for the edit.
    const std::vector<std::string> log = simulator.Log();
    const std::vector<std::string> panelLog(log.begin() + static_cast<std::ptrdiff_t>(before),
                                            log.end());
    // The match is exact and in order. All five messages are queries, so loading, confirming and
    // saving a point changed nothing on the instrument.
    EXPECT_THAT(panelLog,
                ::testing::ElementsAre("VOLT?;*ESR?", "SOUR:VOLT:UNIT?;*ESR?", "OUTP:STAT?;*ESR?",
                                       "VOLT?;*ESR?", "SOUR:VOLT:UNIT?;*ESR?"));
}

TEST_F(SegmentListTest, InDbmThePointRangeIsThePeakVoltageTheInstrumentMeans) {
    Simulator simulator(scratch_.Path(), "sim");
    // For a sine, 3 dBm is about 1.995 mW, which into 75 ohms gives 0.387 V rms or 0.547 V peak.
    // Into 50 ohms it would be 0.447 V, so a range worked out for the wrong load would miss the
    // tolerance.
    ASSERT_EQ(simulator.Ask("SOUR:FUNC USER;:SOUR:VOLT:UNIT DBM;:VOLT 3;:OUTP:LOAD 75;*OPC?"), "1");
    StartOn(simulator);
    ShowPanelWith({0, 0, 0, -0.25});
    // The expected peak is the simulator's own conversion. It is asked for after the panel has
    // opened, because the question switches the unit to VPK and the panel must have met DBM.
    const auto peak = simulator.Ask("SOUR:VOLT:UNIT VPK;:VOLT?");
    ASSERT_TRUE(peak.has_value());
    EXPECT_NEAR(Value().RealMaximum(), std::stod(*peak), 1e-6);
    EXPECT_EQ(Value().RealMinimum(), -Value().RealMaximum());
    EXPECT_EQ(Value().Text(), FormatEngineering(-0.25));
}

TEST_F(SegmentListTest, ASegmentIsSentListedAndRemoved) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    // These values are exact in binary, so they can be compared with == after the trip through
    // text and back.
    ShowPanelWith({0, 0.5, 1, 0.5, 0, -0.5, -1, -0.25});
    Item(panel::kName).OperatorType("wave1");
    Click(panel::kSendSegment);
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());

    // The name typed in lower case is listed in capitals, and the later steps expect that form.
    EXPECT_EQ(simulator.Ask("SOUR:LIST:SEGM:CAT?"), "WAVE1");
    const auto points = simulator.Ask("SOUR:LIST:SEGM:SEL WAVE1;:SOUR:LIST:SEGM:VOLT?");
    ASSERT_TRUE(points.has_value());
    std::vector<double> values;
    // The catalog splitter also serves to take the voltage reply apart into its fields.
    for (const std::string& field : SplitCatalog(*points)) {
        values.push_back(std::stod(field));
    }
    EXPECT_EQ(values, (std::vector<double>{0, 0.5, 1, 0.5, 0, -0.5, -1, -0.25}));
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"");

    std::vector<std::string> shown;
    // The closure fills shown by reference while the click below runs the dialog, so the list is
    // complete when it is compared.
    backend_.AnswerNextModal([&shown](gui::Dialog& dialog) {
        shown = liststest::ListBoxLines(dialog.Item(ids::defined::kNameList));
        dialog.Item(gui::kIdOk).OperatorClick();
    });
    Click(panel::kShowSegments);
    EXPECT_EQ(shown, (std::vector<std::string>{"WAVE1"}));

    Click(panel::kRemoveSegment);
    // Removal has to show on both sides: the instrument's catalog is empty, and so is the name
    // field of the panel.
    EXPECT_EQ(simulator.Ask("SOUR:LIST:SEGM:CAT?"), "");
    EXPECT_EQ(Item(panel::kName).Text(), "");
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
}

TEST_F(SegmentListTest, ANameTooLongForTheInstrumentIsRefusedThereAndTheRefusalShown) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    ShowPanelWith({0, 1, 0, -1});
    // Thirteen harmless characters pass the program's own character check, so this refusal has to
    // come from the instrument.
    Item(panel::kName).OperatorType("thirteen_char");
    Click(panel::kSendSegment);

    EXPECT_THAT(backend_.BoxTexts(),
                ::testing::ElementsAre("Instrument reports error: Character data too long"));
    const std::vector<std::string> log = simulator.Log();
    EXPECT_THAT(log, ::testing::Contains("SOUR:LIST:SEGM:SEL thirteen_char;*ESR?"));
    // Defining the 4 points would be a later step of sending; it must not follow a name that was
    // refused.
    EXPECT_EQ(CountOf(log, "SOUR:LIST:SEGM:DEF 4;*ESR?"), 0) << "nothing sent after the refusal";
    EXPECT_EQ(App().Segment().name, "thirteen_char");
    EXPECT_EQ(Item(panel::kName).Text(), "thirteen_char");
    // The empty text before the semicolon is the catalog. The +0 shows that the error was already
    // taken out of the queue when it was reported.
    EXPECT_EQ(simulator.Ask("SOUR:LIST:SEGM:CAT?;:SYST:ERR?"), ";+0,\"No error\"");
}

TEST_F(SegmentListTest, ANameThatWouldChainACommandNeverReachesTheInstrument) {
    Simulator simulator(scratch_.Path(), "sim");
    ASSERT_EQ(simulator.Ask("VOLT 1.25;*OPC?"), "1");
    StartOn(simulator);
    ShowPanelWith({0, 1, 0, -1});
    // A semicolon would end the select command and let *RST run as a command of its own. Quotes
    // open a string, # starts a data block and a line feed ends the message.
    for (const std::string name : {"A;*RST", "A\"B", "A'B", "#1", "A\nB"}) {
        SCOPED_TRACE(name);
        const size_t before = simulator.Log().size();
        backend_.ClearBoxes();
        Item(panel::kName).OperatorType(name);
        const auto start = std::chrono::steady_clock::now();
        Click(panel::kSendSegment);
        // The refusal needs no reply from the instrument, so a long delay would mean that
        // something had waited for one.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(simulator.Log().size(), before) << "nothing sent";
        EXPECT_EQ(
            backend_.BoxTexts(),
            (std::vector<std::string>{ForbiddenNameMessage(*FindForbiddenNameCharacter(name))}));
    }
    // The amplitude set at the start is the witness: a reset that got through would have lost the
    // 1.25.
    EXPECT_EQ(simulator.Ask("VOLT?"), "+1.25000000E+000");
    EXPECT_EQ(simulator.Ask("SOUR:LIST:SEGM:CAT?"), "");
}

} // namespace
} // namespace e2e
