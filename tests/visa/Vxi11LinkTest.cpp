// Our VISA's VXI-11 link against a device that misbehaves: a read the device never answers is
// aborted on the abort channel and ends in VI_ERROR_TMO near the session's time-out, its late
// reply does not answer the next call, viTerminate ends a read at once, and broken replies
// become VISA errors.
#include "FakeVxi11Device.h"
#include "VisaTestSupport.h"

#include <chrono>
#include <thread>

namespace k2260::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
class Vxi11Link : public VisaTest {
protected:
    // A session on the device with *IDN? sent, its read still to come.
    ViSession AskIdentity(const FakeVxi11Device& device, ViUInt32 timeout) {
        UseResourceMap(device.MapLine());
        const ViSession vi = Open("TCPIP0::127.0.0.1::inst0::INSTR");
        EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, timeout), VI_SUCCESS);
        EXPECT_EQ(WriteText(vi, "*IDN?"), VI_SUCCESS);
        return vi;
    }
    // The held read's late reply comes first on the stream; the status byte is still its own.
    static void ExpectItsOwnStatusByteThenClose(ViSession vi) {
        ViUInt16 stb = 0;
        EXPECT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
        EXPECT_EQ(stb, FakeVxi11Device::kStatusByte);
        EXPECT_EQ(viClose(vi), VI_SUCCESS);
    }
};

TEST_F(Vxi11Link, AReadTheDeviceNeverAnswersIsAbortedAndItsLateReplyDropped) {
    FakeVxi11Device device(FakeVxi11Device::Read::kHoldUntilAborted);
    const ViSession vi = AskIdentity(device, 200);
    const auto start = Clock::now();
    const ReadResult read = ReadText(vi, 64);
    const auto took = Clock::now() - start;
    EXPECT_EQ(read.status, VI_ERROR_TMO);
    EXPECT_EQ(read.text, "");
    EXPECT_EQ(device.Aborts(), 1);
    // The session's time-out, the grace for the device's own time-out answer and the wait
    // for the aborted call's answer.
    EXPECT_GE(took, 200ms);
    EXPECT_LT(took, 2s);
    ExpectItsOwnStatusByteThenClose(vi);
}

// A device that holds even an aborted read's answer back until the next call: viTerminate
// from another thread still ends the read at once, and the late answer is not taken for the
// next one.
TEST_F(Vxi11Link, TerminateEndsAHeldReadAtOnceAndTheLinkStaysInStep) {
    FakeVxi11Device device(FakeVxi11Device::Read::kHoldUntilAborted);
    const ViSession vi = AskIdentity(device, 10000);
    const auto start = Clock::now();
    ReadResult read{VI_SUCCESS, {}};
    std::thread reader([&] { read = ReadText(vi, 64); });
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(viTerminate(vi, VI_NULL, VI_NULL), VI_SUCCESS);
    reader.join();
    EXPECT_EQ(read.status, VI_ERROR_ABORT);
    EXPECT_EQ(read.text, "");
    EXPECT_LT(Clock::now() - start, 2s) << "must not wait for the time-out";
    EXPECT_EQ(device.Aborts(), 1);
    ExpectItsOwnStatusByteThenClose(vi);
}

TEST_F(Vxi11Link, BrokenRepliesAreVisaErrors) {
    const struct {
        const char* what;
        FakeVxi11Device::StatusReply reply;
        ViStatus status;
        ViStatus after; // what the next call answers
    } cases[] = {
        {"procedure unavailable", FakeVxi11Device::StatusReply::kProcedureUnavailable, VI_ERROR_IO,
         VI_SUCCESS},
        {"truncated results", FakeVxi11Device::StatusReply::kTruncated, VI_ERROR_IO, VI_SUCCESS},
        {"connection closed", FakeVxi11Device::StatusReply::kHangUp, VI_ERROR_CONN_LOST,
         VI_ERROR_CONN_LOST},
        {"record over the limit", FakeVxi11Device::StatusReply::kOversizedRecord,
         VI_ERROR_CONN_LOST, VI_ERROR_CONN_LOST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeVxi11Device device(FakeVxi11Device::Read::kAnswer, c.reply);
        UseResourceMap(device.MapLine());
        const ViSession vi = Open("TCPIP0::127.0.0.1::inst0::INSTR");
        ViUInt16 stb = 0;
        EXPECT_EQ(viReadSTB(vi, &stb), c.status);
        EXPECT_EQ(WriteText(vi, "*IDN?"), c.after);
        if (c.after == VI_SUCCESS) {
            EXPECT_EQ(ReadText(vi, 64).text, "DATA\n");
        }
        EXPECT_EQ(viClose(vi), VI_SUCCESS);
    }
}

} // namespace
} // namespace k2260::test
