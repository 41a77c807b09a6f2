// Setups in Emulated mode: saved from one emulated instrument, recalled on a fresh one, every
// setting the same; a recall that stops names the line and why;
// the console's exchanges; the trace stays bounded however long it runs.
#include "instrument/EmulatedInstrument.h"
#include "instrument/InstrumentError.h"
#include "instrument/IoTrace.h"
#include "instrument/ScpiConsole.h"
#include "instrument/SetupFile.h"
#include "instrument/SetupTable.h"
#include "instrument/TracedInstrument.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

using ::testing::ElementsAre;

// Handed to each recall and console call; no expectation below looks for it.
const std::string kTimeOut = "Time Out !";

// Reads back each row of the settings table as the argument text a setup would carry. A row
// without a reading is entered as "-", so two instruments also differ when only one of them can
// answer for a setting.
std::map<std::string, std::string> SettingsOf(CEmulatedInstrument& instrument) {
    std::map<std::string, std::string> settings;
    for (const setup::SettingRow& row : setup::SettingRows()) {
        settings[row.header] = setup::ReadSettingArgument(instrument, row).value_or("-");
    }
    return settings;
}

// The fixed identity and date keep the script the same from run to run. A failed composition is
// reported with EXPECT, because ASSERT can't be used in a function that returns a value; the test
// then goes on with an empty script.
std::string Compose(CEmulatedInstrument& instrument, bool companion = true) {
    std::string problem;
    const auto script = setup::ComposeSetup(instrument, companion, "ID", "DATE", problem);
    EXPECT_TRUE(script.has_value()) << problem;
    return script.value_or("");
}

// A plain function pointer is enough, because the lambdas below capture nothing.
struct StateCase {
    const char* name;
    void (*apply)(CEmulatedInstrument&);
};

class SetupRoundTripTest : public ::testing::TestWithParam<StateCase> {};

// The fresh instrument starts in its reset state, so a setting left out of the script is noticed
// only if the case moved it away from that state. A new setting therefore needs a case that
// changes it.
TEST_P(SetupRoundTripTest, RecalledOnAFreshInstrumentGivesTheSameSettings) {
    CEmulatedInstrument original;
    GetParam().apply(original);
    const std::string script = Compose(original);

    CEmulatedInstrument fresh;
    const auto stop = setup::RecallSetup(fresh, script, kTimeOut);
    EXPECT_FALSE(stop.has_value()) << setup::DescribeStop(stop.value_or(setup::RecallStop{}));
    EXPECT_EQ(SettingsOf(fresh), SettingsOf(original)) << script;
}

INSTANTIATE_TEST_SUITE_P(States, SetupRoundTripTest,
                         ::testing::Values(StateCase{"AfterReset", [](CEmulatedInstrument&) {}},
                                           StateCase{"SquareInVoltsWithSweep",
                                                     [](CEmulatedInstrument& i) {
                                                         // Index 2 is the square wave, written to the script
                                                         // as SQU.
                                                         i.SetFunction(2, 1);
                                                         i.SetVoltageUnits(1, 1);
                                                         // Fractions and a negative offset have to survive
                                                         // being written as text and parsed again.
                                                         i.SetAmplitude(1.25, 1);
                                                         i.SetOffset(-0.5, 1);
                                                         i.SetFrequencyMode(2, 1);
                                                         i.SetStartFrequency(1234.5, 0, 1);
                                                         i.SetStopFrequency(98765.4321, 0, 1);
                                                         i.SetSweepSpacing(1, 1);
                                                         i.SetSweepTime(0.125, 1);
                                                         i.SetFrequency(3.3e6, 1);
                                                         i.SetOutputState(1, 1);
                                                     }},
                                           StateCase{"FilterAtTheLowCornerAndPhaseModulation",
                                                     [](CEmulatedInstrument& i) {
                                                         // Index 1 is the low corner. The last case uses
                                                         // index 2 for the high corner, so between them both
                                                         // corners are recalled.
                                                         i.SetOutputFilter(1, 1);
                                                         i.SetPmUnits(1, 1);
                                                         i.SetPmDeviation(0.7, 1);
                                                         i.SetPmSource(3, 1);
                                                         i.SetPmState(1, 1);
                                                         i.SetReferenceSource(3, 1);
                                                         i.SetExternalReferenceFrequency(10e6, 1);
                                                         i.SetOutputLoad(2, 1);
                                                         // The highest index the FSK source table allows, so
                                                         // the end of the table makes the round trip too.
                                                         i.SetFskSource(8, 1);
                                                     }},
                                           StateCase{"CompanionModule",
                                                     [](CEmulatedInstrument& i) {
                                                         i.SetInput1Impedance(2, 1);
                                                         i.SetInput2Impedance(0, 1);
                                                         i.SetInput1Attenuation(20, 1);
                                                         i.SetOutput2Impedance(0, 1);
                                                         i.SetOutput3Impedance(1, 1);
                                                         i.SetOutput4Impedance(1, 1);
                                                         i.SetOutput2Attenuation(1, 1);
                                                         i.SetOutput2Offset(0.25, 1);
                                                         i.SetOutput2State(0, 1);
                                                     }},
                                           StateCase{"DcWithTheFilterAtTheHighCorner",
                                                     [](CEmulatedInstrument& i) {
                                                         // Index 0 is DC, the first entry of the function
                                                         // table.
                                                         i.SetFunction(0, 1);
                                                         i.SetOutputFilter(2, 1);
                                                         i.SetRampPolarity(1, 1);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last check cuts out the final line: the search for a newline begins at size - 2, before the
// closing one, and the text after the hit is the last line together with its own newline.
TEST(SetupFileTest, StartsWithIdentityAndDateAndWritesHeaderValueLines) {
    CEmulatedInstrument instrument;
    instrument.SetFunction(2, 1);
    const std::string script = Compose(instrument, false);
    std::istringstream lines(script);
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, "# ID DATE");
    // The leading newline ties the match to the start of a line, so the text can't be found inside
    // a longer header.
    EXPECT_THAT(script, ::testing::HasSubstr("\nSOUR:FUNC SQU\n"));
    EXPECT_THAT(script, ::testing::HasSubstr("\nOUTP:FILT:LPAS:STAT 0\n"));
    // With the filter off, a STAT line is all the script needs; no corner frequency is written.
    EXPECT_THAT(script, ::testing::Not(::testing::HasSubstr("OUTP:FILT:LPAS:FREQ")));
    EXPECT_THAT(script, ::testing::Not(::testing::HasSubstr("INP1:IMP"))); // no companion
    // The output is switched on last, after everything it would put out.
    EXPECT_EQ(script.substr(script.rfind('\n', script.size() - 2) + 1), "OUTP:STAT 0\n");
}

TEST(SetupFileTest, RecallStopsAtTheFirstLineTheInstrumentRefusesAndNamesIt) {
    CEmulatedInstrument instrument;
    const auto stop = setup::RecallSetup(
        instrument, "# a setup\r\nSOUR:FUNC SQU\r\n\r\nSOUR:BOGUS 1\r\nVOLT 2\r\n", kTimeOut);
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->lineNumber, 4);
    // The description joins the line number, the line without its carriage return and the error
    // the instrument queued.
    EXPECT_EQ(setup::DescribeStop(*stop), "Line 4 (SOUR:BOGUS 1): -113,Undefined header");
    int16_t function = -1;
    instrument.GetFunction(function);
    // A stopped recall is not rolled back. The instrument is left partly set, with all that came
    // before the refused line in effect.
    EXPECT_EQ(function, 2); // the lines before it were taken
    double amplitude = -1;
    instrument.GetAmplitude(amplitude);
    EXPECT_EQ(amplitude, 0); // the lines after it were not
}

// "VOLT 1" would be valid on its own, so an amplitude still at 0 proves that the line was refused
// as a whole and not sent up to the semicolon.
TEST(SetupFileTest, RecallRefusesALineOfTwoCommandsBeforeSendingIt) {
    CEmulatedInstrument instrument;
    const auto stop = setup::RecallSetup(instrument, "VOLT 1;SOUR:FUNC SQU\n", kTimeOut);
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->lineNumber, 1);
    EXPECT_THAT(stop->reason, ::testing::HasSubstr("more than one command"));
    double amplitude = -1;
    instrument.GetAmplitude(amplitude);
    EXPECT_EQ(amplitude, 0);
}

TEST(SetupFileTest, RecallOfAValueTheSettingDoesNotTakeSaysSo) {
    CEmulatedInstrument instrument;
    const auto stop = setup::RecallSetup(instrument, "SOUR:FUNC SAWTOOTH\n", kTimeOut);
    ASSERT_TRUE(stop.has_value());
    // The header is known and only its value is refused, hence -224 and not the -113 of an
    // undefined header.
    EXPECT_EQ(stop->reason, "-224,Illegal parameter value");
}

TEST(ScpiConsoleTest, QueryAnswersAndAnUnknownHeaderShowsTheQueuedError) {
    CEmulatedInstrument instrument;
    instrument.SetVoltageUnits(3, 1);
    // The blanks around the query are tolerated, and unit index 3 reads back as VPP.
    const console::Exchange units = console::Send(instrument, " SOUR:VOLT:UNIT? ", kTimeOut);
    EXPECT_TRUE(units.sent);
    EXPECT_THAT(units.answer, ElementsAre("VPP"));
    EXPECT_TRUE(units.errors.empty());

    const console::Exchange unknown = console::Send(instrument, "SOUR:BOGUS?", kTimeOut);
    // Sent means that the line went out, not that it was accepted. The refusal is found in errors,
    // which holds what the instrument had queued.
    EXPECT_TRUE(unknown.sent);
    EXPECT_TRUE(unknown.answer.empty());
    EXPECT_THAT(unknown.errors, ElementsAre("-113,Undefined header"));
}

TEST(ScpiConsoleTest, ChainedLineIsRefusedUnsent) {
    // The instrument records into this trace by reference. Declared first, the trace is destroyed
    // last and outlives it.
    CIoTrace trace;
    CTracedInstrument instrument(std::make_unique<CEmulatedInstrument>(), trace);
    const console::Exchange chained = console::Send(instrument, "OUTP:STAT 1;*RST", kTimeOut);
    EXPECT_FALSE(chained.sent);
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(chained.answer.size(), 1u);
    EXPECT_THAT(chained.answer[0], ::testing::HasSubstr("more than one command"));
    // The trace sits between the console and the emulated instrument, so an empty one proves that
    // no part of the chain went through, not even OUTP:STAT 1.
    EXPECT_TRUE(trace.Entries().empty());

    console::Send(instrument, "OUTP:STAT 1", kTimeOut);
    // Send may add traffic of its own after the command, so only the first entry is pinned down.
    ASSERT_GE(trace.Entries().size(), 1u);
    EXPECT_EQ(trace.Entries()[0].text, "OUTP:STAT 1");
    int16_t state = 0;
    instrument.GetOutputState(state);
    EXPECT_EQ(state, 1);
}

TEST(EmulatedScpiTest, CommonCommandsAndTheErrorQueue) {
    CEmulatedInstrument instrument;
    std::string reply;
    // A leading colon and lower case are accepted in the header.
    instrument.SendScpi(":sour:func SQU", reply);
    instrument.SendScpi("*IDN?", reply);
    EXPECT_EQ(reply, CEmulatedScpi::kIdentity);
    EXPECT_THROW(instrument.SendScpi("SOUR:FUNC? MAX", reply), CInstrumentError);
    // The stored status says only that the instrument reported an error. Which one it was has to
    // be fetched from the queue, as the next query does.
    EXPECT_EQ(instrument.GetLastStatus(), static_cast<int32_t>(0xBFFC0D07));
    instrument.SendScpi("SYST:ERR?", reply);
    EXPECT_EQ(reply, "-108,\"Parameter not allowed\"");
    // The successful SYST:ERR? replaced the failing status with 0.
    EXPECT_EQ(instrument.GetLastStatus(), 0);
    // A setting without its argument is refused as well, which leaves an error queued for *CLS to
    // remove.
    EXPECT_THROW(instrument.SendScpi("VOLT", reply), CInstrumentError);
    instrument.SendScpi("*CLS", reply);
    // Starting at -1 shows that the 0 was written by QueryError.
    int32_t code = -1;
    instrument.QueryError(code);
    EXPECT_EQ(code, 0); // *CLS emptied the queue
    instrument.SendScpi("*RST", reply);
    instrument.SendScpi("SOUR:FUNC?", reply);
    // *RST undid the square wave set at the start and returned to the sine.
    EXPECT_EQ(reply, "SIN");
}

TEST(TracedInstrumentBoundTest, HundredThousandOperationsKeepTheNewestTenThousand) {
    CIoTrace trace;
    CTracedInstrument instrument(std::make_unique<CEmulatedInstrument>(), trace);
    for (int i = 0; i < 100000; ++i) {
        instrument.SetAmplitude(i, 1);
    }
    // The count covers every operation ever recorded, including entries already dropped, so it
    // keeps growing after the trace is full.
    EXPECT_EQ(trace.RecordedCount(), 100000u);
    ASSERT_EQ(trace.Entries().size(), CIoTrace::kDefaultCapacity);
    // The loop counts from 0, so the last amplitude is 99999 although it was operation 100000.
    EXPECT_EQ(trace.Entries().back().text, "VOLT 99999");
    // Entries are numbered from 1 and keep their number when older ones go. Of 100000 operations
    // the newest 10000 remain, numbered 90001 to 100000.
    EXPECT_EQ(trace.Entries().front().number, 90001u);
}

} // namespace
