// The Frequency panel in Live mode against the simulator: what it reads as it opens in each
// frequency mode, what its changes leave in the instrument, and how it looks in each mode.
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "controls/ColorButton.h"
#include "instrument/Instrument.h"
#include "panels/Panel.h"
#include "panels/PanelDialog.h"
#include "resources/ResourceIds.h"

#include <gmock/gmock.h>

namespace e2e {
namespace {

namespace cmd = resources::ids::cmd;
namespace freq = resources::ids::freq;

constexpr const char* kNoError = "+0,\"No error\"";

// The messages of the operations, as the driver sends them with its error check.
std::vector<std::string> Sent(std::initializer_list<std::vector<std::string>> parts) {
    // Flattens the groups in the order given: {{"A?"}, {"B?", "C?"}} becomes "A?;*ESR?",
    // "B?;*ESR?", "C?;*ESR?".
    std::vector<std::string> messages;
    for (const auto& part : parts) {
        for (const std::string& header : part) {
            messages.push_back(header + ";*ESR?");
        }
    }
    return messages;
}

// The order inside these lists counts, because whole logs are compared. This list and kReadBack
// hold the same four queries, but start/stop comes first here and centre/span there.
const std::vector<std::string> kSweepValues{"SOUR:FREQ:STAR?", "SOUR:FREQ:STOP?", "SOUR:FREQ:CENT?",
                                            "SOUR:FREQ:SPAN?"};
const std::vector<std::string> kReadBack{"SOUR:FREQ:CENT?", "SOUR:FREQ:SPAN?", "SOUR:FREQ:STAR?",
                                         "SOUR:FREQ:STOP?"};
// For stop, start, centre and span in turn, the maximum is asked before the minimum; the four
// present values follow.
const std::vector<std::string> kClamp{
    "SOUR:FREQ:STOP? MAX", "SOUR:FREQ:STOP? MIN", "SOUR:FREQ:STAR? MAX", "SOUR:FREQ:STAR? MIN",
    "SOUR:FREQ:CENT? MAX", "SOUR:FREQ:CENT? MIN", "SOUR:FREQ:SPAN? MAX", "SOUR:FREQ:SPAN? MIN",
    "SOUR:FREQ:STOP?",     "SOUR:FREQ:STAR?",     "SOUR:FREQ:CENT?",     "SOUR:FREQ:SPAN?"};
const std::vector<std::string> kLimits{"FREQ? MIN", "FREQ? MAX", "SOUR:SWE:TIME? MIN",
                                       "SOUR:SWE:TIME? MAX"};
const std::vector<std::string> kOutputAndSource{"OUTP:STAT?", "SOUR:ROSC:SOUR?"};

// The simulator outlives the steps of one test only, so each test begins with a fresh instrument.
// scratch_ belongs to the base class and is therefore built before simulator_ and destroyed after
// it.
class FreqPanelLiveTest : public FrontPanelTest {
protected:
    FreqPanelLiveTest() : simulator_(scratch_.Path(), "sim") {}

    // Another client puts the instrument into the state; the Main panel then reads it.
    void Prepare(const std::string& commands) {
        // "*OPC?" answers 1 once the commands before it are done, so the panel cannot read a
        // half-set state. A command from another subsystem needs a leading colon, as in "FREQ:MODE
        // CW;:FUNC SQU", to start again at the root.
        ASSERT_EQ(simulator_.Ask(commands + ";*OPC?"), "1");
        Command(cmd::kMainPanel);
    }
    // Opens the Frequency panel and answers what the instrument received meanwhile.
    std::vector<std::string> OpenFrequencyPanel() {
        // The log only grows, so the messages from this index on are those caused by opening the
        // panel.
        const size_t before = simulator_.Log().size();
        Command(cmd::kFreqPanel);
        const std::vector<std::string> log = simulator_.Log();
        return {log.begin() + static_cast<long>(before), log.end()};
    }
    std::string Text(int id) {
        // A control of another class gives a marker text, so the comparison fails readably instead
        // of using a null pointer.
        auto* button = dynamic_cast<CColorButton*>(Item(id).Handler());
        return button != nullptr ? button->Text() : "<not a value button>";
    }
    std::string Ask(const std::string& query) { return simulator_.Ask(query).value_or("<none>"); }

    Simulator simulator_;
};

struct OpeningCase {
    const char* name;
    const char* commands;
    std::vector<std::string> reads;
};

// The lists are compared whole, so a missing, additional or reordered read fails, and so does any
// setting sent while the panel opens.
TEST_F(FreqPanelLiveTest, OpeningSendsExactlyItsReadsInEachFrequencyMode) {
    StartOn(simulator_);
    const std::vector<OpeningCase> cases{
        {"Contin.", "FREQ:MODE CW", Sent({kOutputAndSource, kClamp, kLimits, kLimits})},
        {"Fixed", "FREQ:MODE FIX", Sent({kOutputAndSource, kClamp, kLimits, kLimits})},
        {"Sweep", "FREQ:MODE SWE",
         Sent({kSweepValues,
               {"OUTP:STAT?", "SOUR:ROSC:SOUR?", "SOUR:ROSC:FREQ:EXT?"},
               kClamp,
               kLimits,
               {"SOUR:SWE:TIME?", "SOUR:SWE:SPAC?", "SOUR:ROSC:FREQ:EXT?"},
               kReadBack,
               kLimits})},
        {"List", "FREQ:MODE LIST", Sent({kOutputAndSource, kClamp, kLimits, kLimits})},
        {"FSK", "FREQ:MODE FSK",
         Sent(
             {kOutputAndSource, kClamp, {"FREQ:FSK:SOUR?"}, kLimits, {"SOUR:FREQ:FSK?"}, kLimits})},
        {"Square reads its range", "FREQ:MODE CW;:FUNC SQU",
         Sent({{"SOUR:FREQ:RANG?"}, kOutputAndSource, kClamp, kLimits, kLimits})},
    };
    // The cases share one instrument, and what one sets is still set for the next. The square wave
    // stands last so that no other case inherits it. Prepare runs before the log is counted, so
    // the Main panel's reads are left out.
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.commands);
        EXPECT_EQ(OpenFrequencyPanel(), c.reads);
    }
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(Ask("SYST:ERR?"), kNoError);
}

TEST_F(FreqPanelLiveTest, SettingsMadeOnThePanelAreWhatTheInstrumentHolds) {
    StartOn(simulator_);
    Prepare("FREQ:MODE SWE");
    OpenFrequencyPanel();

    AnswerRealNumber("5k");
    Item(freq::kStopFreq).OperatorClick();
    ProcessEvents();
    EXPECT_EQ(Ask("SOUR:FREQ:STOP?"), "+5.00000000E+003");
    EXPECT_EQ(Text(freq::kStopFreq), "5 k");
    // The start is 1000 Hz, so the centre becomes (1000 + 5000) / 2 = 3000.
    EXPECT_EQ(Text(freq::kCenterFreq), "3 k"); // hidden, but read back as the instrument derives it

    // The small "m" is milli: "250m" must arrive as 0.25 s. The same query checks that the sweep's
    // trigger source is TIM.
    AnswerRealNumber("250m");
    Item(freq::kSweepTime).OperatorClick();
    ProcessEvents();
    EXPECT_EQ(Ask("SOUR:SWE:TIME?;:TRIG:SWE:SOUR?"), "+2.50000000E-001;TIM");

    Item(freq::kSpacing).OperatorClick();
    ProcessEvents();
    EXPECT_EQ(Ask("SOUR:SWE:SPAC?"), "LIN");

    Item(freq::kRefSource).OperatorSelect(4);
    ProcessEvents();
    // "FREQ:EXT?" has no leading colon, so it continues at the level of "SOUR:ROSC:". The external
    // frequency is still the instrument's own value here, as nothing has been typed yet.
    EXPECT_EQ(Ask("SOUR:ROSC:SOUR?;FREQ:EXT?"), "ECLT0;+4.29496720E+007");
    EXPECT_TRUE(Item(freq::kExternalFreq).IsVisible());

    AnswerRealNumber("10M");
    Item(freq::kExternalFreq).OperatorClick();
    ProcessEvents();
    EXPECT_EQ(Ask("SOUR:ROSC:FREQ:EXT?"), "+1.00000000E+007");

    // Prepare goes back to the Main panel, so the Frequency panel has to be opened again to take
    // up the new mode and function.
    Prepare("FREQ:MODE FSK;:FUNC SQU");
    OpenFrequencyPanel();
    Item(freq::kFreqRange).OperatorClick(); // Low, as after *RST, to High
    ProcessEvents();
    EXPECT_EQ(Ask("SOUR:FREQ:RANG?"), "+1");
    Item(freq::kFskKeySource).OperatorSelect(0);
    ProcessEvents();
    EXPECT_EQ(Ask("FREQ:FSK:SOUR?"), "EXT");
    AnswerRealNumber("100k");
    Item(freq::kFskFreq2).OperatorClick();
    ProcessEvents();
    // One command holds both frequencies. Only the second was typed, so the first must come back
    // as the 1000 it was.
    EXPECT_EQ(Ask("SOUR:FREQ:FSK?"), "+1.00000000E+003,+1.00000000E+005");

    // An answer left over would mean that a click opened no entry dialog.
    EXPECT_EQ(backend_.PendingAnswers(), 0u);
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(Ask("SYST:ERR?"), kNoError);
}

TEST_F(FreqPanelLiveTest, SquareAfterResetKeepsItsFrequency) {
    StartOn(simulator_);
    Prepare("*RST;FREQ 1500;:FUNC SQU");
    Command(cmd::kSync);
    // The low range, "+0", must survive along with the 1500 Hz.
    EXPECT_EQ(Ask("SOUR:FREQ?;:SOUR:FREQ:RANG?"), "+1.50000000E+003;+0");
    EXPECT_EQ(CountOf(simulator_.Log(), "SOUR:FREQ 0;*ESR?"), 0);
    EXPECT_EQ(Ask("SYST:ERR?"), kNoError);
}

TEST_F(FreqPanelLiveTest, FskEntryForSquareInTheLowRangeSendsWhatWasTyped) {
    StartOn(simulator_);
    Prepare("*RST;FREQ:MODE FSK;:FUNC SQU;:FREQ:FSK 500,2000");
    OpenFrequencyPanel();
    AnswerRealNumber("1k");
    // Counted just before the click, so the messages of preparing and opening the panel cannot
    // satisfy the check below.
    const size_t before = simulator_.Log().size();
    Item(freq::kFskFreq1).OperatorClick();
    ProcessEvents();
    const std::vector<std::string> log = simulator_.Log();
    // The typed "1k" replaces 500, while the untouched 2000 is sent again with it, because the
    // command takes both values.
    EXPECT_EQ(CountOf({log.begin() + static_cast<long>(before), log.end()},
                      "SOUR:FREQ:FSK 1000,2000;*ESR?"),
              1);
    EXPECT_EQ(Ask("SOUR:FREQ:RANG?;:SOUR:FREQ:FSK?"), "+0;+1.00000000E+003,+2.00000000E+003");
    EXPECT_EQ(Text(freq::kFskFreq1), "1 k");
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(Ask("SYST:ERR?"), kNoError);
}

TEST_F(FreqPanelLiveTest, FskFrequenciesReachTheInstrumentWithEveryDigit) {
    StartOn(simulator_);
    struct Case {
        double first;
        double second;
        const char* message;
        const char* held;
    };
    // With six digits 1234567 would go out as 1.23457e+06. The value 1234567.0625 is exact in
    // binary, but the instrument answers with nine digits, 1.23456706E+006, so its answer alone
    // could not show that the last digits were sent. Hence the message is compared too.
    const std::vector<Case> cases{
        {1234567, 0.1, "SOUR:FREQ:FSK 1234567,0.1;*ESR?", "+1.23456700E+006,+1.00000000E-001"},
        {1e-7, 1234567.0625, "SOUR:FREQ:FSK 1e-07,1234567.0625;*ESR?",
         "+1.00000000E-007,+1.23456706E+006"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Calls the instrument directly, without the panel, so no entry dialog or display text can
        // round the values first.
        App().Instrument().SetFskFrequencies(c.first, c.second, 1);
        EXPECT_EQ(simulator_.Log().back(), c.message);
        EXPECT_EQ(Ask("SOUR:FREQ:FSK?"), c.held);
    }
    EXPECT_EQ(Ask("SYST:ERR?"), kNoError);
}

// A picture only has to exist; its content is not compared with anything, so a changed layout does
// not fail here.
TEST_F(FreqPanelLiveTest, PicturesOfTheFiveFrequencyModes) {
    StartOn(simulator_);
    const std::pair<const char*, const char*> modes[] = {{"CW", "freq-panel-contin.png"},
                                                         {"FIX", "freq-panel-fixed.png"},
                                                         {"SWE", "freq-panel-sweep.png"},
                                                         {"LIST", "freq-panel-list.png"},
                                                         {"FSK", "freq-panel-fsk.png"}};
    for (const auto& [mode, picture] : modes) {
        SCOPED_TRACE(mode);
        // Square and an external reference show the most controls.
        Prepare(std::string("FUNC SQU;:ROSC:SOUR EXT;:FREQ:MODE ") + mode);
        OpenFrequencyPanel();
        EXPECT_FALSE(SavePicture(picture).isNull());
    }
    // The other rows of the sweep group: Center / Span.
    Prepare("FREQ:MODE SWE");
    // Only the mode was set again, so the square wave and the external reference from the loop are
    // still in force for this picture.
    OpenFrequencyPanel();
    Item(freq::kEditMode).OperatorSelect(3);
    EXPECT_FALSE(SavePicture("freq-panel-sweep-center-span.png").isNull());
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
}

} // namespace
} // namespace e2e
