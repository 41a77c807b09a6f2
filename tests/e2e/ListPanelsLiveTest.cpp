// The list panels in Live mode against the simulator: a segment and a sequence made on the
// panels end up playing, a frequency list reaches the instrument, and a name from a file that
// could chain a command never reaches it.
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "lists/ListNameCheck.h"
#include "panels/Panel.h"
#include "panels/PanelDialog.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>

namespace e2e {
namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;
namespace seglist = resources::ids::seglist;
namespace seqlist = resources::ids::seqlist;
namespace freqlist = resources::ids::freqlist;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Panel tests that begin from a clean start in Live mode. The helpers act on whichever panel is
// shown, so a test switches panels with Command before it uses that panel's ids.
class ListPanelsLiveTest : public FrontPanelTest {
protected:
    // Hides the fixture's StartOn, and the qualified call below keeps it from calling itself. With
    // no box at start-up, the boxes a test finds later come from its own actions.
    void StartOn(const Simulator& simulator) {
        FrontPanelTest::StartOn(simulator);
        ASSERT_THAT(backend_.BoxTexts(), IsEmpty());
    }
    // A click that opens a dialog needs its answer queued beforehand, since the dialog runs inside
    // OperatorClick.
    void Click(int id) {
        Item(id).OperatorClick();
        ProcessEvents();
    }
    // The names the next Currently Defined Lists dialog lists, answered with OK.
    void ListNextDefinedLists(std::vector<std::string>& names) {
        // The vector is captured by reference and filled when the dialog runs, so it must live
        // until the click that opens it. Names are appended to what it already holds.
        backend_.AnswerNextModal([&names](gui::Dialog& dialog) {
            EXPECT_EQ(dialog.Template().id, ids::kIddDefinedLists);
            const gui::Control& list = dialog.Item(ids::defined::kNameList);
            for (int i = 0; i < list.Count(); ++i) {
                std::string name;
                list.ItemText(i, name);
                names.push_back(name);
            }
            dialog.Item(gui::kIdOk).OperatorClick();
        });
    }
    // Loads the text on the panel through its Get File button.
    void LoadFile(int getFileButton, const std::string& name, const std::string& text) {
        backend_.AnswerNextFile(scratch_.Write(name, text).string());
        Click(getFileButton);
    }
};

// Order matters throughout: the segment must exist before a sequence can name it, and at the end
// the sequence is removed before the segment.
TEST_F(ListPanelsLiveTest, SegmentAndSequenceMadeOnThePanelsPlayAfterInitImmediate) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    MainItem(ids::main::kFunction).OperatorSelect(5); // ARB: the user waveform
    ProcessEvents();

    SegmentRecord& segment = App().Segment();
    segment.pointCount = 4;
    segment.currentPoint = 4;
    // Points count from 1: slot 0 is a filler, and the four points sent are 0, 0.5, 1 and 0.5.
    segment.points = {0, 0, 0.5, 1, 0.5};
    Command(cmd::kSegListPanel);
    Item(seglist::kName).OperatorType("ramp4");
    Click(seglist::kSendSegment);
    std::vector<std::string> segments;
    ListNextDefinedLists(segments);
    Click(seglist::kShowSegments);
    EXPECT_THAT(segments, ElementsAre("RAMP4"));

    Command(cmd::kSeqListPanel);
    ProcessEvents();
    // The file holds pairs of repeat count and segment name: ramp4 three times, then RAMP4 once.
    // The differing case shows that names go out as written while the instrument treats both as
    // one segment.
    LoadFile(seqlist::kGetFile, "seq.txt", "3,ramp4,1,RAMP4");
    Item(seqlist::kName).OperatorType("seqa");
    Click(seqlist::kSendSequence);
    std::vector<std::string> sequences;
    ListNextDefinedLists(sequences);
    Click(seqlist::kShowSequence);
    EXPECT_THAT(sequences, ElementsAre("SEQA"));
    SavePicture("sequence-list-panel.png");

    Click(seqlist::kInit);
    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
    // Two pairs read back as +2 entries, both names in upper case, and the counts +3 and +1.
    EXPECT_EQ(simulator.Ask("SOUR:LIST:SSEQ:SEL SEQA;DEF?;SEQ?;DWEL:COUN?"),
              "+2;RAMP4,RAMP4;+3,+1");
    EXPECT_EQ(simulator.Ask("SOUR:FUNC?;:SOUR:FUNC:USER?;:STAT:OPER:COND?"), "USER;\"SEQA\";+256");
    const std::vector<std::string> log = simulator.Log();
    // Searching from the definition onwards proves that the selection for output came after the
    // sequence was sent, not merely somewhere in the log.
    EXPECT_THAT(From(log, "SOUR:LIST:SSEQ:DEF 2;*ESR?"), Contains("SOUR:FUNC:USER seqa;*ESR?"));
    EXPECT_THAT(log, Contains("SOUR:LIST:SSEQ:SEQ ramp4,RAMP4;*ESR?"));

    // Stopped, the sequence can go, and then the segment it played.
    Click(seqlist::kAbort);
    Click(seqlist::kRemoveSequence);
    EXPECT_EQ(Item(seqlist::kName).Text(), "");
    Command(cmd::kSegListPanel);
    ProcessEvents();
    Click(seglist::kRemoveSegment);
    // Two empty catalogues and an empty error queue: both removals reached the instrument and
    // neither was refused.
    EXPECT_EQ(simulator.Ask("SOUR:LIST:SSEQ:CAT?;:SOUR:LIST:SEGM:CAT?;:SYST:ERR?"),
              ";;+0,\"No error\"");
    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
}

TEST_F(ListPanelsLiveTest, FrequencyListSentIsWhatAnotherClientReadsBack) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    Command(cmd::kFreqListPanel);
    ProcessEvents();
    LoadFile(freqlist::kGetFile, "list.txt", "1000,2500.5,1e+006,4.5e+006");
    SavePicture("frequency-list-panel.png");
    // Queued before the click that opens the dialog. 750k becomes 750000 and replaces the 1000
    // loaded as point 1; the other three points stay as the file gave them.
    AnswerRealNumber("750k");
    Click(freqlist::kFrequency); // the current point is still 1
    Click(freqlist::kSendList);

    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
    // The panel sends fixed notation with six decimals, whatever form the file used: 1e+006 goes
    // out as 1000000.000000.
    EXPECT_THAT(simulator.Log(),
                Contains("SOUR:LIST2:FREQ 750000.000000,2500.500000,1000000.000000,"
                         "4500000.000000;*ESR?"));
    EXPECT_EQ(simulator.Ask("SOUR:LIST2:FREQ?;FREQ:POIN?"),
              "+7.50000000E+005,+2.50050000E+003,+1.00000000E+006,+4.50000000E+006;+4");
}

TEST_F(ListPanelsLiveTest, ARefusedSequenceShowsTheQueuedErrorAndSendsNothingAfterIt) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    Command(cmd::kSeqListPanel);
    ProcessEvents();
    // The instrument holds no segment of this name, so the refusal comes from there and not from
    // the panel's own check of names.
    LoadFile(seqlist::kGetFile, "seq.txt", "2,NOSUCH");
    Item(seqlist::kName).OperatorType("seqb");
    Click(seqlist::kSendSequence);

    EXPECT_THAT(backend_.BoxTexts(),
                ElementsAre("Instrument reports error: Illegal parameter value;undefined segment "
                            "NOSUCH"));
    // Starts at the opening selection, so the count of 1 below is that selection itself and a
    // second one would have to follow the refusal.
    const std::vector<std::string> sent = From(simulator.Log(), "SOUR:LIST:SSEQ:SEL seqb;*ESR?");
    ASSERT_FALSE(sent.empty());
    EXPECT_THAT(sent, Contains("SOUR:LIST:SSEQ:SEQ NOSUCH;*ESR?"));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SOUR:LIST:SSEQ:SEL seqb;*ESR?"), 1)
        << "the closing selection is not sent after the refusal";
    EXPECT_EQ(Item(seqlist::kName).Text(), "seqb");
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"") << "the report read the queue";
}

TEST_F(ListPanelsLiveTest, ARefusedFrequencyListShowsTheQueuedError) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    Command(cmd::kFreqListPanel);
    ProcessEvents();
    // The second value is out of the instrument's range, yet the panel sends it; the refusal has
    // to come back through the error queue.
    LoadFile(freqlist::kGetFile, "list.txt", "1000,1e12");
    Click(freqlist::kSendList);

    EXPECT_THAT(backend_.BoxTexts(), ElementsAre("Instrument reports error: Data out of range"));
    EXPECT_THAT(simulator.Log(),
                Contains("SOUR:LIST2:FREQ 1000.000000,1000000000000.000000;*ESR?"));
    // The refused list stays on the panel with both its points.
    EXPECT_EQ(Item(freqlist::kPointCount).Text(), "2");
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"");
}

TEST_F(ListPanelsLiveTest, InitAfterATenCharacterNameSelectsTheNameKept) {
    Simulator simulator(scratch_.Path(), "sim");
    // The segment is made over the simulator's own connection, so this test needs the sequence
    // panel alone.
    ASSERT_EQ(simulator.Ask("SOUR:LIST:SEGM:SEL SEG1;DEF 4;VOLT 0,1,0,-1;*OPC?"), "1");
    StartOn(simulator);
    MainItem(ids::main::kFunction).OperatorSelect(5); // ARB: the user waveform
    ProcessEvents();
    Command(cmd::kSeqListPanel);
    ProcessEvents();
    LoadFile(seqlist::kGetFile, "seq.txt", "3,SEG1");
    gui::Control& name = Item(seqlist::kName);
    // Focus and leave surround the typing so that the field's handling of a finished entry runs
    // too, as it does when an operator moves on.
    name.OperatorFocus();
    name.OperatorType("sequence10");
    name.OperatorLeave();
    Click(seqlist::kSendSequence);
    Click(seqlist::kInit);

    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
    // All ten characters are kept, and the same name must appear in the selection below; a
    // shortened one would name a sequence that was not sent.
    EXPECT_EQ(App().Sequence().name, "sequence10");
    const std::vector<std::string> log = simulator.Log();
    EXPECT_THAT(From(log, "SOUR:LIST:SSEQ:DEF 1;*ESR?"),
                Contains("SOUR:FUNC:USER sequence10;*ESR?"));
    EXPECT_EQ(simulator.Ask("SOUR:FUNC:USER?;:STAT:OPER:COND?;:SYST:ERR?"),
              "\"SEQUENCE10\";+256;+0,\"No error\"");
}

TEST_F(ListPanelsLiveTest, FrequenciesSavedAndLoadedComeBackExactly) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    // Values that careless formatting would spoil: six significant digits would turn 1234567 into
    // 1.23457e+06, and the last value needs nine.
    const std::vector<double> frequencies{1234567, 0.1, 1e-7, -0.000123456789};
    FrequencyListRecord& record = App().FrequencyList();
    record.pointCount = 4;
    // Points start at index 1, so the four values fill slots 1 to 4.
    std::copy(frequencies.begin(), frequencies.end(), record.frequencies.begin() + 1);
    Command(cmd::kFreqListPanel);
    ProcessEvents();
    const std::string path = (scratch_.Path() / "exact.txt").string();
    backend_.AnswerNextFile(path);
    Click(freqlist::kSaveFile);
    std::ifstream saved(path);
    const std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    // Pins the file's format: the shortest digits that read back the same, with a three-digit
    // exponent, so 1e-7 is written as 1e-007.
    EXPECT_EQ(text, "1234567,0.1,1e-007,-0.000123456789");
    // Wiped so that the values compared below can come only from the file.
    record.frequencies.fill(0);

    backend_.AnswerNextFile(path);
    Click(freqlist::kGetFile);
    // Slots 1 to 4, compared as doubles without a tolerance.
    EXPECT_EQ(std::vector<double>(record.frequencies.begin() + 1, record.frequencies.begin() + 5),
              frequencies);
    EXPECT_EQ(record.pointCount, 4);
    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
}

// One forged file: a label for the failure trace, the file's text, and the character the panel's
// message must name.
struct ForgedName {
    const char* name;
    const char* file;
    char forbidden;
};

TEST_F(ListPanelsLiveTest, ANameFromAFileNeverChainsACommand) {
    Simulator simulator(scratch_.Path(), "sim");
    // Settings put in place beforehand so that a smuggled *RST would show up as a change when they
    // are read back at the end.
    ASSERT_EQ(simulator.Ask("SOUR:VOLT:UNIT V;:VOLT 1.25;:SOUR:FUNC SQU;*OPC?"), "1");
    StartOn(simulator);
    Command(cmd::kSeqListPanel);
    ProcessEvents();
    // Each text hides a character that could end a name early. In the first, the pair 2 and
    // "A;*RST" would turn into a command of its own if the name were sent unchecked.
    const std::vector<ForgedName> forged{{"semicolon", "2,A;*RST,1,B", ';'},
                                         {"quote", "1,A\",1,B", '"'},
                                         {"line end", "1,A,1,SINE\n*RST", '\n'}};
    for (const ForgedName& c : forged) {
        SCOPED_TRACE(c.name);
        // Each round must find exactly its own message.
        backend_.ClearBoxes();
        LoadFile(seqlist::kGetFile, "forged.txt", c.file);
        // A harmless sequence name, so the refusal can only be due to the names in the file.
        Item(seqlist::kName).OperatorType("SEQ");
        // Counted just before the click; an equal count afterwards means that the whole send was
        // withheld, the opening selection included.
        const size_t before = simulator.Log().size();
        Click(seqlist::kSendSequence);
        EXPECT_EQ(simulator.Log().size(), before) << "something reached the instrument";
        EXPECT_THAT(backend_.BoxTexts(), ElementsAre(ForbiddenNameMessage(c.forbidden)));
    }
    // The three settings are as they were, and the empty last field shows that no sequence was
    // created.
    EXPECT_EQ(simulator.Ask("SOUR:VOLT:UNIT?;:VOLT?;:SOUR:FUNC?;:SOUR:LIST:SSEQ:CAT?"),
              "V;+1.25000000E+000;SQU;");
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"");
}

} // namespace
} // namespace e2e
