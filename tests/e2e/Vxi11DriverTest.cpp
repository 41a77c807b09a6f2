// The driver's C API over VXI-11 against the simulator, by a mapped VXI name as the front
// panel opens it: settings set and read back with error checking on, an instrument error
// reported, and a reply later than the time-out that the driver's own recovery keeps from
// answering the next query.
#include "Vxi11Fixture.h"
#include "kvx2260.h"

#include <cstring>

namespace e2e {
namespace {

class Vxi11Driver : public Vxi11Fixture {
protected:
    void OpenDriver() {
        ViChar name[] = "VXI0::8::INSTR";
        ASSERT_EQ(kvx2260_init(name, VI_TRUE, VI_TRUE, &vi_), VI_SUCCESS);
        ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    }
    void TearDown() override {
        if (vi_ != VI_NULL) {
            kvx2260_close(vi_);
        }
        Vxi11Fixture::TearDown();
    }

    ViSession vi_ = VI_NULL;
};

TEST_F(Vxi11Driver, SettingsAreSetAndReadBackWithErrorChecking) {
    Start();
    OpenDriver();
    ViChar unit[] = "SOUR:VOLT:UNIT";
    ViChar volts[] = "V";
    ViChar amplitude[] = "VOLT";
    ViChar amplitudeQuery[] = "VOLT?";
    ViChar function[] = "SOUR:FUNC";
    ViChar square[] = "SQU";
    ViChar functionQuery[] = "SOUR:FUNC?";
    EXPECT_EQ(kvx2260_cmdString(vi_, unit, volts, 1), VI_SUCCESS);
    EXPECT_EQ(kvx2260_cmdReal(vi_, amplitude, 1.5, 1), VI_SUCCESS);
    ViReal64 value = 0;
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, amplitudeQuery, &value), VI_SUCCESS);
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_EQ(kvx2260_cmdString(vi_, function, square, 1), VI_SUCCESS);
    ViChar text[KVX2260_TEXT_SIZE] = {};
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, functionQuery, sizeof text, text), VI_SUCCESS);
    EXPECT_STREQ(text, "SQU");
    // An amplitude the instrument refuses is reported, and stays queued for error_query.
    EXPECT_EQ(kvx2260_cmdReal(vi_, amplitude, 1e6, 1), KVX2260_ERROR_INSTRUMENT_ERROR);
    ViInt32 code = 0;
    EXPECT_EQ(kvx2260_error_query(vi_, &code, text), VI_SUCCESS);
    EXPECT_EQ(code, -222);
    ViInt16 stb = 0;
    EXPECT_EQ(kvx2260_readStatusByte_Q(vi_, &stb), VI_SUCCESS);
    // The settings reached the one instrument: the raw socket reads them too.
    EXPECT_EQ(sim_->Ask("VOLT?"), "+1.50000000E+000");
    EXPECT_EQ(sim_->Ask("SOUR:FUNC?"), "SQU");
}

TEST_F(Vxi11Driver, ALateReplyDoesNotAnswerTheNextQueryAfterATimeOut) {
    Start({"--reply-delay", "400"});
    OpenDriver();
    ASSERT_EQ(kvx2260_timeOut(vi_, 150), VI_SUCCESS);
    ViChar amplitudeQuery[] = "VOLT?";
    ViReal64 value = 0;
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, amplitudeQuery, &value), VI_ERROR_TMO);
    // The driver itself brings the link back in step (device_clear) before its next query.
    ASSERT_EQ(kvx2260_timeOut(vi_, 3000), VI_SUCCESS);
    ViChar optionsQuery[] = "*OPT?";
    ViChar text[KVX2260_TEXT_SIZE] = {};
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, optionsQuery, sizeof text, text), VI_SUCCESS);
    EXPECT_STREQ(text, "0,1");
}

} // namespace
} // namespace e2e
