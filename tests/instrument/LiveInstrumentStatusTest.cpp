// Status handling: store then raise, its exceptions, and a driver that lacks entries.
#include "LiveInstrumentFixture.h"
#include "instrument/InstrumentError.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Negative statuses are failures and raise an exception. Positive ones, such as kWarning, are only
// stored.
constexpr ViStatus kFailure = static_cast<ViStatus>(0xBFFF003E); // VI_ERROR_IO
constexpr ViStatus kWarning = 0x3FFF0005;
// The status an operation ends with when the driver lacks the entry it needs.
constexpr ViStatus kNotSupported = static_cast<ViStatus>(0xBFFF0067);

TEST_F(LiveInstrumentTest, ANegativeStatusIsStoredThenRaisedAndTheNextOperationStillGoesOut) {
    fake.statuses["VOLT"] = kFailure;
    EXPECT_THROW(instrument->SetAmplitude(1, 1), CInstrumentError);
    EXPECT_EQ(instrument->GetLastStatus(), kFailure);

    fake.statuses["SOUR:FREQ "] = kWarning;
    EXPECT_NO_THROW(instrument->SetFrequency(10, 1));
    EXPECT_EQ(instrument->GetLastStatus(), kWarning);
    // A successful operation stores its 0 over the earlier warning, so the last status always
    // belongs to the latest operation that stores one.
    instrument->Abort();
    EXPECT_EQ(instrument->GetLastStatus(), 0);
    // The failed command counts too. This failure does not hold back the operations that follow.
    EXPECT_EQ(fake.calls.size(), 3u);
}

// Each case starts its variable at -7 and returns it after the failed query, so an unchanged -7
// proves that nothing was written. Queries whose value the instrument remembers behave differently
// and may fill in the remembered value while raising.
TEST_F(LiveInstrumentTest, AFailingQueryRaisesAndLeavesAnUnrememberedOutParameterAlone) {
    fake.queryStatus = kFailure;
    struct Case {
        const char* name;
        // Catches the exception inside the lambda, so that the variable can still be returned and
        // checked afterwards. Codes are widened to double to give all cases one signature.
        std::function<double(CLiveInstrument&)> query;
    };
    const std::vector<Case> cases = {
        {"GetRampPolarity",
         [](CLiveInstrument& i) {
             int16_t index = -7;
             EXPECT_THROW(i.GetRampPolarity(index), CInstrumentError);
             return double(index);
         }},
        {"GetPmDeviation",
         [](CLiveInstrument& i) {
             double value = -7;
             EXPECT_THROW(i.GetPmDeviation(value), CInstrumentError);
             return value;
         }},
        {"GetFrequencyRange",
         [](CLiveInstrument& i) {
             int16_t range = -7;
             EXPECT_THROW(i.GetFrequencyRange(range), CInstrumentError);
             return double(range);
         }},
        {"GetOutput2Attenuation",
         [](CLiveInstrument& i) {
             int16_t index = -7;
             EXPECT_THROW(i.GetOutput2Attenuation(index), CInstrumentError);
             return double(index);
         }},
        {"GetOperationCondition",
         [](CLiveInstrument& i) {
             int16_t running = -7;
             EXPECT_THROW(i.GetOperationCondition(running), CInstrumentError);
             return double(running);
         }},
        {"GetOutputFilter",
         [](CLiveInstrument& i) {
             int16_t index = -7;
             EXPECT_THROW(i.GetOutputFilter(index), CInstrumentError);
             return double(index);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.query(*instrument), -7);
        EXPECT_EQ(instrument->GetLastStatus(), kFailure);
    }
}

// Covers operations that need more than one driver call. The first call is made to fail, and the
// list of calls must then hold that one alone.
TEST_F(LiveInstrumentTest, TwoCallOperationsStopAtTheFirstFailure) {
    fake.statuses["SOUR:FREQ:STAR? MAX"] = kFailure;
    // Scripted so that a second query would set the minimum to 1. The minimum staying at -1 shows
    // that it was not sent.
    fake.numbers["SOUR:FREQ:STAR? MIN"] = 1;
    double maximum = -1;
    double minimum = -1;
    EXPECT_THROW(instrument->GetStartFrequencyLimit(maximum, minimum), CInstrumentError);
    EXPECT_EQ(minimum, -1);
    EXPECT_EQ(fake.calls, std::vector<DriverCall>{Real64Query("SOUR:FREQ:STAR? MAX")});

    fake.calls.clear();
    fake.statuses["OUTP:FILT:LPAS:FREQ "] = kFailure;
    EXPECT_THROW(instrument->SetOutputFilter(2, 1), CInstrumentError);
    EXPECT_EQ(fake.calls, std::vector<DriverCall>{CmdString("OUTP:FILT:LPAS:FREQ ", "MAX", 1)});

    fake.calls.clear();
    // Initiate asks for the operation condition before it sends anything, so a failure there means
    // that nothing is started.
    fake.statuses["STAT:OPER:COND?"] = kFailure;
    EXPECT_THROW(instrument->Initiate(), CInstrumentError);
    EXPECT_EQ(fake.calls, std::vector<DriverCall>{Int16Query("STAT:OPER:COND?")});
}

// The two offset setters are an exception to the rule of storing and then raising. A caller learns
// of a failure only through GetLastStatus, even when it is a time-out as in the second half.
TEST_F(LiveInstrumentTest, OffsetsOnAFailingBusStoreTheStatusButNeverRaise) {
    fake.statuses["VOLT:OFFSET"] = kFailure;
    EXPECT_NO_THROW(instrument->SetOffset(1.5, 1));
    EXPECT_EQ(instrument->GetLastStatus(), kFailure);

    fake.statuses["SOUR2:VOLT:LEV:IMM:OFFS"] = static_cast<ViStatus>(0xBFFF0015);
    EXPECT_NO_THROW(instrument->SetOutput2Offset(1.5, 1));
    EXPECT_EQ(instrument->GetLastStatus(), static_cast<ViStatus>(0xBFFF0015));
}

TEST_F(LiveInstrumentTest, ResetNeitherStoresNorRaises) {
    // Puts a warning in the last status first. If Reset stored its own result, whether 0 or the
    // failure, the warning would be gone.
    fake.statuses["ABOR"] = kWarning;
    instrument->Abort();
    fake.statuses["kvx2260_reset"] = kFailure;
    EXPECT_NO_THROW(instrument->Reset());
    EXPECT_EQ(instrument->GetLastStatus(), kWarning);
    EXPECT_EQ(fake.calls.back().entry, "kvx2260_reset");
}

// A warning still delivers the code and the text. A failure answers null and leaves the code as it
// was, here 55. The last status stays 0 in both cases, so reading the error queue does not hide
// the status that led to it.
TEST_F(LiveInstrumentTest, QueryErrorAnswersTheQueuedErrorWithoutStoringItsStatus) {
    fake.numbers["kvx2260_error_query"] = -222;
    fake.texts["kvx2260_error_query"] = "Data out of range";
    fake.statuses["kvx2260_error_query"] = kWarning;
    int32_t code = 0;
    EXPECT_STREQ(instrument->QueryError(code), "Data out of range");
    EXPECT_EQ(code, -222);
    EXPECT_EQ(instrument->GetLastStatus(), 0);

    fake.statuses["kvx2260_error_query"] = kFailure;
    code = 55;
    EXPECT_EQ(instrument->QueryError(code), nullptr);
    EXPECT_EQ(code, 55);
    EXPECT_EQ(instrument->GetLastStatus(), 0);
}

// The status to be explained is passed to the driver as an argument. The text is returned even
// though the driver's own answer is a failure, and that failure is not stored.
TEST_F(LiveInstrumentTest, GetErrorMessageAsksForTheGivenStatusAndIgnoresTheAnswer) {
    fake.texts["kvx2260_error_message"] = "I/O error";
    fake.statuses["kvx2260_error_message"] = kFailure;
    EXPECT_STREQ(instrument->GetErrorMessage(kFailure), "I/O error");
    EXPECT_EQ(instrument->GetLastStatus(), 0);
    EXPECT_EQ(fake.calls.back(),
              (DriverCall{"kvx2260_error_message", "", std::to_string(kFailure), std::nullopt}));
}

TEST_F(LiveInstrumentTest, DestructionClosesTheSessionWhateverItAnswers) {
    fake.statuses["kvx2260_close"] = kFailure;
    // Runs the destructor inside the test, so the closing call can be checked. The reset in
    // TearDown then finds an empty pointer and does nothing.
    instrument.reset();
    EXPECT_EQ(fake.calls, (std::vector<DriverCall>{{"kvx2260_close", "", "", std::nullopt}}));
}

TEST_F(LiveInstrumentTest, AnIndexOutsideItsTableOrANullTextIsRefusedBeforeAnythingIsSent) {
    // Arguments are checked before the driver is called. A refused one stores
    // kInvalidArgumentStatus and raises, like a failure from the driver.
    EXPECT_THROW(instrument->SetFunction(6, 1), CInstrumentError);
    EXPECT_EQ(instrument->GetLastStatus(), CLiveInstrument::kInvalidArgumentStatus);
    EXPECT_THROW(instrument->SetVoltageUnits(-1, 1), CInstrumentError);
    EXPECT_THROW(instrument->SetOutputFilter(3, 1), CInstrumentError);
    EXPECT_THROW(instrument->SetInput1Impedance(3, 1), CInstrumentError);
    EXPECT_THROW(instrument->SelectSegment(nullptr, 1), CInstrumentError);
    EXPECT_TRUE(fake.calls.empty());

    // The remembered function is still the start value.
    fake.queryStatus = kFailure;
    // With the query failing, GetFunction writes the remembered index before it raises. The answer
    // 1 rather than 6 shows that the refused SetFunction was not remembered.
    int16_t index = -1;
    EXPECT_THROW(instrument->GetFunction(index), CInstrumentError);
    EXPECT_EQ(index, 1);
}

// Records every name the instrument looks up, and answers from the fake.
class RecordingResolver final : public dynlib::EntryResolver {
public:
    // Keeps only a reference, so the inner resolver must outlive this one.
    explicit RecordingResolver(const dynlib::EntryResolver& inner) : inner_(inner) {}
    void* Resolve(const char* name) const override {
        names.insert(name);
        return inner_.Resolve(name);
    }
    // Mutable because Resolve is const in the interface. Being a set, it does not show how often
    // or in which order names were looked up.
    mutable std::set<std::string> names;

private:
    const dynlib::EntryResolver& inner_;
};

TEST_F(LiveInstrumentTest, ConstructionBindsEveryDriverEntryByName) {
    RecordingResolver driver(fake.driverEntries);
    RecordingResolver visa(fake.visaEntries);
    // The recorders are declared before the instrument, so they are still there when it is
    // destroyed.
    CLiveInstrument bound(kTestSession, driver, visa, [] { return int16_t{1}; });
    const std::set<std::string> expected = {
        "kvx2260_cmd",           "kvx2260_cmdInt",           "kvx2260_cmdInt16_Q",
        "kvx2260_cmdInt32_Q",    "kvx2260_cmdReal",          "kvx2260_cmdReal64_Q",
        "kvx2260_cmdReal32_Q",   "kvx2260_cmdString",        "kvx2260_cmdString_Q",
        "kvx2260_opc_Q",         "kvx2260_readStatusByte_Q", "kvx2260_reset",
        "kvx2260_close",         "kvx2260_self_test",        "kvx2260_error_query",
        "kvx2260_error_message", "kvx2260_revision_query"};
    // Compares the whole set, so a name that is no longer looked up fails the test just as a new
    // one does. An entry added to the instrument has to be added to the list above.
    EXPECT_EQ(driver.names, expected);
    EXPECT_EQ(visa.names, (std::set<std::string>{"viRead", "viTerminate", "viWrite"}));
    EXPECT_TRUE(fake.calls.empty()) << "construction talks to nobody";
}

// The null pointer becomes an empty std::function. It is refused at construction, so that it
// cannot fail later in the middle of an operation.
TEST_F(LiveInstrumentTest, AnEmptyFunctionCodeSourceIsRefused) {
    EXPECT_THROW(CLiveInstrument(kTestSession, fake.driverEntries, fake.visaEntries, nullptr),
                 std::invalid_argument);
}

// Pairs a driver entry with an operation that depends on it.
struct MissingEntryCase {
    const char* entry;
    std::function<void(CLiveInstrument&)> use;
};

TEST_F(LiveInstrumentTest, AMissingEntryFailsItsOperationAsIfTheDriverRefusedIt) {
    const std::vector<MissingEntryCase> cases = {
        {"kvx2260_cmd", [](CLiveInstrument& i) { i.Abort(); }},
        {"kvx2260_cmdInt", [](CLiveInstrument& i) { i.SetOutputState(1, 1); }},
        {"kvx2260_cmdInt16_Q",
         [](CLiveInstrument& i) {
             int16_t state = 0;
             i.GetOutputState(state);
         }},
        {"kvx2260_cmdReal", [](CLiveInstrument& i) { i.SetAmplitude(1, 1); }},
        {"kvx2260_cmdReal64_Q",
         [](CLiveInstrument& i) {
             double value = 0;
             i.GetAmplitude(value);
         }},
        {"kvx2260_cmdString", [](CLiveInstrument& i) { i.SetFunction(1, 1); }},
        {"kvx2260_cmdString_Q",
         [](CLiveInstrument& i) {
             int16_t index = 0;
             i.GetFunction(index);
         }},
        {"kvx2260_opc_Q",
         [](CLiveInstrument& i) {
             int16_t complete = 0;
             i.QueryOperationComplete(complete);
         }},
        {"kvx2260_readStatusByte_Q",
         [](CLiveInstrument& i) {
             int16_t statusByte = 0;
             i.ReadStatusByte(statusByte);
         }},
        {"kvx2260_self_test",
         [](CLiveInstrument& i) {
             int32_t result = 0;
             i.SelfTest(result);
         }},
        {"kvx2260_revision_query", [](CLiveInstrument& i) { i.GetFirmwareRevision(); }},
    };
    for (const MissingEntryCase& test : cases) {
        SCOPED_TRACE(test.entry);
        // Works on a copy, because the fake is one object shared by the tests and must keep its
        // full table.
        dynlib::EntryTable driver = fake.driverEntries;
        driver.Remove(test.entry);
        // A new instrument for each case, since the entries are looked up during construction.
        // Removing a name afterwards would come too late.
        auto lacking = Make(driver);
        EXPECT_THROW(test.use(*lacking), CInstrumentError);
        EXPECT_EQ(lacking->GetLastStatus(), kNotSupported);
    }
}

// The counterpart of the test above: these operations answer null, 0 or a fixed text instead of
// raising when their entry is absent.
TEST_F(LiveInstrumentTest, MissingEntriesWithoutStatusHandlingFailQuietly) {
    dynlib::EntryTable driver = fake.driverEntries;
    for (const char* entry : {"kvx2260_reset", "kvx2260_close", "kvx2260_error_query",
                              "kvx2260_error_message", "kvx2260_cmdString_Q"}) {
        driver.Remove(entry);
    }
    // An empty table, so the VISA read and write entries are absent as well.
    dynlib::EntryTable noVisa;
    auto lacking =
        std::make_unique<CLiveInstrument>(kTestSession, driver, noVisa, [] { return int16_t{1}; });
    EXPECT_NO_THROW(lacking->Reset());
    // Stays 3, which shows that the code is not touched when there is nothing to ask.
    int32_t code = 3;
    EXPECT_EQ(lacking->QueryError(code), nullptr);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(lacking->GetErrorMessage(kFailure), nullptr);
    EXPECT_STREQ(lacking->QueryIdentity(), CLiveInstrument::kIdentityUnavailable);
    EXPECT_EQ(lacking->QueryOptions(), 0);
    EXPECT_NO_THROW(lacking->SetOffset(1, 1));
    EXPECT_EQ(lacking->GetLastStatus(), 0) << "cmdReal is there";
    // Destroyed before the calls are compared, so the list also covers the destructor. With the
    // close entry removed it adds no call, and only the offset remains.
    lacking.reset();
    EXPECT_EQ(fake.calls, std::vector<DriverCall>{CmdReal("VOLT:OFFSET", 1, 1)});
}

} // namespace
