// Value buttons show only what the instrument answered: a read that fails on a newly opened
// panel leaves its field empty, and after a lost link a value typed meanwhile is not shown as
// if it had been set.
#include "controls/ValueButton.h"
#include "instrument/Instrument.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

namespace apptest {
namespace {

namespace ids = resources::ids;

class UnreadValuesFixture : public AppTest {
protected:
    UnreadValuesFixture() {
        driver.texts["kvx2260_error_message"] = "I/O error";
        driver.texts["SOUR:PM:STAT?"] = "1";
        driver.texts["SOUR:PM:UNIT?"] = "DEG";
        driver.texts["SOUR:FREQ:FSK? "] = "1000,2000";
        driver.numbers["SOUR:FREQ:STAR?"] = 1000;
        driver.numbers["SOUR:FREQ:STOP?"] = 2000;
        driver.numbers["SOUR:PM:DEV? "] = 45;
        driver.numbers["INP1:ATT?"] = 12;
        driver.numbers["SOUR2:VOLT:LEV:IMM:OFFS?"] = -2.5;
        driver.numbers["VOLT:OFFSET?"] = 0.25;
    }
    std::string Text(int id) const { return Attached<CValueButton>(id).Text(); }
};

struct ValueCase {
    const char* name;
    int command;      // the panel
    const char* mode; // the frequency mode that shows the button
    int button;
    const char* query;
    const char* setHeader;
    const char* shown; // what the panel shows of the read
};

std::string NameOf(const ::testing::TestParamInfo<ValueCase>& info) {
    return info.param.name;
}

const auto kCases = ::testing::Values(
    ValueCase{"StartFrequency", ids::cmd::kFreqPanel, "SWE", ids::freq::kStartFreq,
              "SOUR:FREQ:STAR?", "SOUR:FREQ:STAR", "1 k"},
    ValueCase{"StopFrequency", ids::cmd::kFreqPanel, "SWE", ids::freq::kStopFreq, "SOUR:FREQ:STOP?",
              "SOUR:FREQ:STOP", "2 k"},
    ValueCase{"FskFrequency", ids::cmd::kFreqPanel, "FSK", ids::freq::kFskFreq1, "SOUR:FREQ:FSK? ",
              "SOUR:FREQ:FSK ", "1 k"},
    ValueCase{"Deviation", ids::cmd::kModPanel, "CW", ids::mod::kDeviation, "SOUR:PM:DEV? ",
              "SOUR:PM:DEV ", "45 "},
    ValueCase{"InputAttenuation", ids::cmd::kOutpAmpPanel, "CW", ids::outpamp::kInput1Attenuation,
              "INP1:ATT?", "INP1:ATT ", "12"},
    ValueCase{"FixedFrequency", ids::cmd::kMainPanel, "CW", ids::main::kFixedFreq, "SOUR:FREQ? ",
              "SOUR:FREQ ", "1 k"},
    ValueCase{"Amplitude", ids::cmd::kMainPanel, "CW", ids::main::kAmplitude, "VOLT?", "VOLT",
              "1 "},
    ValueCase{"Offset", ids::cmd::kMainPanel, "CW", ids::main::kOffset, "VOLT:OFFSET?",
              "VOLT:OFFSET", "250 m"},
    ValueCase{"Output2Offset", ids::cmd::kOutpAmpPanel, "CW", ids::outpamp::kOutput2Offset,
              "SOUR2:VOLT:LEV:IMM:OFFS?", "SOUR2:VOLT:LEV:IMM:OFFS", "-2.5 "});

class UnreadValuesTest : public UnreadValuesFixture,
                         public ::testing::WithParamInterface<ValueCase> {};

TEST_P(UnreadValuesTest, AFailedReadOnANewlyOpenedPanelLeavesItsFieldEmpty) {
    const ValueCase& c = GetParam();
    driver.texts["SOUR:FREQ:MODE? "] = c.mode;
    StartLive();
    driver.statuses = {{c.query, VI_ERROR_IO}};
    Command(c.command);
    EXPECT_EQ(Text(c.button), "");
    EXPECT_FALSE(backend.messages.empty()); // each failed read is reported

    // Once a read succeeds the field shows it, and a later failure shows it again.
    driver.statuses.clear();
    Command(ids::cmd::kSync);
    EXPECT_EQ(Text(c.button), c.shown);
    driver.statuses = {{c.query, VI_ERROR_IO}};
    Command(ids::cmd::kSync);
    EXPECT_EQ(Text(c.button), c.shown);
}

// The link goes down with the set, so every read after it fails; what the live instrument
// remembers of the typed value must not reach the screen.
TEST_P(UnreadValuesTest, AValueTypedAsTheLinkIsLostIsNotShownAsSet) {
    const ValueCase& c = GetParam();
    driver.texts["SOUR:FREQ:MODE? "] = c.mode;
    StartLive();
    Command(c.command);
    ASSERT_EQ(Text(c.button), c.shown);
    driver.statuses = {{c.setHeader, VI_ERROR_CONN_LOST}};
    ClearCalls();
    AnswerNumberDialog("7");
    Item(c.button).OperatorClick();
    ASSERT_TRUE(App().Instrument().LinkLost());
    EXPECT_EQ(CountOf(c.setHeader), 1);
    EXPECT_EQ(Text(c.button), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Buttons, UnreadValuesTest, kCases, NameOf);

} // namespace
} // namespace apptest
