// The Modulation, companion-module and Status panels in Live mode against the simulator: what
// each reads as it opens, a change read back over a second connection, the error queue left
// empty, and a picture of each as the operator sees it.
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "app/MainFrame.h"
#include "controls/ColorButton.h"
#include "controls/FrameStatic.h"
#include "controls/ToggleButton.h"
#include "panels/Panel.h"
#include "panels/PanelDialog.h"
#include "resources/ResourceIds.h"

#include <gmock/gmock.h>

namespace e2e {
namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;
namespace mod = resources::ids::mod;
namespace outpamp = resources::ids::outpamp;
namespace status = resources::ids::status;

// Compared with the whole of what the opening sends, so the order counts and an extra or repeated
// read fails the test. Each query carries *ESR? in the same message.
const std::vector<std::string> kModulationReads{"SOUR:PM:STAT?;*ESR?", "SOUR:PM:SOUR?;*ESR?",
                                                "SOUR:PM:DEV?;*ESR?", "SOUR:PM:UNIT?;*ESR?"};
// The first ten reads concern the companion module and the last the generator's own output. The
// test without the module relies on that split when it counts the error boxes.
const std::vector<std::string> kCompanionReads{
    "INP1:IMP?;*ESR?",       "INP2:IMP?;*ESR?",  "OUTP2:IMP?;*ESR?",
    "OUTP3:IMP?;*ESR?",      "OUTP4:IMP?;*ESR?", "INP1:ATT?;*ESR?",
    "INP2:ATT?;*ESR?",       "OUTP2:ATT?;*ESR?", "SOUR2:VOLT:LEV:IMM:OFFS?;*ESR?",
    "OUTP2:STAT:ACT?;*ESR?", "OUTP:STAT?;*ESR?"};

class SettingsPanelsTest : public FrontPanelTest {
protected:
    // Shows the panel and answers what reached the instrument meanwhile.
    std::vector<std::string> Open(const Simulator& simulator, int command) {
        // The log only grows, so its length before the command marks where the panel's own
        // messages begin.
        const size_t before = simulator.Log().size();
        Command(command);
        const std::vector<std::string> log = simulator.Log();
        return {log.begin() + static_cast<long>(before), log.end()};
    }
    template <class Object>
    Object& Attached(int id) {
        // The handler is the object that gives the control its behaviour. A missing or different
        // one throws with the control's number, so callers can use the reference unchecked.
        auto* object = dynamic_cast<Object*>(Item(id).Handler());
        if (object == nullptr) {
            throw std::logic_error("control " + std::to_string(id) + " has no such object");
        }
        return *object;
    }
    static void ExpectEmptyErrorQueue(const Simulator& simulator) {
        // Reading the queue also takes an entry out of it, so this belongs at the end of a test.
        EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"");
    }
};

TEST_F(SettingsPanelsTest, ModulationPanelReadsItsFourSettingsAndAUnitsChangeReachesTheModule) {
    Simulator simulator(scratch_.Path(), "sim");
    // The settings are made before the program starts, so the panel can only know them by reading
    // them.
    ASSERT_EQ(simulator.Ask("PM:STAT ON;:PM:SOUR LBUS;:PM:DEV 30;*OPC?"), "1");
    StartOn(simulator);

    EXPECT_EQ(Open(simulator, cmd::kModPanel), kModulationReads);
    EXPECT_EQ(Attached<CToggleButton>(mod::kState).State(), 1);
    EXPECT_EQ(Item(mod::kSource).Text(), "VXI Local Bus");
    EXPECT_EQ(Attached<CColorButton>(mod::kDeviation).Text(), "30 ");
    EXPECT_EQ(Attached<CToggleButton>(mod::kUnits).State(), 0);

    Item(mod::kUnits).OperatorClick();
    ProcessEvents();
    // The toggle goes from 0 for degrees to 1 for radians. The deviation is shown converted: 30
    // degrees times pi/180 is 0.523599 rad, displayed as 523.599 m.
    EXPECT_EQ(simulator.Ask("SOUR:PM:UNIT?"), "RAD");
    EXPECT_EQ(Attached<CToggleButton>(mod::kUnits).State(), 1);
    EXPECT_EQ(Attached<CColorButton>(mod::kDeviation).Text(), "523.599 m");
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    ExpectEmptyErrorQueue(simulator);
}

TEST_F(SettingsPanelsTest, ADeviationEntryStartsTheGeneratorItStoppedAgain) {
    Simulator simulator(scratch_.Path(), "sim");
    // The generator is already running when the program connects, so the panel has to find that
    // out for itself.
    ASSERT_EQ(simulator.Ask("PM:STAT ON;:INIT:IMM;*OPC?"), "1");
    StartOn(simulator);
    Command(cmd::kModPanel);
    const size_t before = simulator.Log().size();
    // The number is queued first because the entry dialog opens while the click is being handled.
    AnswerRealNumber("30");
    Item(mod::kDeviation).OperatorClick();
    ProcessEvents();
    const std::vector<std::string> log = simulator.Log();
    const std::vector<std::string> sent(log.begin() + static_cast<long>(before), log.end());
    // The first condition read finds the generator running, so it is stopped before the new
    // deviation is sent. The second read comes after the change, and only then is it started
    // again.
    EXPECT_EQ(sent, (std::vector<std::string>{"STAT:OPER:COND?;*ESR?", "ABOR;*ESR?",
                                              "SOUR:PM:DEV 30;*ESR?", "SOUR:PM:UNIT?;*ESR?",
                                              "STAT:OPER:COND?;*ESR?", "INIT:IMM;*ESR?"}));
    // Condition 256 means running here; the same question answers +0 after an abort.
    EXPECT_EQ(simulator.Ask("STAT:OPER:COND?;:SOUR:PM:DEV?"), "+256;+3.00000000E+001");
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    ExpectEmptyErrorQueue(simulator);
}

TEST_F(SettingsPanelsTest, CompanionPanelReadsEveryPortAndAnImpedanceAndOffsetReachTheModule) {
    Simulator simulator(scratch_.Path(), "sim");
    // Attenuation and offset are set to values that show on the panel as an engaged toggle and
    // "-2.5 ".
    ASSERT_EQ(simulator.Ask("OUTP2:ATT 20;:SOUR2:VOLT:OFFS -2.5;*OPC?"), "1");
    StartOn(simulator);

    EXPECT_EQ(Open(simulator, cmd::kOutpAmpPanel), kCompanionReads);
    // The test sets neither impedance, so 75 and 50 ohms are what the simulator starts with.
    EXPECT_EQ(Item(outpamp::kInput1Impedance).Text(), "75 Ohms");
    EXPECT_EQ(Item(outpamp::kOutput2Impedance).Text(), "50 Ohms");
    EXPECT_EQ(Attached<CToggleButton>(outpamp::kOutput2Attenuation).State(), 1);
    EXPECT_EQ(Attached<CColorButton>(outpamp::kOutput2Offset).Text(), "-2.5 ");
    EXPECT_EQ(Attached<CToggleButton>(outpamp::kOutput2State).State(), 1);

    // Entry 2 of the list is 1 MegOhm, which the instrument answers as 1E6 when asked below.
    Item(outpamp::kInput1Impedance).OperatorSelect(2);
    ProcessEvents();
    AnswerRealNumber("1.25");
    Item(outpamp::kOutput2Offset).OperatorClick();
    ProcessEvents();
    EXPECT_EQ(simulator.Ask("INP1:IMP?"), "+1.00000000E+006");
    EXPECT_EQ(simulator.Ask("SOUR2:VOLT:OFFS?"), "+1.25000000E+000");
    EXPECT_EQ(Item(outpamp::kInput1Impedance).Text(), "1 MegOhm");
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    ExpectEmptyErrorQueue(simulator);
}

TEST_F(SettingsPanelsTest, AfterAbortTheCompanionPanelsOutputToggleStartsNothing) {
    Simulator simulator(scratch_.Path(), "sim");
    // A running generator is needed, because the impedance change below only pauses and restarts
    // one that runs.
    ASSERT_EQ(simulator.Ask("INIT:IMM;*OPC?"), "1");
    StartOn(simulator);
    Command(cmd::kOutpAmpPanel);
    Item(outpamp::kInput1Impedance).OperatorSelect(2); // paused and started again
    ProcessEvents();
    // The premise of the test: the program has paused and restarted the generator once, so there
    // is an earlier restart that an abort must not let happen again.
    ASSERT_EQ(CountOf(simulator.Log(), "INIT:IMM;*ESR?"), 1);

    // Taken after that restart, so its INIT:IMM is not counted against the toggle.
    const size_t before = simulator.Log().size();
    Item(outpamp::kAbort).OperatorClick();
    ProcessEvents();
    Item(outpamp::kOutput).OperatorClick();
    ProcessEvents();
    const std::vector<std::string> log = simulator.Log();
    const std::vector<std::string> sinceAbort(log.begin() + static_cast<long>(before), log.end());
    // Checked with ASSERT because front() on an empty vector is undefined.
    ASSERT_FALSE(sinceAbort.empty());
    EXPECT_EQ(sinceAbort.front(), "ABOR;*ESR?");
    // Switching the output after an abort must leave the generator stopped. The log shows that no
    // start was sent, and the condition register confirms it from the instrument's side.
    EXPECT_EQ(CountOf(sinceAbort, "INIT:IMM;*ESR?"), 0);
    EXPECT_EQ(simulator.Ask("STAT:OPER:COND?"), "+0");
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    ExpectEmptyErrorQueue(simulator);
}

TEST_F(SettingsPanelsTest, StatusPanelReadsNothingThenWalksTheQueueReadsAndClearsTheStatus) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    EXPECT_THAT(Open(simulator, cmd::kStatusPanel), ::testing::IsEmpty());
    const size_t before = simulator.Log().size();
    // Even a sync command finds nothing to read for this panel.
    Command(cmd::kSync);
    EXPECT_EQ(simulator.Log().size(), before);

    // An error another client provoked sits in the instrument's one queue.
    EXPECT_EQ(simulator.Ask("SOUR:BOGUS 1;*OPC?"), "1");
    // One click takes one entry from the queue: the first shows -113, the second 0 because the
    // queue is then empty.
    Item(status::kReadErrorQueue).OperatorClick();
    EXPECT_EQ(Attached<CFrameStatic>(status::kErrorNumber).Text(), "-113");
    EXPECT_THAT(Item(status::kErrorMessage).Text(), ::testing::HasSubstr("Undefined header"));
    Item(status::kReadErrorQueue).OperatorClick();
    EXPECT_EQ(Attached<CFrameStatic>(status::kErrorNumber).Text(), "0");

    Item(status::kReadStatus).OperatorClick();
    EXPECT_EQ(Item(status::kStatusByte).Text(), "0");
    Item(status::kClearStatus).OperatorClick();
    ProcessEvents();
    // The clear may go out with or without the *ESR? check behind it. The sum accepts either form
    // but demands exactly one clear.
    EXPECT_EQ(CountOf(simulator.Log(), "*CLS;*ESR?") + CountOf(simulator.Log(), "*CLS"), 1);
    EXPECT_EQ(Item(status::kStatusByte).Text(), "0");
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    ExpectEmptyErrorQueue(simulator);
}

// --- Pictures ------------------------------------------------------------------------------------

TEST_F(SettingsPanelsTest, PicturesOfTheModulationPanelEnabledAndDisabled) {
    Simulator simulator(scratch_.Path(), "sim");
    // Modulation is on beforehand, so the click on the state toggle further down switches it off
    // and hides the deviation.
    ASSERT_EQ(simulator.Ask("PM:STAT ON;:PM:SOUR LBUS;:PM:DEV 90;*OPC?"), "1");
    StartOn(simulator);
    Command(cmd::kModPanel);
    EXPECT_TRUE(Item(mod::kDeviation).IsVisible());
    // Only the existence of the picture is checked; how the panel looks is left to whoever opens
    // the file.
    EXPECT_FALSE(SavePicture("modulation-panel-enabled.png").isNull());

    Item(mod::kState).OperatorClick();
    ProcessEvents();
    EXPECT_FALSE(Item(mod::kDeviation).IsVisible());
    EXPECT_FALSE(SavePicture("modulation-panel-disabled.png").isNull());
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
}

TEST_F(SettingsPanelsTest, PictureOfTheCompanionPanelWithItsModule) {
    Simulator simulator(scratch_.Path(), "sim");
    // Settings are spread over both inputs and the output, so the picture shows values the test
    // chose.
    ASSERT_EQ(simulator.Ask("INP2:IMP 1E6;:INP1:ATT 12;:SOUR2:VOLT:OFFS -2.5;*OPC?"), "1");
    StartOn(simulator);
    Command(cmd::kOutpAmpPanel);
    EXPECT_FALSE(SavePicture("companion-panel.png").isNull());
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
}

// The menu offers the panel only with the module; shown anyway, every read of it fails.
TEST_F(SettingsPanelsTest, PictureOfTheCompanionPanelWithoutItsModule) {
    Simulator simulator(scratch_.Path(), "sim", {"--no-companion"});
    StartOn(simulator);
    ASSERT_FALSE(Frame().QueryCommandEnabled(cmd::kOutpAmpPanel));
    // Shown by its name, since the command that normally opens it is disabled without the module.
    Frame().ShowPanel("Corvena K2261 Control Panel");
    ProcessEvents();
    EXPECT_FALSE(SavePicture("companion-panel-without-module.png").isNull());
    // Nothing was read, so no value stands in the fields as if it had been.
    for (const int id :
         {outpamp::kInput1Attenuation, outpamp::kInput2Attenuation, outpamp::kOutput2Offset}) {
        // The id is added to the message because a failure inside the loop would not say which
        // control it was.
        EXPECT_EQ(Attached<CColorButton>(id).Text(), "") << id;
    }
    // The start-up probe's message, then one report per failed read of the module; the
    // generator's output state still reads.
    const std::vector<std::string> boxes = backend_.BoxTexts();
    // One start-up message plus the ten module reads makes 11; the eleventh read, OUTP:STAT?,
    // succeeds. ASSERT stops here on a wrong count, since the range below starts at begin() + 1.
    ASSERT_EQ(boxes.size(), 11u);
    EXPECT_THAT(std::vector<std::string>(boxes.begin() + 1, boxes.end()),
                ::testing::Each(std::string("Instrument reports error: Undefined header")));
}

TEST_F(SettingsPanelsTest, PictureOfTheStatusPanel) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    Command(cmd::kStatusPanel);
    // The provoked error gives the panel a number and a message to show in the picture.
    EXPECT_EQ(simulator.Ask("SOUR:BOGUS 1;*OPC?"), "1");
    Item(status::kReadErrorQueue).OperatorClick();
    Item(status::kReadStatus).OperatorClick();
    EXPECT_FALSE(SavePicture("status-panel.png").isNull());
}

} // namespace
} // namespace e2e
