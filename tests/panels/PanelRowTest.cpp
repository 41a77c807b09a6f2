// The INIT:IMMediate / Output OFF/ON / Abort row that every panel but Status shares.
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

namespace apptest {
namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;

// The settings that decide which steps go out before INIT:IMM; ExpectedInit turns them into calls.
struct InitCase {
    int16_t mode;
    int16_t function;
    const char* sequence;
};

// Text for SCOPED_TRACE, so that a failure inside a loop tells which combination caused it.
std::string Describe(const InitCase& c) {
    return "mode " + std::to_string(c.mode) + ", function " + std::to_string(c.function) +
           ", sequence \"" + c.sequence + "\"";
}

// What INIT:IMMediate sends for the case on a module that is not running.
std::vector<DriverCall> ExpectedInit(const InitCase& c, bool sendsFsk) {
    // Built in sending order. Mode 0 with function 5 and "SEQ_A" gives four calls: frequency,
    // waveform, condition query, INIT:IMM. Mode 3 with an empty name gives only the last two.
    std::vector<DriverCall> calls;
    // The text repeats the two FSK frequencies that Prepare stores, so both places must change
    // together.
    if (c.mode == 4 && sendsFsk) {
        calls.push_back(CmdString("SOUR:FREQ:FSK ", "100,200000", 1));
    }
    if (c.mode <= 2) {
        calls.push_back(CmdReal("SOUR:FREQ1:CW ", 2500.5, 1));
    }
    // Both conditions count: function 5 with an empty name sends no waveform, and neither does a
    // name under another function.
    if (c.function == 5 && *c.sequence != '\0') {
        calls.push_back(CmdString("SOUR:FUNC:USER ", c.sequence, 1));
    }
    calls.push_back(Int16Query("STAT:OPER:COND?"));
    calls.push_back(Cmd("INIT:IMM"));
    return calls;
}

// Each of the modes 0 to 4 with and without a sequence name, plus one case under a different
// function: eleven in all.
std::vector<InitCase> InitCases() {
    std::vector<InitCase> cases;
    for (int16_t mode = 0; mode <= 4; ++mode) {
        cases.push_back({mode, 5, ""});
        cases.push_back({mode, 5, "SEQ_A"});
    }
    cases.push_back({0, 1, "SEQ_A"}); // a name alone, without ARB, is not sent
    return cases;
}

class PanelRowTest : public AppTest {
protected:
    // Writes the shared settings directly instead of working the controls, then clears the calls
    // so that only the INIT click is recorded. The tests call it after StartLive.
    void Prepare(const InitCase& c) {
        SharedSettings& settings = App().Settings();
        settings.frequencyMode = c.mode;
        settings.functionCode = c.function;
        settings.fixedFrequency = 2500.5;
        settings.fskFrequency1 = 100;
        settings.fskFrequency2 = 200000;
        App().Sequence().name = c.sequence;
        ClearCalls();
    }
};

TEST_F(PanelRowTest, MainPanelInitSendsTheFrequencyStepsThenTheWaveformThenInitiates) {
    StartLive();
    for (const InitCase& c : InitCases()) {
        SCOPED_TRACE(Describe(c));
        Prepare(c);
        // The loop reuses one session, so each pass must set every value that ExpectedInit looks
        // at; Prepare does so.
        Item(ids::main::kInit).OperatorClick();
        EXPECT_EQ(driver.calls, ExpectedInit(c, true));
    }
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(PanelRowTest, FrequencyPanelInitLeavesTheFskFrequenciesAlone) {
    StartLive();
    Command(cmd::kFreqPanel);
    for (const InitCase& c : InitCases()) {
        SCOPED_TRACE(Describe(c));
        Prepare(c);
        Item(ids::freq::kInit).OperatorClick();
        // Passing false drops only the FSK step: mode 4 with "SEQ_A" still sends the waveform
        // before the query and INIT:IMM.
        EXPECT_EQ(driver.calls, ExpectedInit(c, false));
    }
}

TEST_F(PanelRowTest, InitOnARunningModuleSendsTheStepsButNoSecondStart) {
    StartLive();
    Prepare({0, 1, ""});
    // A condition of 256 makes the module count as running. The frequency step comes before the
    // query and so goes out regardless; only INIT:IMM is held back.
    driver.numbers["STAT:OPER:COND?"] = 256;
    Item(ids::main::kInit).OperatorClick();
    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{CmdReal("SOUR:FREQ1:CW ", 2500.5, 1),
                                                     Int16Query("STAT:OPER:COND?")}));
}

TEST_F(PanelRowTest, FailingFrequencyStepReportsAndSkipsTheRestOfTheBlock) {
    StartLive();
    Prepare({0, 5, "SEQ_A"});
    // This case would otherwise send four calls. With the first one timing out, the waveform, the
    // condition query and INIT:IMM are all left out.
    driver.statuses["SOUR:FREQ1:CW "] = VI_ERROR_TMO;
    Item(ids::main::kInit).OperatorClick();
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{CmdReal("SOUR:FREQ1:CW ", 2500.5, 1)});
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Time Out !"});
}

// The row of each panel, and the command that shows the panel.
struct RowCase {
    const char* name;
    int command;
    int init;
    int output;
    int abort;
};

// Inherits the PanelRowTest fixture and runs its test once for each RowCase, so every listed panel
// must show the same behaviour.
class PanelRowEveryPanelTest : public PanelRowTest,
                               public ::testing::WithParamInterface<RowCase> {};

TEST_P(PanelRowEveryPanelTest, AbortAndOutputSendWhatTheOperatorAsked) {
    const RowCase& row = GetParam();
    StartLive();
    Command(row.command);
    ClearCalls();

    Item(row.abort).OperatorClick();
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{Cmd("ABOR")});

    // A click that reaches the panel while the toggle lacks the focus sends nothing.
    ClearCalls();
    gui::Control& output = Item(row.output);
    // Precondition for the next step: if the toggle already had the focus, the delivered click
    // would send a command and prove nothing.
    ASSERT_FALSE(output.HasFocus());
    Shown().DeliverNotification(output, gui::Notification::Clicked);
    EXPECT_TRUE(driver.calls.empty());

    // The operator's click takes the focus: on. Its double click: off again.
    output.OperatorClick();
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{CmdInt("OUTP:STAT ", 1, 1)});
    const gui::Point inside{5, 5};
    output.OperatorDoubleClick(inside);
    output.OperatorMouseUp(inside, true);
    // Runs what the clicks have posted before the calls are compared.
    backend.RunPosted();
    // The calls were not cleared in between, so the list holds both commands, and the double click
    // adds exactly one.
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{CmdInt("OUTP:STAT ", 1, 1), CmdInt("OUTP:STAT ", 0, 1)}));

    ClearCalls();
    Item(row.init).OperatorClick();
    // Calling back() on an empty list is undefined, so the test stops here when nothing was sent.
    ASSERT_FALSE(driver.calls.empty());
    // Only the last call is checked, because the settings are not prepared here and the steps
    // before it depend on them.
    EXPECT_EQ(driver.calls.back(), Cmd("INIT:IMM"));
    EXPECT_TRUE(backend.messages.empty());
}

// The case name becomes the test's suffix, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelRowEveryPanelTest,
    ::testing::Values(
        RowCase{"Main", cmd::kMainPanel, ids::main::kInit, ids::main::kOutput, ids::main::kAbort},
        RowCase{"Frequency", cmd::kFreqPanel, ids::freq::kInit, ids::freq::kOutput,
                ids::freq::kAbort},
        RowCase{"Modulation", cmd::kModPanel, ids::mod::kInit, ids::mod::kOutput, ids::mod::kAbort},
        RowCase{"Companion", cmd::kOutpAmpPanel, ids::outpamp::kInit, ids::outpamp::kOutput,
                ids::outpamp::kAbort},
        RowCase{"SegmentList", cmd::kSegListPanel, ids::seglist::kInit, ids::seglist::kOutput,
                ids::seglist::kAbort},
        RowCase{"SequenceList", cmd::kSeqListPanel, ids::seqlist::kInit, ids::seqlist::kOutput,
                ids::seqlist::kAbort},
        RowCase{"FrequencyList", cmd::kFreqListPanel, ids::freqlist::kInit, ids::freqlist::kOutput,
                ids::freqlist::kAbort}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelRowTest, OutputToggleShowsTheStateTheModuleReports) {
    // Must be set before StartLive, because the test sends no later sync and expects the toggle to
    // show it straight away.
    driver.numbers["OUTP:STAT?"] = 1;
    StartLive();
    const auto& toggle = Attached<CToggleButton>(ids::main::kOutput);
    EXPECT_EQ(toggle.State(), 1);
    EXPECT_EQ(toggle.Label1(), "Output ON");
    EXPECT_EQ(toggle.Label0(), "Output OFF");
}

TEST_F(PanelRowTest, AbortFailureIsReported) {
    StartLive();
    driver.statuses["ABOR"] = VI_ERROR_INV_OBJECT;
    // The expected message is the driver's own text for the error.
    driver.texts["kvx2260_error_message"] = "Invalid session handle";
    Item(ids::main::kAbort).OperatorClick();
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Invalid session handle"});
}

} // namespace
} // namespace apptest
