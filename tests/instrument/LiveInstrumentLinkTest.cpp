// The link as the live instrument follows it: a silent module and a lost connection answer
// every later operation at once, and each is news to the operator only once.
#include "LiveInstrumentFixture.h"
#include "instrument/InstrumentError.h"

namespace {

constexpr ViStatus kTimeOut = static_cast<ViStatus>(0xBFFF0015);    // VI_ERROR_TMO
constexpr ViStatus kLost = static_cast<ViStatus>(0xBFFF00A6);       // VI_ERROR_CONN_LOST
constexpr ViStatus kOtherError = static_cast<ViStatus>(0xBFFF003E); // VI_ERROR_IO

TEST_F(LiveInstrumentTest, ATimeOutFailsTheRestAtOnceUntilTheNextAction) {
    fake.statuses["VOLT?"] = kTimeOut;
    double volts = 0;
    EXPECT_THROW(instrument->GetAmplitude(volts), CInstrumentError);
    fake.statuses.clear();
    EXPECT_THROW(instrument->GetOffset(volts), CInstrumentError);
    EXPECT_EQ(instrument->GetLastStatus(), kTimeOut);
    EXPECT_EQ(fake.calls.size(), 1u) << "the second query went out";
    EXPECT_FALSE(instrument->LinkLost());
    EXPECT_TRUE(instrument->TakeFailureReport(kTimeOut));
    EXPECT_FALSE(instrument->TakeFailureReport(kTimeOut));

    instrument->BeginAction();
    EXPECT_NO_THROW(instrument->GetOffset(volts));
    EXPECT_EQ(fake.calls.size(), 2u);
}

TEST_F(LiveInstrumentTest, ALostConnectionStaysLostUntilANewSession) {
    instrument->SetAmplitude(1.5, 1);
    fake.statuses["VOLT?"] = kLost;
    double volts = 0;
    EXPECT_THROW(instrument->GetAmplitude(volts), CInstrumentError);
    EXPECT_TRUE(instrument->LinkLost());
    fake.statuses.clear();
    fake.calls.clear();

    // Typed while the link is down: refused at once, and never shown as if it had been set.
    instrument->BeginAction();
    EXPECT_THROW(instrument->SetAmplitude(2.5, 1), CInstrumentError);
    EXPECT_THROW(instrument->GetAmplitude(volts), CInstrumentError);
    EXPECT_EQ(volts, 1.5);
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(instrument->TakeFailureReport(kLost));
    EXPECT_FALSE(instrument->TakeFailureReport(kLost));
    EXPECT_TRUE(instrument->TakeFailureReport(kOtherError)) << "other failures are always news";

    instrument->ReattachSession(kTestSession);
    EXPECT_FALSE(instrument->LinkLost());
    EXPECT_NO_THROW(instrument->GetAmplitude(volts));
    ASSERT_EQ(fake.calls.size(), 2u);
    EXPECT_EQ(fake.calls[0].entry, "kvx2260_close");
}

TEST_F(LiveInstrumentTest, OtherFailuresLeaveTheLinkUp) {
    fake.statuses["VOLT?"] = kOtherError;
    double volts = 0;
    EXPECT_THROW(instrument->GetAmplitude(volts), CInstrumentError);
    fake.statuses.clear();
    EXPECT_NO_THROW(instrument->GetAmplitude(volts));
    EXPECT_EQ(fake.calls.size(), 2u);
}

} // namespace
