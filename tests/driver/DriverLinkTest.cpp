// The link stays in step: after a time-out, a cut connection or a reply that is no answer, the
// next operation gets its own answer, and no reply keeps the driver reading past its time-out.
#include "DriverTestSupport.h"
#include "FakeVxi11Device.h"
#include "StreamingPeer.h"
#include "visa.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace k2260::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The first query gives up after 150 ms while its reply is sent only after 400 ms. The second
// waits up to 3000 ms, long enough for the late 1000 to arrive and be taken for the voltage if the
// link were not cleared.
TEST_F(DriverTest, ALateReplyNeverAnswersTheNextQuery) {
    peer_.SetResponder([](const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        if (message == "SOUR:FREQ?") {
            return ScriptedPeer::Reply{"+1.00000000E+003\n", 400ms};
        }
        if (message == "VOLT?") {
            return ScriptedPeer::Reply{"+2.50000000E+000\n"};
        }
        return std::nullopt;
    });
    ASSERT_EQ(kvx2260_timeOut(vi_, 150), VI_SUCCESS);
    ViReal64 value = 0;
    char frequency[] = "SOUR:FREQ?";
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, frequency, &value), VI_ERROR_TMO);
    ASSERT_EQ(kvx2260_timeOut(vi_, 3000), VI_SUCCESS);
    char voltage[] = "VOLT?";
    const ViStatus status = kvx2260_cmdReal64_Q(vi_, voltage, &value);
    // A single connection means that clearing did not open a new one, so the old reply can still
    // arrive on it and the check below would prove nothing.
    if (peer_.Connections() == 1) {
        GTEST_SKIP() << "this VISA's viClear keeps the connection, so the late reply still comes";
    }
    EXPECT_EQ(status, VI_SUCCESS);
    EXPECT_EQ(value, 2.5) << "the answer to the abandoned query was taken";
}

// Two lines answer one query. After refusing "garbage" the driver must also get rid of the number
// behind it, or the voltage query would read 1000.
TEST_F(DriverTest, AReplyThatIsNoAnswerIsClearedAway) {
    // The garbage stands where the answer should be, the answer comes after it, too late.
    Answer({{"SOUR:FREQ?", "garbage\n+1.00000000E+003\n"}, {"VOLT?", "+2.50000000E+000\n"}});
    ViReal64 value = 0;
    char frequency[] = "SOUR:FREQ?";
    char voltage[] = "VOLT?";
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, frequency, &value), KVX2260_ERROR_INV_RESPONSE);
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, voltage, &value), VI_SUCCESS);
    EXPECT_EQ(value, 2.5);
    // Asking twice catches a link that runs one reply behind, where an answer left over from
    // before shifts each later one.
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, voltage, &value), VI_SUCCESS);
    EXPECT_EQ(value, 2.5);
}

TEST_F(DriverTest, AReplyCutByThePeerIsNeverCompletedByTheNext) {
    int asked = 0;
    peer_.SetResponder([&](const std::string&) -> std::optional<ScriptedPeer::Reply> {
        // The count lives outside the connection, so the cut reply is given only once, even if the
        // driver reconnects.
        return ++asked == 1 ? ScriptedPeer::Reply{"+1.0", 0ms, true}
                            : ScriptedPeer::Reply{"+2.5\n"};
    });
    ViReal64 value = 0;
    char header[] = "SOUR:FREQ?";
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, header, &value), VI_ERROR_CONN_LOST);
    const ViStatus next = kvx2260_cmdReal64_Q(vi_, header, &value);
    // The driver may reconnect and succeed or report a failure; both are accepted. What must not
    // happen is a value built from "+1.0" and "+2.5" together.
    if (next == VI_SUCCESS) {
        EXPECT_EQ(value, 2.5) << "the cut reply's bytes were joined to the next";
    } else {
        EXPECT_LT(next, 0);
    }
}

// A peer that answers one query twice: the second answer must never stand for the next
// query's, whether the driver checks for errors or not, on a socket and over VXI-11.
std::string AnswersFrequencyTwice(const std::string& message) {
    // Both answers go out as one text, so the surplus line can already be waiting when the driver
    // has read the first.
    if (message == "SOUR:FREQ?") {
        return "+1.0E+03\n+2.0E+03\n";
    }
    if (message == "SOUR:FREQ?;*ESR?") {
        return "+1.0E+03;+0\n+2.0E+03;+0\n";
    }
    if (message == "VOLT?") {
        return "+2.5\n";
    }
    if (message == "VOLT?;*ESR?") {
        return "+2.5;+0\n";
    }
    return message == "*ESR?" ? "+0\n" : ""; // kvx2260_init asks it
}

// The frequency query succeeds, so no failure tells the driver that something is left over. Each
// round opens its own session, so that leftovers of the unchecked round cannot reach the checked
// one.
void ExpectEveryAnswerItsOwn(const std::string& resource) {
    for (const ViBoolean check : {VI_FALSE, VI_TRUE}) {
        SCOPED_TRACE(check ? "checked" : "unchecked");
        std::string name = resource;
        ViSession vi = VI_NULL;
        ASSERT_EQ(kvx2260_init(name.data(), VI_FALSE, VI_FALSE, &vi), VI_SUCCESS);
        ASSERT_EQ(kvx2260_errorQueryDetect(vi, check), VI_SUCCESS);
        char frequency[] = "SOUR:FREQ?";
        char voltage[] = "VOLT?";
        ViReal64 value = 0;
        EXPECT_EQ(kvx2260_cmdReal64_Q(vi, frequency, &value), VI_SUCCESS);
        EXPECT_EQ(value, 1000.0);
        // A leftover 2000 would answer the first voltage query and push its real answer on to the
        // second.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(kvx2260_cmdReal64_Q(vi, voltage, &value), VI_SUCCESS);
            EXPECT_EQ(value, 2.5) << "the second answer to the frequency was taken";
        }
        EXPECT_EQ(kvx2260_close(vi), VI_SUCCESS);
    }
}

TEST(DriverLink, AnAnswerGivenTwiceOnASocketLeavesNoLaterAnswerBehind) {
    ScriptedPeer peer([](const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        std::string answer = AnswersFrequencyTwice(message);
        // The helper returns an empty text for "no answer", which the scripted peer expects as
        // nullopt.
        if (answer.empty()) {
            return std::nullopt;
        }
        return ScriptedPeer::Reply{answer};
    });
    ExpectEveryAnswerItsOwn(peer.SocketResource());
}

TEST(DriverLink, AnAnswerGivenTwiceOverVxi11LeavesNoLaterAnswerBehind) {
    FakeVxi11Device device(AnswersFrequencyTwice);
    const auto map = std::filesystem::path(::testing::TempDir()) / "k2260-driver-vxi11.map";
    // The temporary stream is closed at the end of the statement, so the map is complete before
    // the session is opened by name.
    std::ofstream(map) << device.MapLine();
    ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
    ExpectEveryAnswerItsOwn("TCPIP0::127.0.0.1::inst0::INSTR");
    ::unsetenv("K2260_VISA_RESOURCES");
    std::filesystem::remove(map);
}

TEST(DriverLink, APeerStreamingWithoutALineEndEndsInATimeOut) {
    StreamingPeer peer(20ms, "SOUR:LIST:SEGM:CAT?", "+0\n");
    std::string resource = peer.SocketResource();
    ViSession vi = VI_NULL;
    ASSERT_EQ(kvx2260_init(resource.data(), VI_FALSE, VI_FALSE, &vi), VI_SUCCESS);
    ASSERT_EQ(kvx2260_timeOut(vi, 300), VI_SUCCESS);
    char buffer[64];
    char header[] = "SOUR:LIST:SEGM:CAT?";
    const auto start = Clock::now();
    // Data keeps coming, so no single read runs into the time-out. The 300 ms must therefore bound
    // the whole exchange, not each read anew.
    EXPECT_EQ(kvx2260_cmdString_Q(vi, header, sizeof buffer, buffer), VI_ERROR_TMO);
    // Each read fills its buffer within 20 ms, so only the exchange's own bound ends it.
    EXPECT_LT(Clock::now() - start, 1500ms);
    // If the driver shortens the VISA time-out for the reads of one exchange, it has to put it
    // back; otherwise the next operation would start with whatever was left.
    ViUInt32 timeout = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);
    EXPECT_EQ(timeout, 300u) << "the session keeps its own time-out";
    EXPECT_EQ(kvx2260_close(vi), VI_SUCCESS);
}

TEST(DriverLink, APeerThatIsGoneFailsEveryOperationAtOnce) {
    // Held by pointer so that the peer can be destroyed while the session stays open.
    auto peer = std::make_unique<ScriptedPeer>(AnswerFrom({{"*ESR?", "+0\n"}}));
    std::string resource = peer->SocketResource();
    ViSession vi = VI_NULL;
    ASSERT_EQ(kvx2260_init(resource.data(), VI_FALSE, VI_FALSE, &vi), VI_SUCCESS);
    // The first write after the peer has gone may still be accepted by the local socket. With
    // detection on, the command also waits for a reply, and there the loss shows.
    ASSERT_EQ(kvx2260_errorQueryDetect(vi, VI_TRUE), VI_SUCCESS);
    peer.reset();
    char header[] = "*CLS";
    const auto start = Clock::now();
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(kvx2260_cmd(vi, header), 0);
    }
    EXPECT_LT(Clock::now() - start, 1000ms) << "a lost link must not wait for the time-out";
    // Closing succeeds on a dead link too, so a caller can release the session after a failure.
    EXPECT_EQ(kvx2260_close(vi), VI_SUCCESS);
}

} // namespace
} // namespace k2260::test
