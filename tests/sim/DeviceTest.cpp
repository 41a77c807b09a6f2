// The instrument model as the bus sees it: reply forms, limits, compound messages, the error
// queue and status registers, waveform memory and the companion module.
#include "commands/Device.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace k2260sim {
namespace {

// GoogleTest builds a new fixture for each test, so settings, errors and waveform memory do not
// carry over from one test to the next. Within a test they do, and several tables below depend on
// that.
class DeviceTest : public testing::Test {
protected:
    // The configuration is a parameter so that a derived fixture can build a different instrument.
    // Without the *CLS, the first *ESR? of a test would also hold the power-on bit, 128.
    explicit DeviceTest(DeviceConfig config = {}) : device_(std::move(config)) {
        device_.Execute("*CLS"); // drops the power-on event
    }

    // The placeholder keeps "no reply" apart from a reply that is empty, such as the catalog of a
    // device without segments.
    std::string Ask(const std::string& message) {
        return device_.Execute(message).value_or("<no reply>");
    }

    // Every queued error, oldest first, emptying the queue.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        // The count is bounded so that a queue that never reports "No error" cannot hang the test.
        // 40 is above the 30 entries the queue holds, so a full queue is still drained.
        for (int i = 0; i < 40; ++i) {
            const std::string entry = Ask("SYST:ERR?");
            if (entry == "+0,\"No error\"") {
                break;
            }
            errors.push_back(entry);
        }
        return errors;
    }

    // Cuts each entry at its first comma, so -222,"Data out of range" becomes "-222". It reads
    // through Errors and therefore empties the queue too.
    std::vector<std::string> ErrorNumbers() {
        std::vector<std::string> numbers;
        for (const std::string& entry : Errors()) {
            numbers.push_back(entry.substr(0, entry.find(',')));
        }
        return numbers;
    }

    Device device_;
};

// One row of the reply tables. Empty commands are allowed: they must give no reply and no error,
// which leaves the query to read the default value.
struct ReplyCase {
    const char* commands; // sent first; must not raise an error
    const char* query;
    const char* reply;
};

// DeviceTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReplyFormTest : public DeviceTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyFormTest, SetsAndReadsBack) {
    const ReplyCase& c = GetParam();
    // A query among the commands would answer here and fail the row, so setups hold settings only.
    EXPECT_EQ(Ask(c.commands), "<no reply>");
    EXPECT_EQ(Ask(c.query), c.reply);
    // Checked last, so that an error from either the commands or the query fails the row.
    EXPECT_TRUE(Errors().empty());
}

// Replies take one fixed form whatever spelling was sent: "triangle" reads back as TRI, INT1 as
// INT, and "2 KHZ" as +2.00000000E+003. Values are converted when the unit changes: a deviation of
// 90 degrees reads 1.57079633 in radians, and 1.5 in V reads 3 in VPP, peak to peak. INF reads
// back as 9.9E37, the number SCPI uses for infinity. Queries with a blank at the end must work
// like those without.
INSTANTIATE_TEST_SUITE_P(
    Generator, ReplyFormTest,
    testing::Values(
        ReplyCase{"", "*IDN?", "CORVENA-SYSTEMS,K2260A,0,A.02.00"}, ReplyCase{"", "*OPT?", "0,1"},
        ReplyCase{"", "*TST?", "+0"}, ReplyCase{"", "*OPC?", "1"},
        ReplyCase{"", "SOUR:FUNC?", "SIN"}, ReplyCase{"SOUR:FUNC RAMP", "SOUR:FUNC?", "RAMP"},
        ReplyCase{"FUNC:SHAP triangle", "FUNC?", "TRI"},
        ReplyCase{"SOUR:FUNC SQUARE", "SOUR:FUNCTION:SHAPE?", "SQU"},
        ReplyCase{"SOUR:FREQ:MODE FSK", "SOUR:FREQ:MODE? ", "FSK"},
        ReplyCase{"SOUR:FREQ:MODE FIXED", "FREQ:MODE?", "FIX"},
        ReplyCase{"SOUR:FREQ  1500", "SOUR:FREQ? ", "+1.50000000E+003"},
        ReplyCase{"SOUR:FREQ1:CW 2 KHZ", "FREQ?", "+2.00000000E+003"},
        ReplyCase{"SOUR:FREQ:RANG 1", "SOUR:FREQ:RANG? ", "+1"},
        ReplyCase{"SOUR:FREQ:FSK 1000,2500.5", "SOUR:FREQ:FSK? ",
                  "+1.00000000E+003,+2.50050000E+003"},
        ReplyCase{"SOUR:FREQ:FSK:SOUR TTLT5", "FREQ:FSK:SOUR? ", "TTLT5"},
        ReplyCase{"SOUR:FREQ:FSK:SOUR EXT", "FREQ:FSK:SOUR?", "EXT"},
        ReplyCase{"SOUR:ROSC:SOUR INT1", "SOUR:ROSC:SOUR?", "INT"},
        ReplyCase{"SOUR:ROSC:SOUR INT2", "SOUR:ROSC:SOUR?", "INT2"},
        ReplyCase{"SOUR:ROSC:SOUR CLK10", "SOUR:ROSC:SOUR?", "CLK10"},
        ReplyCase{"SOUR:ROSC:SOUR ECLT1", "SOUR:ROSC:SOUR?", "ECLT1"},
        ReplyCase{"SOUR:ROSC:FREQ:EXT 1E7", "SOUR:ROSC:FREQ:EXT?", "+1.00000000E+007"},
        ReplyCase{"SOUR:RAMP:POL INV", "SOUR:RAMP:POL?", "INV"},
        ReplyCase{"SOUR:PM:UNIT RAD", "SOUR:PM:UNIT?", "RAD"},
        ReplyCase{"SOUR:PM:STAT ON", "SOUR:PM:STAT?", "1"},
        ReplyCase{"SOUR:PM:STAT 0", "SOUR:PM:STAT?", "0"},
        ReplyCase{"SOUR:PM:SOUR DPOR", "SOUR:PM:SOUR?", "DPOR"},
        ReplyCase{"SOUR:PM:SOUR LBUS", "SOUR:PM:SOUR?", "LBUS"},
        ReplyCase{"SOUR:PM:SOUR VXI", "SOUR:PM:SOUR?", "VXI"},
        ReplyCase{"SOUR:PM:UNIT RAD;DEV -3.14159", "SOUR:PM:DEV? ", "-3.14159000E+000"},
        ReplyCase{"", "SOUR:PM:STAT?;SOUR?;UNIT?;DEV?", "0;INT;DEG;+0.00000000E+000"},
        ReplyCase{"SOUR:PM:DEV 90", "SOUR:PM:DEV? ", "+9.00000000E+001"},
        ReplyCase{"SOUR:PM:DEV 90;UNIT RAD", "SOUR:PM:DEV?", "+1.57079633E+000"},
        ReplyCase{"SOUR:AM:STAT 1", "SOUR:AM:STAT?", "1"},
        ReplyCase{"SOUR:SWE:SPAC LIN", "SOUR:SWE:SPAC?", "LIN"},
        ReplyCase{"SOUR:SWE:DIR DOWN", "SOUR:SWE:DIR? ", "DOWN"},
        ReplyCase{"SOUR:SWE:TIME 250 MS", "SOUR:SWE:TIME?", "+2.50000000E-001"},
        ReplyCase{"ARM:STAR:LAY1:COUN INF", "ARM:LAY1:COUN?", "+9.90000000E+037"},
        ReplyCase{"ARM:SWE:COUN INF", "ARM:SWE:COUN?", "+9.90000000E+037"},
        ReplyCase{"TRIG:SWE:SOUR TIM", "TRIG:SWE:SOUR?", "TIM"},
        ReplyCase{"TRIG:SWE:TIM 0.5", "TRIG:SWE:TIM?", "+5.00000000E-001"},
        ReplyCase{"", "SOUR:VOLT:UNIT?", "DBM"}, ReplyCase{"", "VOLT?", "+0.00000000E+000"},
        ReplyCase{"SOUR:VOLT:UNIT VPP", "SOUR:VOLT:UNIT?", "VPP"},
        ReplyCase{"SOUR:VOLT:UNIT V;:VOLT 1.5", "VOLT?", "+1.50000000E+000"},
        ReplyCase{"SOUR:VOLT:UNIT V;:VOLT 1.5;:SOUR:VOLT:UNIT VPP", "VOLT?", "+3.00000000E+000"},
        ReplyCase{"VOLT:OFFSET -1.25", "VOLT:OFFSET?", "-1.25000000E+000"},
        ReplyCase{"OUTP:STAT 1", "OUTP:STAT?", "1"}, ReplyCase{"OUTP:AMPL 1", "OUTP:AMPL?", "1"},
        ReplyCase{"", "OUTP:IMP?", "+5.00000000E+001"},
        ReplyCase{"OUTP:IMP 75", "OUTP:IMP?", "+7.50000000E+001"},
        ReplyCase{"OUTP:LOAD 75", "OUTP:LOAD?", "+7.50000000E+001"},
        ReplyCase{"OUTP:LOAD INF", "OUTP:LOAD?", "+9.90000000E+037"},
        ReplyCase{"", "OUTP:FILT:LPAS:STAT?", "0"},
        ReplyCase{"OUTP:FILT:LPAS:FREQ MIN;STAT 1", "OUTP:FILT:LPAS:STAT?;FREQ? ",
                  "1;+2.50000000E+005"},
        ReplyCase{"OUTP:FILT:LPAS:FREQ MAX", "OUTP:FILT:LPAS:FREQ?", "+1.00000000E+007"},
        ReplyCase{"", "STAT:OPER:COND?", "+0"}, ReplyCase{"INIT:IMM", "STAT:OPER:COND?", "+256"},
        ReplyCase{"INIT;ABOR", "STAT:OPER:COND?", "+0"}, ReplyCase{"*ESE 36", "*ESE?", "+36"}));

// These rows need the companion module, which the default configuration therefore has to include;
// NoCompanionTest shows the same headers refused without it. Rows that read two channels prove
// that they are separate: INP1:ATT 31 leaves INP2:ATT at 0.
INSTANTIATE_TEST_SUITE_P(
    Companion, ReplyFormTest,
    testing::Values(
        ReplyCase{"", "INP1:IMP?", "+7.50000000E+001"},
        ReplyCase{"INP1:IMP 1E6", "INP1:IMP?", "+1.00000000E+006"},
        ReplyCase{"INP2:IMP 50", "INP2:IMP?", "+5.00000000E+001"},
        ReplyCase{"INP2:ATT 20", "INP2:ATT?", "+20"},
        ReplyCase{"INP1:ATT 31", "INP1:ATT?;:INP2:ATT?", "+31;+0"},
        ReplyCase{"OUTP2:IMP 0", "OUTP2:IMP?", "+0.00000000E+000"},
        ReplyCase{"OUTP3:IMP 75", "OUTP3:IMP?;:OUTP4:IMP?", "+7.50000000E+001;+5.00000000E+001"},
        ReplyCase{"OUTP2:ATT 20", "OUTP2:ATT? ", "+20"}, ReplyCase{"", "OUTP2:STAT:ACT?", "1"},
        ReplyCase{"OUTP2:STAT 0", "OUTP2:STAT:ACT?", "0"},
        ReplyCase{"SOUR2:VOLT:LEV:IMM:OFFS -2.5", "SOUR2:VOLT:LEV:IMM:OFFS?", "-2.50000000E+000"}));

// The ceiling is a fraction of the reference clock that depends on the function. With an external
// reference of 1 MHz a sine reaches 250 kHz, a quarter, and a ramp 1250 Hz, an 800th. The INT2
// rows keep the same ratio of 200 between sine and triangle: 10737418.2 against 53687.0912.
TEST_F(DeviceTest, MaximumFrequencyFollowsFunctionReferenceAndRange) {
    const std::pair<const char*, const char*> cases[] = {
        {"FUNC SIN;:ROSC:SOUR INT1", "+1.00000000E+007"},
        {"FUNC SIN;:ROSC:SOUR INT2", "+1.07374182E+007"},
        {"FUNC USER;:ROSC:SOUR CLK10", "+2.50000000E+006"},
        // The low range of *RST keeps a real ceiling, so square, triangle and ramp still play.
        {"*RST;FUNC SQU", "+2.50000000E+006"},
        {"FUNC TRI;:ROSC:SOUR INT2;:FREQ:RANG 0", "+5.36870912E+004"},
        {"FUNC SQU;:ROSC:SOUR INT2;:FREQ:RANG 0", "+2.68435456E+006"},
        {"FUNC SQU;:ROSC:SOUR INT2;:FREQ:RANG 1", "+2.68435456E+006"},
        {"FUNC TRI;:ROSC:SOUR INT2;:FREQ:RANG 1", "+5.36870912E+004"},
        {"FUNC RAMP;:ROSC:SOUR EXT;:ROSC:FREQ:EXT 1E6;:FREQ:RANG 1", "+1.25000000E+003"},
        {"FUNC SIN;:ROSC:SOUR ECLT0;:ROSC:FREQ:EXT 1E6", "+2.50000000E+005"},
    };
    // The rows share one device and only the *RST row resets it, so a row can inherit settings
    // from those above. Check the rows below when you move or insert one.
    for (const auto& [setup, max] : cases) {
        SCOPED_TRACE(setup);
        Ask(setup);
        EXPECT_EQ(Ask("FREQ? MAX"), max);
        // STAR, CENT and SPAN carry no path of their own; they continue under SOUR:FREQ from the
        // first query.
        EXPECT_EQ(Ask("SOUR:FREQ:STOP? MAX;STAR? MAX;CENT? MAX;SPAN? MAX"),
                  std::string(max) + ";" + max + ";" + max + ";" + max);
        EXPECT_EQ(Ask("FREQ? MIN"), "+0.00000000E+000");
        EXPECT_TRUE(Errors().empty());
    }
}

// Each setting is read before and after the refused command, so the test needs no knowledge of the
// defaults. In the FSK row the first value is valid and the second is not, and neither may be
// stored.
TEST_F(DeviceTest, OutOfRangeValueIsRefusedAndLeavesSetting) {
    const std::pair<const char*, const char*> cases[] = {
        {"SOUR:FREQ 2E7", "SOUR:FREQ?"},
        {"SOUR:FREQ -1", "SOUR:FREQ?"},
        {"SOUR:FREQ:STOP 11E6", "SOUR:FREQ:STOP?"},
        {"VOLT 30", "VOLT?"},
        {"VOLT:OFFS 6", "VOLT:OFFS?"},
        {"SOUR:SWE:TIME 0", "SOUR:SWE:TIME?"},
        {"ROSC:FREQ:EXT 5E7", "ROSC:FREQ:EXT?"},
        {"INP1:ATT 32", "INP1:ATT?"},
        {"SOUR:PM:DEV 361", "SOUR:PM:DEV?"},
        {"SOUR:FREQ:FSK 1,2E7", "SOUR:FREQ:FSK?"},
        {"SOUR2:VOLT:LEV:IMM:OFFS 10.5", "SOUR2:VOLT:LEV:IMM:OFFS?"},
    };
    for (const auto& [command, query] : cases) {
        SCOPED_TRACE(command);
        const std::string before = Ask(query);
        Ask(command);
        EXPECT_EQ(Ask(query), before);
        EXPECT_EQ(Errors(), std::vector<std::string>{"-222,\"Data out of range\""});
    }
}

// Amplitude in V and the size of the offset together may reach 5.12. With 5 set, 0.12 is left for
// the offset; with an offset of 1, 4.12 is left for the amplitude. An infinite load doubles the
// limit to 10.24, hence 9.24.
TEST_F(DeviceTest, AmplitudeAndOffsetShareTheOutputPeak) {
    Ask("VOLT:UNIT V");
    EXPECT_EQ(Ask("VOLT? MAX;VOLT? MIN"), "+5.12000000E+000;-5.12000000E+000");
    Ask("VOLT 5");
    EXPECT_EQ(Ask("VOLT:OFFS? MAX;:VOLT:OFFS? MIN"), "+1.20000000E-001;-1.20000000E-001");
    // The amplitude must come down first: while it is still 5, an offset of 1 is beyond the 0.12
    // that is left.
    Ask("VOLT 1;:VOLT:OFFS 1");
    EXPECT_EQ(Ask("VOLT? MAX"), "+4.12000000E+000");
    Ask("OUTP:LOAD INF");
    EXPECT_EQ(Ask("VOLT? MAX"), "+9.24000000E+000");
    Ask("VOLT:UNIT VPP");
    // The amplitude of 1 V is kept across the load change and reads as 2 peak to peak.
    EXPECT_EQ(Ask("VOLT?"), "+2.00000000E+000");
    EXPECT_TRUE(Errors().empty());
}

// Setting start or stop keeps the other end and recomputes centre and span; setting centre or span
// keeps the other of that pair and moves both ends. Centre 5000 with span 800 gives 4600 to 5400.
// Span 2000 then gives 4000 to 6000, and stop 7000 moves the centre to 5500 and the span to 3000.
TEST_F(DeviceTest, SweepFrequenciesStayCoupled) {
    Ask("SOUR:FREQ:STAR 1200");
    EXPECT_EQ(Ask("SOUR:FREQ:STAR?;STOP?;CENT?;SPAN?"),
              "+1.20000000E+003;+2.00000000E+003;+1.60000000E+003;+8.00000000E+002");
    Ask("SOUR:FREQ:CENT 5000");
    EXPECT_EQ(Ask("SOUR:FREQ:STAR?;STOP?;CENT?;SPAN?"),
              "+4.60000000E+003;+5.40000000E+003;+5.00000000E+003;+8.00000000E+002");
    Ask("SOUR:FREQ:SPAN 2000;STOP 7000");
    EXPECT_EQ(Ask("SOUR:FREQ:STAR?;STOP?;CENT?;SPAN?"),
              "+4.00000000E+003;+7.00000000E+003;+5.50000000E+003;+3.00000000E+003");
}

TEST_F(DeviceTest, CompoundMessagesFollowTheHeaderPath) {
    EXPECT_EQ(Ask("VOLT:UNIT V;:VOLT 1.5;*ESR?"), "+0");
    EXPECT_EQ(Ask("VOLT?;*ESR?"), "+1.50000000E+000;+0");
    EXPECT_EQ(Ask("SOUR:FREQ:STAR 1100;STOP 2100;:SOUR:FREQ:CENT?"), "+1.60000000E+003");
    // A common command such as *IDN? does not disturb the header path, so STOP? still continues
    // under SOUR:FREQ.
    EXPECT_EQ(Ask("SOUR:FREQ:STAR?;*IDN?;STOP?"),
              "+1.10000000E+003;CORVENA-SYSTEMS,K2260A,0,A.02.00;+2.10000000E+003");
    // Without the leading colon the second header continues under SOUR:FREQ.
    EXPECT_EQ(Ask("SOUR:FREQ:STAR?;SOUR:FREQ:STOP?"), "+1.10000000E+003");
    EXPECT_EQ(ErrorNumbers(), std::vector<std::string>{"-113"});
    // A failing unit does not stop the others, so a chained *ESR? always answers.
    Ask("*CLS");
    // Reading *ESR? clears it, so the next line sees 32 alone and not 16 + 32 = 48. The *CLS above
    // is needed for the same reason: the undefined header had already set 32.
    EXPECT_EQ(Ask("VOLT 99;*ESR?"), "+16");
    EXPECT_EQ(Ask("BOGUS 1;*ESR?"), "+32");
    // A failing query leaves no empty field behind: three queries, two answers.
    EXPECT_EQ(Ask("SOUR:FREQ:MODE?;BAD?;*ESR?"), "CW;+32");
}

TEST_F(DeviceTest, ErrorQueueIsFifoAndOverflowsIntoItsLastEntry) {
    Ask("BOGUS");
    Ask("VOLT 99");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"-113,\"Undefined header\"",
                                                  "-222,\"Data out of range\""}));
    EXPECT_EQ(Ask("SYST:ERR:NEXT?"), "+0,\"No error\"");
    // Starts from an empty queue, since Errors drained it. Of 35 errors the first 29 stay, the
    // thirtieth place turns into -350, and the rest are dropped.
    for (int i = 0; i < 35; ++i) {
        Ask("BOGUS");
    }
    EXPECT_EQ(Ask("SYST:ERR:COUN?"), "+30");
    const auto numbers = ErrorNumbers();
    // ASSERT stops the test here, because the indexes below would read past the end of a shorter
    // list.
    ASSERT_EQ(numbers.size(), 30u);
    EXPECT_EQ(numbers[28], "-113");
    EXPECT_EQ(numbers[29], "-350");
}

// *RST restores the function, switches the output off and ends the run, but the event register and
// the error queue survive it. *CLS clears both, and it still runs although the unit before it in
// the same message fails.
TEST_F(DeviceTest, ResetKeepsErrorsAndClearStatusDropsThem) {
    Ask("FUNC SQU;:OUTP:STAT 1;:INIT;:BOGUS");
    Ask("*RST");
    EXPECT_EQ(Ask("FUNC?;:OUTP:STAT?;:STAT:OPER:COND?"), "SIN;0;+0");
    EXPECT_EQ(Ask("*ESR?"), "+32");
    EXPECT_EQ(Ask("SYST:ERR?"), "-113,\"Undefined header\"");
    Ask("BOGUS;*CLS");
    EXPECT_EQ(Ask("SYST:ERR?;*ESR?"), "+0,\"No error\";+0");
}

// Follows the bits of the status byte one by one: 4 for a waiting error, 32 for an event let
// through by *ESE, 16 for a reply already waiting, 128 for an enabled operation event. A queued
// command error with *ESE 32 gives 4 + 32 = 36.
TEST_F(DeviceTest, StatusByteSummarisesQueueEventsOutputAndOperation) {
    EXPECT_EQ(Ask("*STB?"), "+0");
    Ask("BOGUS");
    EXPECT_EQ(Ask("*STB?"), "+4");
    Ask("*ESE 32");
    EXPECT_EQ(Ask("*STB?"), "+36");
    Ask("*CLS");
    // *STB? has to follow another query in the same message, or no reply would be waiting yet.
    // Cutting off the identity text leaves just the status.
    EXPECT_EQ(Ask("*IDN?;*STB?").substr(Ask("*IDN?").size()), ";+16");
    Ask("STAT:OPER:ENAB 256;:INIT");
    EXPECT_EQ(Ask("*STB?"), "+128");
    // The event register keeps 256 after ABOR until it is read; the first query returns and clears
    // it, so the second reads 0.
    EXPECT_EQ(Ask("ABOR;:STAT:OPER?;:STAT:OPER?"), "+256;+0");
    EXPECT_EQ(Ask("*STB?"), "+0");
    Ask("*OPC");
    EXPECT_EQ(Ask("*ESR?"), "+1");
}

TEST_F(DeviceTest, PowerOnIsTheFirstEvent) {
    // The fixture's own device cannot show this event, because its constructor has already cleared
    // it.
    Device fresh{DeviceConfig{}};
    EXPECT_EQ(fresh.Execute("*ESR?;*ESR?"), "+128;+0");
}

TEST_F(DeviceTest, InitiateWhileRunningIsIgnored) {
    Ask("INIT");
    Ask("INIT:IMM");
    // Ignored does not mean silent: the second INIT queues one error, and the first must queue
    // none.
    EXPECT_EQ(ErrorNumbers(), std::vector<std::string>{"-213"});
}

struct ErrorCase {
    const char* message;
    int error;
};

class CommandErrorTest : public DeviceTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(CommandErrorTest, ReportsTheStandardError) {
    Ask(GetParam().message);
    // Exactly one error is expected, so in a message of several units the ones that set the scene
    // must succeed.
    EXPECT_EQ(ErrorNumbers(), std::vector<std::string>{std::to_string(GetParam().error)});
}

// Similar messages differ on purpose. A wrong unit gives -131, but a unit where none is allowed
// gives -138. An unknown header gives -113, but a known one with a bad channel number gives -114.
// "*IDN" without its question mark counts as unknown. Limits follow the unit: 7 rad is about 401
// degrees, above the 361 that is refused elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandErrorTest,
    testing::Values(
        ErrorCase{"VOLT", -109}, ErrorCase{"OUTP:STAT 1,2", -108}, ErrorCase{"*RST 1", -108},
        ErrorCase{"FUNC BOGUS", -224}, ErrorCase{"FUNC 1", -104}, ErrorCase{"FUNC \"SIN\"", -104},
        ErrorCase{"FREQ 1 V", -131}, ErrorCase{"FREQ:RANG 1 HZ", -138}, ErrorCase{"FREQ BIG", -141},
        ErrorCase{"OUTP:IMP 60", -224}, ErrorCase{"OUTP:LOAD 60", -224},
        ErrorCase{"OUTP2:ATT 10", -224}, ErrorCase{"OUTP:STAT MAYBE", -224},
        ErrorCase{"VOLT? BIG", -224}, ErrorCase{"FUNC:USER \"x\"", -104},
        ErrorCase{"FUNC:USER NOPE", -224}, ErrorCase{"*IDN", -113}, ErrorCase{"SYST:ERR 1", -113},
        ErrorCase{"*FOO?", -113}, ErrorCase{"OUTP5:IMP?", -114}, ErrorCase{"SOUR2:VOLT 1", -114},
        ErrorCase{"LIST3:FREQ 1", -114}, ErrorCase{"ARM:LAY3:COUN 1", -114},
        ErrorCase{"SYST2:ERR?", -114}, ErrorCase{"FUNC USER;:INIT", -221},
        ErrorCase{"FREQ:MODE LIST;:INIT", -221}, ErrorCase{"SOUR:LIST:SEGM:DEF 8", -221},
        ErrorCase{"SOUR:PM:DEV 400", -222}, ErrorCase{"SOUR:PM:UNIT RAD;DEV 7", -222},
        ErrorCase{"SOUR:PM:SOUR BOGUS", -224}, ErrorCase{"INP1:ATT 32", -222},
        ErrorCase{"INP2:IMP 60", -224}, ErrorCase{"OUTP3:IMP 0", -222},
        ErrorCase{"SOUR2:VOLT:LEV:IMM:OFFS 11", -222}));

class NoCompanionTest : public DeviceTest {
protected:
    // The values are the presence of the companion module, the *IDN? reply and the *TST? result.
    NoCompanionTest() : DeviceTest(DeviceConfig{false, "X,Y,0,A", 0}) {}
};

// Without the module its headers must be unknown, -113, rather than known with a bad channel
// number, -114. The last check shows that the main output still answers and that *OPT? changes
// from "0,1" to "0,0".
TEST_F(NoCompanionTest, CompanionHeadersAreUndefined) {
    const char* headers[] = {"INP1:IMP 50",
                             "INP2:IMP?",
                             "INP1:ATT 3",
                             "INP2:ATT?",
                             "OUTP2:IMP 0",
                             "OUTP3:IMP?",
                             "OUTP4:IMP 50",
                             "OUTP2:ATT 20",
                             "OUTP2:ATT?",
                             "OUTP2:STAT 1",
                             "OUTP2:STAT:ACT?",
                             "SOUR2:VOLT:LEV:IMM:OFFS 1",
                             "SOUR2:VOLT:LEV:IMM:OFFS?"};
    for (const char* header : headers) {
        SCOPED_TRACE(header);
        EXPECT_EQ(Ask(header), "<no reply>");
        EXPECT_EQ(ErrorNumbers(), std::vector<std::string>{"-113"});
    }
    EXPECT_EQ(Ask("*OPT?;*IDN?;OUTP:IMP?"), "0,0;X,Y,0,A;+5.00000000E+001");
}

// A result other than zero is both returned and queued as an error, so a controller that ignores
// the reply can still find it.
TEST_F(DeviceTest, FailingSelfTestAnswersItsResultAndQueuesAnError) {
    Device failing{DeviceConfig{true, "X", 3}};
    EXPECT_EQ(failing.Execute("*TST?"), "+3");
    EXPECT_EQ(failing.Execute("SYST:ERR?"), "-330,\"Self-test failed\"");
}

TEST_F(DeviceTest, SegmentsAndSequencesHaveCatalogs) {
    EXPECT_EQ(Ask("SOUR:LIST:SEGM:CAT? "), "");
    // ABC declares its size first and then gets four points; XYZ declares none and takes its size
    // from the five values. Names are stored in upper case, so "abc" is later found as ABC.
    Ask("SOUR:LIST:SEGM:SEL abc;DEF 4;VOLT 0.000000,1.500000,-0.250000,1 ");
    Ask("SOUR:LIST:SEGM:SEL XYZ;VOLT 1,2,3,4,5");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Ask("SOUR:LIST:SEGM:CAT? "), "ABC,XYZ");
    EXPECT_EQ(Ask("SOUR:LIST:SEGM:SEL ABC;SEL?;DEF?;VOLT?;VOLT:POIN?"),
              "\"ABC\";+4;+0.00000000E+000,+1.50000000E+000,-2.50000000E-001,"
              "+1.00000000E+000;+4");

    Ask("SOUR:LIST:SSEQ:SEL Seq1");
    Ask("SOUR:LIST:SSEQ:DEF 3");
    Ask("SOUR:LIST:SSEQ:DWEL:COUN 1,5,2");
    Ask("SOUR:LIST:SSEQ:SEQ abc,XYZ,abc");
    // Selecting an existing name again must keep its contents; the queries below still expect all
    // three entries.
    Ask("SOUR:LIST:SSEQ:SEL Seq1");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Ask("SOUR:LIST:SSEQ:CAT?"), "SEQ1");
    EXPECT_EQ(Ask("SOUR:LIST:SSEQ:DEF?;SEQ?;DWEL:COUN?"), "+3;ABC,XYZ,ABC;+1,+5,+2");

    // The sequence must be named before INIT: with FUNC USER and no sequence chosen, INIT is
    // refused with -221.
    Ask("SOUR:FUNC:USER seq1;:FUNC USER;:INIT:IMM");
    EXPECT_EQ(Ask("FUNC:USER?;:STAT:OPER:COND?"), "\"SEQ1\";+256");
    // A segment a sequence plays, and a sequence while it plays, stay.
    Ask("SOUR:LIST:SEGM:SEL ABC;DEL:SEL");
    Ask("SOUR:LIST:SSEQ:SEL SEQ1;DEL:SEL");
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"-221,\"Settings conflict;segment used by a sequence\"",
                                        "-221,\"Settings conflict;sequence is playing\""}));
    // The only order that works: stop the run, delete the sequence, then delete the segment it
    // used. The catalogs then read "XYZ;", where nothing after the semicolon means no sequences.
    Ask("ABOR;:SOUR:LIST:SSEQ:SEL SEQ1;DEL:SEL");
    Ask("SOUR:LIST:SEGM:SEL ABC;DEL:SEL");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Ask("SOUR:LIST:SEGM:CAT?;:SOUR:LIST:SSEQ:CAT?"), "XYZ;");
}

// Three values are refused for different reasons: after DEF 4 the count conflicts with the
// declared size, without DEF it is below the minimum of 4. Segment rows use names of their own, so
// what one row leaves behind cannot change the result of the next.
TEST_F(DeviceTest, WaveformMemoryRefusesInconsistentLists) {
    const std::pair<const char*, const char*> cases[] = {
        {"SOUR:LIST:SEGM:SEL A;DEF 4;VOLT 1,2,3", "-221,\"Settings conflict;point count "
                                                  "differs from the defined size\""},
        {"SOUR:LIST:SEGM:SEL B;DEF 3", "-222,\"Data out of range\""},
        {"SOUR:LIST:SEGM:SEL C;VOLT 1,2,3", "-222,\"Data out of range;segment needs 4 to "
                                            "262144 points\""},
        {"SOUR:LIST:SEGM:SEL D;VOLT 1,2,3,11", "-222,\"Data out of range\""},
        {"SOUR:LIST:SSEQ:SEL S;DEF 2;DWEL:COUN 1,0", "-222,\"Data out of range;dwell counts "
                                                     "are 1 to 4096\""},
        {"SOUR:LIST:SSEQ:SEL S;DEF 1;SEQ NOSUCH", "-224,\"Illegal parameter "
                                                  "value;undefined segment NOSUCH\""},
        {"SOUR:FUNC:USER NOSUCH", "-224,\"Illegal parameter value;no sequence defined as "
                                  "NOSUCH\""},
    };
    for (const auto& [message, error] : cases) {
        SCOPED_TRACE(message);
        Ask(message);
        EXPECT_EQ(Errors(), std::vector<std::string>{error});
    }
}

TEST_F(DeviceTest, FrequencyListIsCheckedAgainstTheFrequencyLimits) {
    Ask("SOUR:LIST2:FREQ 1000.000000,2500.500000");
    EXPECT_EQ(Ask("SOUR:LIST2:FREQ?;FREQ:POIN?"), "+1.00000000E+003,+2.50050000E+003;+2");
    Ask("SOUR:LIST2:FORM PACK");
    EXPECT_EQ(Ask("SOUR:LIST2:FORM?"), "PACK");
    // One frequency above the ceiling is enough to refuse the list.
    Ask("SOUR:LIST2:FREQ 1000,2E7");
    EXPECT_EQ(ErrorNumbers(), std::vector<std::string>{"-222"});
    EXPECT_EQ(Ask("SOUR:LIST2:FREQ:POIN?"), "+2");
    // LIST mode can start only because a list is stored; on a device without one the same message
    // gives -221.
    Ask("SOUR:FREQ:MODE LIST;:INIT");
    EXPECT_EQ(Ask("STAT:OPER:COND?"), "+256");
}

TEST_F(DeviceTest, OverlongMessageIsReportedAsInputOverrun) {
    EXPECT_EQ(device_.ExecuteOverrun("1,1,1,1"), std::nullopt);
    EXPECT_EQ(Errors(), std::vector<std::string>{"-363,\"Input buffer overrun\""});
    EXPECT_EQ(Ask("*ESR?"), "+8");
}

// Only the text after the last semicolon counts, and only if it is a query. The overrun is
// recorded before that query runs, which is why *ESR? already answers 8. Blanks and lower case
// make no difference.
TEST_F(DeviceTest, TheLastQueryOfAnOverlongMessageIsStillAnswered) {
    const struct {
        const char* tail;
        std::optional<std::string> reply;
    } cases[] = {
        {"1,1,1;*ESR?", "+8"},
        {"1,1,1 ; *esr?", "+8"},
        {"1,1;*OPC?", "1"},
        {"1,1;*RST", std::nullopt},
        {"1,1;SOUR:FUNC SQU", std::nullopt},
        {"1,1,1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        EXPECT_EQ(device_.ExecuteOverrun(c.tail), c.reply);
        // Clears the overrun error and its event bit, so that the next row starts from a clear
        // status.
        Ask("*CLS");
    }
    EXPECT_EQ(Ask("SOUR:FUNC?"), "SIN") << "nothing but a query runs from a cut message";
}

// The callback sees each unit's header, question mark included, and may replace the reply in
// place. *ESR? does not match, so its answer passes through as it was.
TEST_F(DeviceTest, ARewriteChangesOnlyTheRepliesItIsGiven) {
    const Device::ReplyRewrite nan = [](const ProgramUnit& unit, std::string& reply) {
        if (unit.header == "SOUR:FREQ?") {
            reply = "9.91E+37";
        }
    };
    EXPECT_EQ(device_.Execute("SOUR:FREQ?;*ESR?", nan), "9.91E+37;+0");
}

TEST_F(DeviceTest, ResponseOfOneMessageIsBounded) {
    Ask("SOUR:LIST:SEGM:SEL BIG");
    // The first 0 and 3999 further values make 4000 points. Each reads back as 16 characters plus
    // a separator, so one VOLT? reply takes about 68,000 characters and the 41 queries together
    // about 2.8 million.
    std::string volts = "SOUR:LIST:SEGM:VOLT 0";
    for (int i = 1; i < 4000; ++i) {
        volts += ",1";
    }
    Ask(volts);
    std::string queries = "SOUR:LIST:SEGM:VOLT?";
    for (int i = 0; i < 40; ++i) {
        queries += ";VOLT?";
    }
    const std::string reply = Ask(queries);
    EXPECT_LE(reply.size(), Device::kMaxResponseLength);
    // Exceeding the limit must queue a single error for the message, not one for each query that
    // no longer fits.
    EXPECT_EQ(ErrorNumbers(), std::vector<std::string>{"-223"});
}

} // namespace
} // namespace k2260sim
