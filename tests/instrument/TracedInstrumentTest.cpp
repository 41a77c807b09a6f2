// The emulated instrument behind the trace: each operation leaves the message a live instrument
// sends for it (compared with what the live instrument hands the fake driver), a query its
// answer too, and the emulation answers as without the trace.
#include "instrument/TracedInstrument.h"

#include "instrument/IoTrace.h"
#include "instrument/LiveInstrument.h"
#include "setups/EmulatedInstrument.h"
#include "support/FakeDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One operation, run unchanged on both instruments through their common base. The name also
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct OperationCase {
    const char* name;
    std::function<void(CInstrument&)> run;
};

// The message the driver makes of a call: header without trailing blanks, a blank, argument.
std::string Message(const DriverCall& call) {
    std::string header = call.header;
    // Headers may come with their own trailing blank. Dropping it first leaves exactly one blank
    // before an argument and none after a header that has no argument.
    while (!header.empty() && header.back() == ' ') {
        header.pop_back();
    }
    // A text query's argument is the size of the caller's buffer, which never travels.
    if (!call.argument.empty() && call.entry != "kvx2260_cmdString_Q") {
        header += ' ' + call.argument;
    }
    return header;
}

// Gives the expected side of the comparison: the calls the fake driver recorded for one operation,
// each turned into its message, in the order they were made.
std::vector<std::string> LiveMessages(const OperationCase& operation) {
    FakeDriver& fake = FakeDriver::Instance();
    // The fake is shared by all cases, so calls left by an earlier one would otherwise be counted
    // here. Clearing comes before construction, which means that calls made by the constructor do
    // count.
    fake.Clear();
    {
        // The inner block destroys the live instrument before the calls are read, so calls made by
        // its destructor are in the list as well.
        CLiveInstrument live(kTestSession, fake.driverEntries, fake.visaEntries,
                             [] { return int16_t{1}; });
        operation.run(live);
    }
    std::vector<std::string> messages;
    for (const DriverCall& call : fake.calls) {
        // Closing the session is a driver call but not part of the operation, and the traced side
        // has no counterpart for it.
        if (call.entry != "kvx2260_close") {
            messages.push_back(Message(call));
        }
    }
    return messages;
}

std::vector<std::string> TracedWrites(const OperationCase& operation) {
    // The trace is declared before the instrument that records into it, so it is destroyed after
    // it.
    CIoTrace trace;
    CTracedInstrument traced(std::make_unique<CEmulatedInstrument>(), trace);
    operation.run(traced);
    std::vector<std::string> writes;
    for (const TraceEntry& entry : trace.Entries()) {
        // Answers are recorded as entries of their own. The live side lists only what is sent, so
        // they are left out here.
        if (entry.direction == TraceDirection::kWrite) {
            writes.push_back(entry.text);
        }
    }
    return writes;
}

class TracedInstrumentTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(TracedInstrumentTest, RecordsWhatTheLiveInstrumentSends) {
    // Comparing whole vectors checks the number and the order of the messages as well as their
    // text, which matters for an operation that sends more than one.
    EXPECT_EQ(TracedWrites(GetParam()), LiveMessages(GetParam()));
}

// Places for the queries to store their results. The operations capture nothing, so they need
// variables of static lifetime; the values themselves are not checked, only the messages.
int16_t g_index = 0;
double g_value = 0;
double g_other = 0;
char g_catalog[CInstrument::kCatalogBufferSize];

INSTANTIATE_TEST_SUITE_P(
    Operations, TracedInstrumentTest,
    ::testing::Values(
        OperationCase{"ClearStatus", [](CInstrument& i) { i.ClearStatus(); }},
        OperationCase{"Abort", [](CInstrument& i) { i.Abort(); }},
        OperationCase{"SetFunction", [](CInstrument& i) { i.SetFunction(2, 1); }},
        OperationCase{"GetFunction", [](CInstrument& i) { i.GetFunction(g_index); }},
        OperationCase{"SetFrequencyMode", [](CInstrument& i) { i.SetFrequencyMode(4, 1); }},
        OperationCase{"SetFrequency", [](CInstrument& i) { i.SetFrequency(1500.25, 1); }},
        OperationCase{"GetFrequency", [](CInstrument& i) { i.GetFrequency(g_value); }},
        OperationCase{"SetUserFunction", [](CInstrument& i) { i.SetUserFunction("SEQ1", 1); }},
        OperationCase{"DefineSegment", [](CInstrument& i) { i.DefineSegment(8, 1); }},
        OperationCase{"SetSegmentVoltages",
                      [](CInstrument& i) { i.SetSegmentVoltages("0.000000,1.000000", 1); }},
        OperationCase{"GetSegmentCatalog", [](CInstrument& i) { i.GetSegmentCatalog(g_catalog); }},
        OperationCase{"SetOutputState", [](CInstrument& i) { i.SetOutputState(1, 1); }},
        OperationCase{"GetOutputState", [](CInstrument& i) { i.GetOutputState(g_index); }},
        OperationCase{"SetAmplitude", [](CInstrument& i) { i.SetAmplitude(0.001, 1); }},
        OperationCase{"SetOffset", [](CInstrument& i) { i.SetOffset(-2.5, 0); }},
        OperationCase{"SetVoltageUnits", [](CInstrument& i) { i.SetVoltageUnits(1, 1); }},
        OperationCase{"SetStartFrequency", [](CInstrument& i) { i.SetStartFrequency(1e6, 0, 1); }},
        OperationCase{"GetSpanFrequencyLimit",
                      [](CInstrument& i) { i.GetSpanFrequencyLimit(g_value, g_other); }},
        OperationCase{"SetFrequencyRange", [](CInstrument& i) { i.SetFrequencyRange(1, 1); }},
        OperationCase{"SetSweepDirection", [](CInstrument& i) { i.SetSweepDirection(1, 1); }},
        OperationCase{"SetReferenceSource", [](CInstrument& i) { i.SetReferenceSource(2, 1); }},
        OperationCase{"GetAmplitudeMax", [](CInstrument& i) { i.GetAmplitudeMax(g_value); }},
        OperationCase{"SetFskFrequencies",
                      [](CInstrument& i) { i.SetFskFrequencies(1000, 2000.5, 0); }},
        OperationCase{"SetFskFrequenciesEveryDigit",
                      [](CInstrument& i) { i.SetFskFrequencies(1234567, 0.1, 1); }},
        OperationCase{"SetFskFrequenciesSmall",
                      [](CInstrument& i) { i.SetFskFrequencies(1e-7, -0.000123456789, 1); }},
        OperationCase{"SetFskFrequenciesEightNines",
                      [](CInstrument& i) { i.SetFskFrequencies(99999999, 0, 1); }},
        OperationCase{"SetOutputFilterOff", [](CInstrument& i) { i.SetOutputFilter(0, 1); }},
        OperationCase{"SetOutputFilterOn", [](CInstrument& i) { i.SetOutputFilter(2, 1); }},
        OperationCase{"SetOutput3Impedance", [](CInstrument& i) { i.SetOutput3Impedance(1, 1); }},
        OperationCase{"GetInput1Impedance", [](CInstrument& i) { i.GetInput1Impedance(g_index); }},
        OperationCase{"SetOutput2Attenuation",
                      [](CInstrument& i) { i.SetOutput2Attenuation(1, 1); }},
        OperationCase{"SetInput2Attenuation",
                      [](CInstrument& i) { i.SetInput2Attenuation(12, 1); }},
        OperationCase{"SetOutput2State", [](CInstrument& i) { i.SetOutput2State(0, 1); }},
        OperationCase{"GetOperationCondition",
                      [](CInstrument& i) { i.GetOperationCondition(g_index); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TracedInstrument, AQueryLeavesItsAnswerAndTheEmulationAnswersAsAlways) {
    CIoTrace trace;
    CTracedInstrument traced(std::make_unique<CEmulatedInstrument>(), trace);
    traced.SetFunction(3, 1);
    // The start value is no valid function index, so the 3 expected below must have been stored by
    // the query.
    int16_t function = -1;
    traced.GetFunction(function);
    EXPECT_EQ(function, 3);
    traced.SetAmplitude(1.25, 1);
    double amplitude = 0;
    traced.GetAmplitude(amplitude);
    EXPECT_EQ(amplitude, 1.25);

    const auto& entries = trace.Entries();
    // Two settings and two queries make six entries: set function at 0, its query at 1, the answer
    // at 2, set amplitude at 3, its query at 4, the answer at 5. The assertion also guards the
    // indexing that follows.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[2].direction, TraceDirection::kRead);
    // The caller gets index 3, but the trace holds the word an instrument would answer for it.
    EXPECT_EQ(entries[2].text, "TRI");
    EXPECT_EQ(entries[5].text, "1.25");
    // Tracing does not turn the emulation into a live instrument for callers that ask.
    EXPECT_EQ(traced.GetLiveFlag(), 0);
}

} // namespace
