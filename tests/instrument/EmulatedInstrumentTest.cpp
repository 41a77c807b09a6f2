/*
 * Checks the emulated instrument through its public setters and getters, with no driver involved.
 * Settings that stand alone are listed in two tables, one for codes and one for real values, and
 * the same loops run over them for start values, reading back, separate storage and Reset. The
 * four sweep frequencies depend on each other, so they are kept out of the tables and compared
 * together by ExpectSweep. The remaining tests cover fixed limits, status answers, texts and
 * queries that leave their arguments untouched.
 */
#include "setups/EmulatedInstrument.h"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One stored setting: how to write it, how to read it back, and its value after Reset.
template <typename T>
struct StoredSetting {
    // Streamed into failure messages, as the loops would otherwise not tell which setting failed.
    const char* name;
    std::function<void(CEmulatedInstrument&, T)> set;
    std::function<T(CEmulatedInstrument&)> get;
    T resetValue;
};

// T occurs only in the return type, so the caller has to name it, while the member pointer type is
// deduced. The getter hands its result back through a reference, and this wraps it into a plain
// return value.
template <typename T, typename Get>
std::function<T(CEmulatedInstrument&)> Reader(Get get) {
    return [get](CEmulatedInstrument& instrument) {
        T value{};
        (instrument.*get)(value);
        return value;
    };
}

// Fits setters that take the value and one further argument, which is passed as 0 here. The sweep
// frequency setters take three arguments and so cannot go through it.
template <typename T, typename Set>
std::function<void(CEmulatedInstrument&, T)> Writer(Set set) {
    return [set](CEmulatedInstrument& instrument, T value) { (instrument.*set)(value, 0); };
}

// Builds a table row from one name: K2260_SETTING(int16_t, PmState, 0) gives the text "PmState",
// the member functions SetPmState and GetPmState, and the reset value 0. A setting whose setter
// and getter do not share a name in this way cannot use it.
#define K2260_SETTING(T, Name, resetValue)                                                         \
    StoredSetting<T> {                                                                             \
#Name, Writer < T>(&CEmulatedInstrument::Set##Name),                                       \
            Reader < T>(&CEmulatedInstrument::Get##Name), resetValue                               \
    }

// Built on the first call and kept, so references to the vector stay valid. A row added here is
// picked up by the start value, read back, storage and Reset tests at once.
const std::vector<StoredSetting<int16_t>>& CodeSettings() {
    static const std::vector<StoredSetting<int16_t>> settings = {
        K2260_SETTING(int16_t, Function, 1),
        K2260_SETTING(int16_t, FrequencyMode, 0),
        K2260_SETTING(int16_t, OutputState, 0),
        K2260_SETTING(int16_t, OutputAmplitudeMode, 0),
        K2260_SETTING(int16_t, RampPolarity, 0),
        K2260_SETTING(int16_t, PmUnits, 0),
        K2260_SETTING(int16_t, PmState, 0),
        K2260_SETTING(int16_t, PmSource, 1),
        K2260_SETTING(int16_t, SweepSpacing, 0),
        K2260_SETTING(int16_t, VoltageUnits, 0),
        K2260_SETTING(int16_t, FrequencyRange, 0),
        K2260_SETTING(int16_t, SweepDirection, 0),
        K2260_SETTING(int16_t, ReferenceSource, 0),
        K2260_SETTING(int16_t, AmState, 0),
        K2260_SETTING(int16_t, PmEnable, 0),
        K2260_SETTING(int16_t, OutputImpedance, 0),
        K2260_SETTING(int16_t, OutputLoad, 0),
        K2260_SETTING(int16_t, FskSource, 1),
        K2260_SETTING(int16_t, OutputFilter, 0),
        K2260_SETTING(int16_t, Input1Impedance, 1),
        K2260_SETTING(int16_t, Input2Impedance, 1),
        K2260_SETTING(int16_t, Output2Impedance, 1),
        K2260_SETTING(int16_t, Output3Impedance, 0),
        K2260_SETTING(int16_t, Output4Impedance, 0),
        K2260_SETTING(int16_t, Output2Attenuation, 0),
        K2260_SETTING(int16_t, Input1Attenuation, 0),
        K2260_SETTING(int16_t, Input2Attenuation, 0),
        K2260_SETTING(int16_t, Output2State, 1),
    };
    return settings;
}

// The same for settings held as double. The reset values are compared for exact equality, so they
// must be written exactly as the instrument holds them.
const std::vector<StoredSetting<double>>& ValueSettings() {
    static const std::vector<StoredSetting<double>> settings = {
        K2260_SETTING(double, Frequency, 0),
        K2260_SETTING(double, PmDeviation, 0),
        K2260_SETTING(double, Amplitude, 0),
        K2260_SETTING(double, Offset, 0),
        K2260_SETTING(double, Output2Offset, 0),
        K2260_SETTING(double, SweepTime, 1),
        K2260_SETTING(double, ExternalReferenceFrequency, 1),
    };
    return settings;
}

#undef K2260_SETTING

// One variable passes through all four getters, so a getter that wrote nothing would leave the
// previous answer to be compared. The comparison is exact, without a tolerance, so callers must
// give values that come out of the same arithmetic as the instrument's.
void ExpectSweep(CEmulatedInstrument& instrument, double start, double stop, double center,
                 double span) {
    double value = 0;
    instrument.GetStartFrequency(value);
    EXPECT_EQ(value, start) << "start";
    instrument.GetStopFrequency(value);
    EXPECT_EQ(value, stop) << "stop";
    instrument.GetCenterFrequency(value);
    EXPECT_EQ(value, center) << "center";
    instrument.GetSpanFrequency(value);
    EXPECT_EQ(value, span) << "span";
}

TEST(EmulatedInstrument, FreshObjectHoldsTheStartValues) {
    CEmulatedInstrument instrument;
    EXPECT_EQ(instrument.GetLiveFlag(), 0);
    for (const auto& setting : CodeSettings()) {
        EXPECT_EQ(setting.get(instrument), setting.resetValue) << setting.name;
    }
    for (const auto& setting : ValueSettings()) {
        EXPECT_EQ(setting.get(instrument), setting.resetValue) << setting.name;
    }
    // The start values agree with each other: the center is (1000 + 2000) * 0.5 = 1500 and the
    // span is 2000 - 1000 = 1000.
    ExpectSweep(instrument, 1000, 2000, 1500, 1000);
}

TEST(EmulatedInstrument, EverySettingReadsBackWhatWasStoredWhateverItsValue) {
    CEmulatedInstrument instrument;
    // Out-of-table codes are stored as given; the emulation checks nothing.
    for (const int16_t code : {int16_t{3}, int16_t{-1}, int16_t{999}}) {
        for (const auto& setting : CodeSettings()) {
            setting.set(instrument, code);
            EXPECT_EQ(setting.get(instrument), code) << setting.name;
        }
    }
    // A negative, a very small and a large value, each expected back bit for bit the same in
    // value, so no rounding or clamping may happen on the way.
    for (const double value : {-4.75, 1e-6, 5.5e7}) {
        for (const auto& setting : ValueSettings()) {
            setting.set(instrument, value);
            EXPECT_EQ(setting.get(instrument), value) << setting.name;
        }
    }
}

TEST(EmulatedInstrument, SettingsDoNotShareStorage) {
    CEmulatedInstrument instrument;
    const auto& codes = CodeSettings();
    // Gives each setting its own number, 100 for the first row, 101 for the second and so on. All
    // are written before the first is read, so two settings sharing one field would show the later
    // number in the earlier row.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        codes[i].set(instrument, static_cast<int16_t>(100 + i));
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].get(instrument), static_cast<int16_t>(100 + i)) << codes[i].name;
    }
}

TEST(EmulatedInstrument, ResetRestoresEveryStartValue) {
    CEmulatedInstrument instrument;
    instrument.SetFunction(3, 1);
    int16_t function = 0;
    instrument.GetFunction(function);
    EXPECT_EQ(function, 3);

    // Neither 7 here nor 123.5 below is a reset value in the tables, so a setting that Reset
    // forgets cannot pass by chance.
    for (const auto& setting : CodeSettings()) {
        setting.set(instrument, 7);
    }
    for (const auto& setting : ValueSettings()) {
        setting.set(instrument, 123.5);
    }
    // In mode 0 this moves the stop to 9000 and, through the coupling, the center to 5000 and the
    // span to 8000. Reset therefore has to put back the derived values as well.
    instrument.SetStopFrequency(9000, 0, 1);
    instrument.Reset();

    for (const auto& setting : CodeSettings()) {
        EXPECT_EQ(setting.get(instrument), setting.resetValue) << setting.name;
    }
    for (const auto& setting : ValueSettings()) {
        EXPECT_EQ(setting.get(instrument), setting.resetValue) << setting.name;
    }
    ExpectSweep(instrument, 1000, 2000, 1500, 1000);
}

TEST(EmulatedInstrument, LimitsAreFixed) {
    CEmulatedInstrument instrument;
    // Changes the units and the start frequency first, to show that the limits below do not follow
    // the settings.
    instrument.SetVoltageUnits(3, 1);
    instrument.SetStartFrequency(5e6, 0, 1);
    double value = 0;
    instrument.GetAmplitudeMax(value);
    EXPECT_EQ(value, 5.12);
    instrument.GetAmplitudeMin(value);
    EXPECT_EQ(value, -5.12);
    instrument.GetFrequencyMax(value);
    EXPECT_EQ(value, 60000000);
    instrument.GetFrequencyMin(value);
    EXPECT_EQ(value, 0.000001);
    instrument.GetSweepTimeMax(value);
    EXPECT_EQ(value, 1000000);
    instrument.GetSweepTimeMin(value);
    EXPECT_EQ(value, 0);
    instrument.GetOffsetMax(value);
    EXPECT_EQ(value, 5);
    instrument.GetOffsetMin(value);
    EXPECT_EQ(value, -5);

    using LimitQuery = void (CEmulatedInstrument::*)(double&, double&);
    // The four limit queries share one signature, with the maximum first and the minimum second.
    // Both variables start at -1, which is neither expected answer, so each query must write both
    // of them.
    for (const LimitQuery query :
         {&CEmulatedInstrument::GetStopFrequencyLimit, &CEmulatedInstrument::GetStartFrequencyLimit,
          &CEmulatedInstrument::GetCenterFrequencyLimit,
          &CEmulatedInstrument::GetSpanFrequencyLimit}) {
        double maximum = -1;
        double minimum = -1;
        (instrument.*query)(maximum, minimum);
        EXPECT_EQ(maximum, 10700000);
        EXPECT_EQ(minimum, 0);
    }
}

TEST(EmulatedInstrument, StatusQueriesAnswerZeroAndNothingFails) {
    CEmulatedInstrument instrument;
    // The 9s here and the 5 further down are values no query should answer, so they show whether
    // the argument was really written.
    int16_t complete = 9;
    int16_t statusByte = 9;
    int16_t running = 9;
    instrument.Initiate();
    instrument.QueryOperationComplete(complete);
    instrument.ReadStatusByte(statusByte);
    instrument.GetOperationCondition(running);
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(statusByte, 0);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(instrument.QueryOptions(), 1);
    int32_t code = 5;
    EXPECT_STREQ(instrument.QueryError(code), "");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(instrument.GetLastStatus(), 0);
}

TEST(EmulatedInstrument, ListAndFskQueriesLeaveTheCallersDataAlone) {
    CEmulatedInstrument instrument;
    // Writes frequencies and a segment first, so the queries below leave their arguments alone
    // even when there was something to report.
    instrument.SetFskFrequencies(1000, 2000, 1);
    instrument.DefineSegment(4, 1);
    instrument.SetSegmentVoltages("0,1,0,-1", 1);
    double first = 11;
    double second = 22;
    instrument.GetFskFrequencies(first, second);
    EXPECT_EQ(first, 11);
    EXPECT_EQ(second, 22);
    std::array<char, CInstrument::kCatalogBufferSize> catalog{};
    // The same buffer goes through both catalog queries, since the first must already have left
    // the text as it was.
    std::strcpy(catalog.data(), "caller");
    instrument.GetSegmentCatalog(catalog.data());
    EXPECT_STREQ(catalog.data(), "caller");
    instrument.GetSequenceCatalog(catalog.data());
    EXPECT_STREQ(catalog.data(), "caller");
}

TEST(EmulatedInstrument, TextsAreTheInterfaceDefaults) {
    CEmulatedInstrument instrument;
    int32_t result = -1;
    EXPECT_STREQ(instrument.SelfTest(result), "Self Test Passed");
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(instrument.GetDriverRevision(), "Emulated");
    EXPECT_STREQ(instrument.GetFirmwareRevision(), "Emulated");
    // A null answer means that there is no message for the status, which is different from an
    // empty text.
    EXPECT_EQ(instrument.GetErrorMessage(-1), nullptr);
}

enum class Edited { Start, Stop, Center, Span };

// One edit from the start values and the sweep expected after it. Modes 0 to 5 name the pair that
// is kept, and the other two values are computed from it. In mode 1 (start and center), setting
// the start to 500 keeps the center 1500, so the span is (1500 - 500) * 2 = 2000 and the stop
// 2500. Editing a value outside the pair has no lasting effect: in mode 0 a center of 9999 is 1500
// again. Nothing is clamped, so a stop of 400 below the start 1000 gives the span -600.
struct CouplingCase {
    const char* name;
    int16_t mode;
    Edited edited;
    double value;
    double start, stop, center, span;
};

// GoogleTest finds this function by the argument's type and uses it to print the parameter.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const CouplingCase& c, std::ostream* out) {
    *out << c.name;
}

class SweepCoupling : public ::testing::TestWithParam<CouplingCase> {};

// Each case starts from a new instrument, so the cases do not depend on their order.
TEST_P(SweepCoupling, FromTheStartValues) {
    const CouplingCase& c = GetParam();
    CEmulatedInstrument instrument;
    switch (c.edited) {
    case Edited::Start:
        instrument.SetStartFrequency(c.value, c.mode, 1);
        break;
    case Edited::Stop:
        instrument.SetStopFrequency(c.value, c.mode, 1);
        break;
    case Edited::Center:
        instrument.SetCenterFrequency(c.value, c.mode, 1);
        break;
    case Edited::Span:
        instrument.SetSpanFrequency(c.value, c.mode, 1);
        break;
    }
    // All four values are compared, including the edited one, because an edit outside the mode's
    // pair is replaced by the computed value.
    ExpectSweep(instrument, c.start, c.stop, c.center, c.span);
}

// From start 1000, stop 2000, center 1500, span 1000.
INSTANTIATE_TEST_SUITE_P(
    EmulatedInstrument, SweepCoupling,
    ::testing::Values(
        CouplingCase{"StartStop_Stop", 0, Edited::Stop, 3000, 1000, 3000, 2000, 2000},
        CouplingCase{"StartStop_StopBelowStart", 0, Edited::Stop, 400, 1000, 400, 700, -600},
        CouplingCase{"StartStop_Center", 0, Edited::Center, 9999, 1000, 2000, 1500, 1000},
        CouplingCase{"StartCenter_Center", 1, Edited::Center, 1200, 1000, 1400, 1200, 400},
        CouplingCase{"StartCenter_Start", 1, Edited::Start, 500, 500, 2500, 1500, 2000},
        CouplingCase{"StartSpan_Span", 2, Edited::Span, 500, 1000, 1500, 1250, 500},
        CouplingCase{"StartSpan_Stop", 2, Edited::Stop, 8000, 1000, 2000, 1500, 1000},
        CouplingCase{"CenterSpan_Start", 3, Edited::Start, 1200, 1000, 2000, 1500, 1000},
        CouplingCase{"CenterSpan_Span", 3, Edited::Span, 3000, 0, 3000, 1500, 3000},
        CouplingCase{"CenterStop_Center", 4, Edited::Center, 1800, 1600, 2000, 1800, 400},
        CouplingCase{"CenterStop_Stop", 4, Edited::Stop, 1600, 1400, 1600, 1500, 200},
        CouplingCase{"StopSpan_Stop", 5, Edited::Stop, 800, -200, 800, 300, 1000},
        CouplingCase{"StopSpan_Span", 5, Edited::Span, 400, 1600, 2000, 1800, 400},
        CouplingCase{"OtherMode_OnlyStored", 6, Edited::Stop, 7000, 1000, 7000, 1500, 1000},
        CouplingCase{"NegativeMode_OnlyStored", -1, Edited::Span, 5, 1000, 2000, 1500, 5}),
    [](const ::testing::TestParamInfo<CouplingCase>& info) { return info.param.name; });

TEST(EmulatedInstrument, CouplingUsesTheArithmeticInItsOwnOrder) {
    // (0.1 + 0.2) * 0.5 and 0.2 - 0.1 are not the halves and differences one might reorder to.
    CEmulatedInstrument instrument;
    // Mode 7 names no pair, so this only stores 0.1 and leaves the rest. The next call, in mode 0,
    // then computes center and span from 0.1 and 0.2.
    instrument.SetStartFrequency(0.1, 7, 1);
    instrument.SetStopFrequency(0.2, 0, 1);
    ExpectSweep(instrument, 0.1, 0.2, (0.1 + 0.2) * 0.5, 0.2 - 0.1);
    // In mode 3 the center and span are kept. After both calls the start is about 0.3 - 0.35 =
    // -0.05 and the stop about 0.35 + 0.3 = 0.65, written below as the same expressions so that
    // the last bits agree too.
    instrument.SetCenterFrequency(0.3, 3, 1);
    instrument.SetSpanFrequency(0.7, 3, 1);
    ExpectSweep(instrument, 0.3 - 0.7 * 0.5, 0.7 * 0.5 + 0.3, 0.3, 0.7);
}

} // namespace
