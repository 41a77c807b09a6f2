/*
 * Pins down what the instrument interface does by itself, which a derived class inherits for each
 * operation it does not override. Setters and commands have no visible effect, numeric and catalog
 * queries leave the caller's variables alone, and the text operations answer fixed texts. Those
 * texts pass through one shared place, so the latest one is also the answer to QueryIdentity.
 */
#include "instrument/Instrument.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Overrides nothing, so every call reaches the interface's own behaviour.
class CBareInstrument : public CInstrument {
public:
    // Gives the test a way to set the status that the interface otherwise only reads out.
    void RecordStatus(int32_t status) { lastStatus_ = status; }
};

TEST(InstrumentDefaults, FreshObjectIsNotLiveAndHasNoStatus) {
    CBareInstrument instrument;
    EXPECT_EQ(instrument.GetLiveFlag(), 0);
    EXPECT_EQ(instrument.GetSession(), 0u);
    EXPECT_EQ(instrument.GetLastStatus(), 0);
    EXPECT_STREQ(instrument.QueryIdentity(), "");
}

// The number is the VISA timeout 0xBFFF0015 read as a signed 32-bit value; it must come back with
// its sign.
TEST(InstrumentDefaults, GetLastStatusAnswersTheRecordedStatus) {
    CBareInstrument instrument;
    instrument.RecordStatus(-1073807339);
    EXPECT_EQ(instrument.GetLastStatus(), -1073807339);
}

TEST(InstrumentDefaults, TextOperations) {
    CBareInstrument instrument;
    // Starts at a value other than 0 to prove that QueryError writes the code, unlike the numeric
    // queries below.
    int32_t code = 77;
    EXPECT_STREQ(instrument.QueryError(code), "");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(instrument.GetErrorMessage(-1), nullptr);
    int32_t result = 5;
    EXPECT_STREQ(instrument.SelfTest(result), "Self Test Passed");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(instrument.QueryOptions(), 1);
}

TEST(InstrumentDefaults, QueryIdentityAnswersWhateverTextCameLast) {
    CBareInstrument instrument;
    int32_t result = 0;
    instrument.SelfTest(result);
    EXPECT_STREQ(instrument.QueryIdentity(), "Self Test Passed");
    const char* firmware = instrument.GetFirmwareRevision();
    // Compared before the next text operation, because that call replaces the shared text.
    EXPECT_STREQ(firmware, "Emulated");
    EXPECT_STREQ(instrument.GetDriverRevision(), "Emulated");
    EXPECT_STREQ(instrument.QueryIdentity(), "Emulated");
}

// A caller therefore has to initialise its variables before a query. One variable goes through
// seven calls, so a write by any of them that is not put back shows up as a value other than 42.
TEST(InstrumentDefaults, QueriesLeaveTheirOutParametersUntouched) {
    CBareInstrument instrument;
    int16_t index = 42;
    instrument.GetFunction(index);
    instrument.GetFskSource(index);
    instrument.GetOutputFilter(index);
    instrument.GetInput1Impedance(index);
    instrument.QueryOperationComplete(index);
    instrument.ReadStatusByte(index);
    instrument.GetOperationCondition(index);
    EXPECT_EQ(index, 42);

    double value = 1.25;
    double second = -3.5;
    instrument.GetFrequency(value);
    instrument.GetAmplitudeMax(value);
    instrument.GetStopFrequencyLimit(value, second);
    instrument.GetFskFrequencies(value, second);
    EXPECT_EQ(value, 1.25);
    EXPECT_EQ(second, -3.5);

    std::array<char, CInstrument::kCatalogBufferSize> catalog{};
    std::strcpy(catalog.data(), "kept");
    instrument.GetSegmentCatalog(catalog.data());
    instrument.GetSequenceCatalog(catalog.data());
    EXPECT_STREQ(catalog.data(), "kept");
}

TEST(InstrumentDefaults, SettersAndCommandsChangeNothingVisible) {
    CBareInstrument instrument;
    instrument.SetFunction(3, 1);
    instrument.SetStartFrequency(5000, 0, 1);
    instrument.SetUserFunction("WAVE", 1);
    instrument.Initiate();
    instrument.Abort();
    instrument.Reset();
    // Neither 3 nor a likely default, so both a stored value and a written zero would be noticed.
    int16_t function = -7;
    instrument.GetFunction(function);
    EXPECT_EQ(function, -7);
    EXPECT_EQ(instrument.GetLastStatus(), 0);
}

} // namespace
