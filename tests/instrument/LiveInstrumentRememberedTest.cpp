// Remembered settings: start values, the value written before the query, Reset, the DC rule.
#include "LiveInstrumentFixture.h"
#include "instrument/InstrumentError.h"

#include <functional>
#include <vector>

namespace {

// Must be a failure that leaves the link up. After a timeout or a lost connection the instrument
// refuses later operations without sending them, and these tests need each query to go out.
constexpr ViStatus kFailure = static_cast<ViStatus>(0xBFFF003E); // VI_ERROR_IO

using I = CLiveInstrument;

// What a Get leaves in a variable holding -99 when its query fails.
template <class Value>
std::function<double(I&)> AfterFailedQuery(void (I::*get)(Value&)) {
    // The getter has to write the remembered value before it throws. No row uses -99 as its start
    // or sent value, so an untouched variable is noticed. The result is widened to double so that
    // codes and measured values fit one table.
    return [get](I& instrument) {
        Value value = -99;
        EXPECT_THROW((instrument.*get)(value), CInstrumentError);
        return static_cast<double>(value);
    };
}

// One remembered setting. The start value is expected on a new instrument and again after Reset,
// the sent value in between. The two must differ, or the row could not show that the set was
// remembered.
struct RememberedCase {
    const char* name;
    std::function<void(I&)> set;
    std::function<double(I&)> get;
    double start;
    double sent;
};

// Rows give name, setter, failing read, start value and sent value. The four sweep rows each run
// on their own instrument and read back only the value they set, so effects on the other sweep
// values do not matter here.
const std::vector<RememberedCase>& RememberedCases() {
    static const std::vector<RememberedCase> cases = {
        {"function", [](I& i) { i.SetFunction(4, 1); }, AfterFailedQuery(&I::GetFunction), 1, 4},
        {"frequency mode", [](I& i) { i.SetFrequencyMode(2, 1); },
         AfterFailedQuery(&I::GetFrequencyMode), 0, 2},
        {"frequency", [](I& i) { i.SetFrequency(1234.5, 1); }, AfterFailedQuery(&I::GetFrequency),
         0, 1234.5},
        {"output state", [](I& i) { i.SetOutputState(1, 1); }, AfterFailedQuery(&I::GetOutputState),
         0, 1},
        {"output amplitude mode", [](I& i) { i.SetOutputAmplitudeMode(2, 1); },
         AfterFailedQuery(&I::GetOutputAmplitudeMode), 0, 2},
        {"amplitude", [](I& i) { i.SetAmplitude(2.5, 1); }, AfterFailedQuery(&I::GetAmplitude), 0,
         2.5},
        {"offset", [](I& i) { i.SetOffset(-0.5, 1); }, AfterFailedQuery(&I::GetOffset), 0, -0.5},
        {"output 2 offset", [](I& i) { i.SetOutput2Offset(0.75, 1); },
         AfterFailedQuery(&I::GetOutput2Offset), 0, 0.75},
        {"voltage units", [](I& i) { i.SetVoltageUnits(3, 1); },
         AfterFailedQuery(&I::GetVoltageUnits), 0, 3},
        {"start frequency", [](I& i) { i.SetStartFrequency(100, 0, 1); },
         AfterFailedQuery(&I::GetStartFrequency), 1000, 100},
        {"stop frequency", [](I& i) { i.SetStopFrequency(200, 0, 1); },
         AfterFailedQuery(&I::GetStopFrequency), 2000, 200},
        {"center frequency", [](I& i) { i.SetCenterFrequency(300, 0, 1); },
         AfterFailedQuery(&I::GetCenterFrequency), 1500, 300},
        {"span frequency", [](I& i) { i.SetSpanFrequency(400, 0, 1); },
         AfterFailedQuery(&I::GetSpanFrequency), 1000, 400},
        {"sweep time", [](I& i) { i.SetSweepTime(0.5, 1); }, AfterFailedQuery(&I::GetSweepTime), 1,
         0.5},
        {"sweep direction", [](I& i) { i.SetSweepDirection(1, 1); },
         AfterFailedQuery(&I::GetSweepDirection), 0, 1},
        {"reference source", [](I& i) { i.SetReferenceSource(2, 1); },
         AfterFailedQuery(&I::GetReferenceSource), 0, 2},
        {"external reference frequency", [](I& i) { i.SetExternalReferenceFrequency(1e7, 1); },
         AfterFailedQuery(&I::GetExternalReferenceFrequency), 1, 1e7},
        {"AM state", [](I& i) { i.SetAmState(1, 1); }, AfterFailedQuery(&I::GetAmState), 0, 1},
        {"PM enable", [](I& i) { i.SetPmEnable(1, 1); }, AfterFailedQuery(&I::GetPmEnable), 0, 1},
        {"output impedance", [](I& i) { i.SetOutputImpedance(1, 1); },
         AfterFailedQuery(&I::GetOutputImpedance), 0, 1},
        {"output load", [](I& i) { i.SetOutputLoad(2, 1); }, AfterFailedQuery(&I::GetOutputLoad), 0,
         2},
        {"FSK source", [](I& i) { i.SetFskSource(5, 1); }, AfterFailedQuery(&I::GetFskSource), 1,
         5},
        {"input 1 impedance", [](I& i) { i.SetInput1Impedance(2, 1); },
         AfterFailedQuery(&I::GetInput1Impedance), 1, 2},
        {"input 2 impedance", [](I& i) { i.SetInput2Impedance(0, 1); },
         AfterFailedQuery(&I::GetInput2Impedance), 1, 0},
        {"output 2 impedance", [](I& i) { i.SetOutput2Impedance(2, 1); },
         AfterFailedQuery(&I::GetOutput2Impedance), 1, 2},
        {"output 3 impedance", [](I& i) { i.SetOutput3Impedance(1, 1); },
         AfterFailedQuery(&I::GetOutput3Impedance), 0, 1},
        {"output 4 impedance", [](I& i) { i.SetOutput4Impedance(1, 1); },
         AfterFailedQuery(&I::GetOutput4Impedance), 0, 1},
        {"input 1 attenuation", [](I& i) { i.SetInput1Attenuation(10, 1); },
         AfterFailedQuery(&I::GetInput1Attenuation), 0, 10},
        {"input 2 attenuation", [](I& i) { i.SetInput2Attenuation(20, 1); },
         AfterFailedQuery(&I::GetInput2Attenuation), 0, 20},
        {"output 2 state", [](I& i) { i.SetOutput2State(0, 1); },
         AfterFailedQuery(&I::GetOutput2State), 1, 0},
    };
    return cases;
}

TEST_F(LiveInstrumentTest, AFailedGetLeavesTheStartValueThenTheLastSentValueThenTheStartAgain) {
    for (const RememberedCase& test : RememberedCases()) {
        SCOPED_TRACE(test.name);
        // A new instrument for each row, so a value set by an earlier row cannot pass for a start
        // value.
        auto fresh = Make(fake.driverEntries);
        // From here on queries fail while sets still go through, which makes the remembered value
        // the only possible answer. The amplitude row, for example, reads 0, then 2.5 after the
        // set, then 0 again after Reset.
        fake.queryStatus = kFailure;
        EXPECT_EQ(test.get(*fresh), test.start);

        test.set(*fresh);
        EXPECT_EQ(test.get(*fresh), test.sent);
        EXPECT_EQ(fresh->GetLastStatus(), kFailure) << "the query was asked";

        fresh->Reset();
        EXPECT_EQ(test.get(*fresh), test.start);
        // Cleared so that the next row's instrument is created with queries working again.
        fake.queryStatus.reset();
    }
}

TEST_F(LiveInstrumentTest, TheValueIsRememberedEvenWhenTheSetItselfFails) {
    fake.statuses["VOLT"] = kFailure;
    EXPECT_THROW(instrument->SetAmplitude(2.5, 1), CInstrumentError);
    fake.queryStatus = kFailure;
    double amplitude = 0;
    EXPECT_THROW(instrument->GetAmplitude(amplitude), CInstrumentError);
    EXPECT_EQ(amplitude, 2.5);
}

TEST_F(LiveInstrumentTest, Input2AttenuationIsRememberedApartFromInput1) {
    instrument->SetInput2Attenuation(20, 1);
    fake.queryStatus = kFailure;
    int16_t input2 = 0;
    EXPECT_THROW(instrument->GetInput2Attenuation(input2), CInstrumentError);
    EXPECT_EQ(input2, 20);
    // Starts at -1 so that the 0 read below must have been written by the getter. A field shared
    // with input 2 would give 20.
    int16_t input1 = -1;
    EXPECT_THROW(instrument->GetInput1Attenuation(input1), CInstrumentError);
    EXPECT_EQ(input1, 0);
}

// Here the query itself succeeds, so nothing is thrown; 600 just has no index. The getter falls
// back on the remembered one, both for a start value and for a value sent earlier.
TEST_F(LiveInstrumentTest, AnImpedanceAnswerOutsideTheTableLeavesTheRememberedIndex) {
    fake.numbers["INP1:IMP?"] = 600;
    fake.numbers["OUTP3:IMP?"] = 600;
    int16_t index = -1;
    instrument->GetInput1Impedance(index);
    EXPECT_EQ(index, 1) << "the start value";

    instrument->SetOutput3Impedance(1, 1);
    index = -1;
    instrument->GetOutput3Impedance(index);
    EXPECT_EQ(index, 1) << "the last value sent";
}

// Differs from the impedances: an unknown text gives -1 and not the remembered 4. Callers of such
// getters have to expect an index that is outside the table.
TEST_F(LiveInstrumentTest, AnEnumeratedAnswerOutsideTheTableAnswersMinusOne) {
    instrument->SetFunction(4, 1);
    fake.texts["SOUR:FUNC?"] = "PULS";
    int16_t index = 0;
    instrument->GetFunction(index);
    EXPECT_EQ(index, -1);
}

// There is no setter for this limit, so what it remembers is the last successful answer: 5.12 at
// first, then 10.24 until Reset.
TEST_F(LiveInstrumentTest, TheAmplitudeMaximumRemembersItsOwnLastAnswer) {
    fake.queryStatus = kFailure;
    double maximum = 0;
    EXPECT_THROW(instrument->GetAmplitudeMax(maximum), CInstrumentError);
    EXPECT_EQ(maximum, 5.12);

    fake.queryStatus.reset();
    fake.numbers["VOLT? MAX"] = 10.24;
    instrument->GetAmplitudeMax(maximum);
    EXPECT_EQ(maximum, 10.24);

    fake.queryStatus = kFailure;
    // Set back to 0 so that 10.24 can only come from the failing query and not from the read
    // before it.
    maximum = 0;
    EXPECT_THROW(instrument->GetAmplitudeMax(maximum), CInstrumentError);
    EXPECT_EQ(maximum, 10.24);

    instrument->Reset();
    EXPECT_THROW(instrument->GetAmplitudeMax(maximum), CInstrumentError);
    EXPECT_EQ(maximum, 5.12);
}

TEST_F(LiveInstrumentTest, ResetRestoresTheStartValuesBeforeTheDriverResets) {
    instrument->SetAmplitude(2.5, 1);
    instrument->SetFskSource(5, 1);
    double amplitudeDuringReset = -1;
    int16_t fskSourceDuringReset = -1;
    // Runs while the driver's reset is being carried out. Failing queries expose the remembered
    // values at that moment, so restoring them after the driver call would be too late and show
    // 2.5 and 5.
    fake.onReset = [&] {
        fake.queryStatus = kFailure;
        EXPECT_THROW(instrument->GetAmplitude(amplitudeDuringReset), CInstrumentError);
        EXPECT_THROW(instrument->GetFskSource(fskSourceDuringReset), CInstrumentError);
        fake.queryStatus.reset();
    };
    // Drops the two sets from the log, so the first entry left shows that nothing was sent ahead
    // of the reset.
    fake.calls.clear();
    instrument->Reset();
    EXPECT_EQ(amplitudeDuringReset, 0);
    EXPECT_EQ(fskSourceDuringReset, 1);
    ASSERT_FALSE(fake.calls.empty());
    EXPECT_EQ(fake.calls.front().entry, "kvx2260_reset");
}

TEST_F(LiveInstrumentTest, FrequencyWhileTheFunctionIsDcIsNeitherSentNorAsked) {
    instrument->SetFrequency(500, 1);
    // The instrument asks for the function code through the callback given to it in Make, so
    // changing this member takes effect without telling the instrument.
    functionCode = 0;
    fake.calls.clear();
    instrument->SetFrequency(1000, 1);
    double hertz = -1;
    instrument->GetFrequency(hertz);
    // With code 0 the answer is 0, neither the 500 sent before nor the 1000 just refused.
    EXPECT_EQ(hertz, 0);
    EXPECT_TRUE(fake.calls.empty());

    // Back on a waveform with a frequency, the query goes out again.
    functionCode = 1;
    // The key must match the query text exactly, including the space at its end.
    fake.numbers["SOUR:FREQ? "] = 750;
    instrument->GetFrequency(hertz);
    EXPECT_EQ(hertz, 750);
    // The log was empty until now, so this also proves that the suppressed 1000 is not sent later.
    EXPECT_EQ(fake.calls, std::vector<DriverCall>{Real64Query("SOUR:FREQ? ")});
}

} // namespace
