// Attributes and message I/O of open sessions, against the scripted peer.
#include "VisaTestSupport.h"

#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace k2260::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Maps a GPIB and a VXI name to the scripted peer. The VXI line adds manufacturer, model and slot,
// which the attribute test reads back; the GPIB line has none of them.
class VisaSession : public VisaTest {
protected:
    void SetUp() override {
        VisaTest::SetUp();
        UseResourceMap("GPIB0::9::INSTR " + peer_.Endpoint() + "\nVXI0::8::INSTR " +
                       peer_.Endpoint() + " manf=0x0FB7 model=0x0126 slot=8\n");
    }
};

// A client passes a variable of the attribute's own size, so a call that writes one byte too many
// damages its memory. Each row therefore gives the width beside the value.
TEST_F(VisaSession, AttributesHaveTheirValuesAndExactWidths) {
    const ViSession gpib = Open("GPIB0::9::INSTR");
    const ViSession vxi = Open("VXI0::8::INSTR");
    const ViSession socket = Open(peer_.SocketResource());
    const struct {
        const char* what;
        ViSession vi;
        ViAttr attribute;
        std::size_t width;
        long long value;
    } cases[] = {
        {"gpib intf", gpib, VI_ATTR_INTF_TYPE, 2, VI_INTF_GPIB},
        {"gpib slot", gpib, VI_ATTR_SLOT, 2, -1},
        {"vxi intf", vxi, VI_ATTR_INTF_TYPE, 2, VI_INTF_VXI},
        {"vxi manf", vxi, VI_ATTR_MANF_ID, 2, 0x0FB7},
        {"vxi model", vxi, VI_ATTR_MODEL_CODE, 2, 0x0126},
        {"vxi slot", vxi, VI_ATTR_SLOT, 2, 8},
        {"socket intf", socket, VI_ATTR_INTF_TYPE, 2, VI_INTF_TCPIP},
        {"timeout", socket, VI_ATTR_TMO_VALUE, 4, 2000},
        {"termchar", socket, VI_ATTR_TERMCHAR, 1, 0x0A},
        {"termchar enable", socket, VI_ATTR_TERMCHAR_EN, 2, VI_FALSE},
        {"send end", gpib, VI_ATTR_SEND_END_EN, 2, VI_TRUE},
        {"suppress end", gpib, VI_ATTR_SUPPRESS_END_EN, 2, VI_FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<unsigned char, 8> bytes;
        // Bytes from the width on must still be 0xA5 afterwards: for the 2-byte slot those are
        // bytes 2 to 7.
        bytes.fill(0xA5);
        ASSERT_EQ(viGetAttribute(c.vi, c.attribute, bytes.data()), VI_SUCCESS);
        for (std::size_t i = c.width; i < bytes.size(); ++i) {
            EXPECT_EQ(bytes[i], 0xA5) << "byte " << i << " written";
        }
        long long value = 0;
        if (c.width == 1) {
            value = bytes[0];
        } else if (c.width == 2 && c.attribute == VI_ATTR_SLOT) {
            // The slot is signed: GPIB answers -1, which would read as 65535 through the unsigned
            // branch below.
            ViInt16 slot;
            std::memcpy(&slot, bytes.data(), 2);
            value = slot;
        } else if (c.width == 2) {
            ViUInt16 word;
            std::memcpy(&word, bytes.data(), 2);
            value = word;
        } else {
            ViUInt32 word;
            std::memcpy(&word, bytes.data(), 4);
            value = word;
        }
        EXPECT_EQ(value, c.value);
    }
    ViUInt16 word = 0;
    // Without manf= in the map there is no manufacturer to report. A socket has no slot at all,
    // unlike GPIB with its -1, and the resource manager session has no interface type.
    EXPECT_EQ(viGetAttribute(gpib, VI_ATTR_MANF_ID, &word), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viGetAttribute(socket, VI_ATTR_SLOT, &word), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viGetAttribute(rm_, VI_ATTR_INTF_TYPE, &word), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viGetAttribute(socket, 0x3FFF0FFF, &word), VI_ERROR_NSUP_ATTR);
}

TEST_F(VisaSession, SetAttributeChecksStateAndAccess) {
    const ViSession vi = Open(peer_.SocketResource());
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 150), VI_SUCCESS);
    ViUInt32 timeout = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);
    EXPECT_EQ(timeout, 150u);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, 2), VI_ERROR_NSUP_ATTR_STATE);
    // 0x100 is one above the largest character and 0x100000000 one above the largest 32-bit
    // time-out. Cut to width both would become 0, so they must be refused, not shortened.
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR, 0x100), VI_ERROR_NSUP_ATTR_STATE);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 0x100000000ULL), VI_ERROR_NSUP_ATTR_STATE);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_INTF_TYPE, 1), VI_ERROR_ATTR_READONLY);
    EXPECT_EQ(viSetAttribute(vi, 0x3FFF0FFF, 1), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viSetAttribute(rm_ + 1000, VI_ATTR_TMO_VALUE, 1), VI_ERROR_INV_OBJECT);
}

// A socket passes on what it is given. A mapped name stands for a bus with an END signal, so a
// write there gets a line feed at its end unless the text has one.
TEST_F(VisaSession, SocketWritesBytesAsGivenMappedResourcesWholeMessages) {
    const ViSession socket = Open(peer_.SocketResource());
    ViUInt32 written = 0;
    EXPECT_EQ(WriteText(socket, "*IDN?", &written), VI_SUCCESS);
    EXPECT_EQ(written, 5u);
    ASSERT_TRUE(peer_.WaitForBytes(5));
    EXPECT_TRUE(peer_.Messages().empty()) << "a SOCKET write must not add a terminator";
    EXPECT_EQ(WriteText(socket, "\n"), VI_SUCCESS);
    ASSERT_TRUE(peer_.WaitForMessages(1));

    for (const char* name : {"GPIB0::9::INSTR", "VXI0::8::INSTR"}) {
        SCOPED_TRACE(name);
        const ViSession mapped = Open(name);
        const std::size_t before = peer_.Received().size();
        EXPECT_EQ(WriteText(mapped, "*IDN?", &written), VI_SUCCESS);
        // Six bytes go out but 5 are reported: the added line feed is not the caller's. With *RST
        // and its own line feed, 5 bytes go out as well, which makes the 11 awaited below.
        EXPECT_EQ(written, 5u);
        EXPECT_EQ(WriteText(mapped, "*RST\n", &written), VI_SUCCESS);
        EXPECT_EQ(written, 5u);
        ASSERT_TRUE(peer_.WaitForBytes(before + 11));
        EXPECT_EQ(peer_.Received().substr(before), "*IDN?\n*RST\n");
        viClose(mapped);
    }
    // The peer splits messages after it has stored the bytes.
    ASSERT_TRUE(peer_.WaitForMessages(5));
    EXPECT_EQ(peer_.Messages(),
              (std::vector<std::string>{"*IDN?", "*IDN?", "*RST", "*IDN?", "*RST"}));
}

// With VI_ATTR_SEND_END_EN off no line feed is added, so the peer sees nothing complete until the
// second write ends the message.
TEST_F(VisaSession, WithoutSendEndAMappedWriteContinuesTheMessage) {
    const ViSession vi = Open("GPIB0::9::INSTR");
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_SEND_END_EN, VI_FALSE), VI_SUCCESS);
    EXPECT_EQ(WriteText(vi, "SOUR:FREQ "), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_SEND_END_EN, VI_TRUE), VI_SUCCESS);
    EXPECT_EQ(WriteText(vi, "1000"), VI_SUCCESS);
    ASSERT_TRUE(peer_.WaitForMessages(1));
    EXPECT_EQ(peer_.Messages(), std::vector<std::string>{"SOUR:FREQ 1000"});
}

// The reply holds more than the line and the count of 100 has room for it, yet the read ends at
// the line feed. No termination character is enabled, so the status is plain VI_SUCCESS.
TEST_F(VisaSession, GpibIdentityProbeReadsOneMessage) {
    peer_.SetResponder(AnswerFrom({{"*IDN?", "CORVENA-SYSTEMS,K2260A,0,A.02.00\nstray"}}));
    const ViSession vi = Open("GPIB0::9::INSTR");
    ASSERT_EQ(WriteText(vi, "*IDN?"), VI_SUCCESS);
    const auto reply = ReadText(vi, 100);
    EXPECT_EQ(reply.status, VI_SUCCESS);
    EXPECT_EQ(reply.text, "CORVENA-SYSTEMS,K2260A,0,A.02.00\n");
}

TEST_F(VisaSession, ReadEndsOnTheTerminationCharacterAndKeepsTheRest) {
    peer_.SetResponder(AnswerFrom({{"TWO?", "one\ntwo\n"}, {"SEMI?", "a;b;"}}));
    const ViSession vi = Open(peer_.SocketResource());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "TWO?\n"), VI_SUCCESS);
    auto reply = ReadText(vi, 100);
    EXPECT_EQ(reply.status, VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(reply.text, "one\n");
    // No query is sent in between: this line came with the first reply and was kept by the
    // session.
    reply = ReadText(vi, 100);
    EXPECT_EQ(reply.status, VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(reply.text, "two\n");

    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR, ';'), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "SEMI?\n"), VI_SUCCESS);
    reply = ReadText(vi, 100);
    EXPECT_EQ(reply.status, VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(reply.text, "a;");
    EXPECT_EQ(peer_.Messages().size(), 2u);
}

// After the first read 2000.0 is still waiting. A new query has to drop it, or VOLT? would be
// answered by a frequency and later reads would stay one reply behind; the second round of the
// loop checks for that.
TEST_F(VisaSession, UnreadInputOfAnEarlierQueryNeverAnswersTheNextOne) {
    peer_.SetResponder(AnswerFrom({{"SOUR:FREQ?", "1000.0\n2000.0\n"}, {"VOLT?", "2.5\n"}}));
    for (const std::string& name : {peer_.SocketResource(), std::string("GPIB0::9::INSTR")}) {
        SCOPED_TRACE(name);
        const ViSession vi = Open(name);
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
        ASSERT_EQ(WriteText(vi, "SOUR:FREQ?\n"), VI_SUCCESS);
        EXPECT_EQ(ReadText(vi, 100).text, "1000.0\n");
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(WriteText(vi, "VOLT?\n"), VI_SUCCESS);
            EXPECT_EQ(ReadText(vi, 100).text, "2.5\n");
        }
        EXPECT_EQ(viClose(vi), VI_SUCCESS);
    }
}

TEST_F(VisaSession, UnreadInputPastTheBufferIsDroppedAsFarAsItHasArrived) {
    // 8 + 100000 + 1 = 100009 bytes of second answer, so dropping just what the session has
    // buffered is not enough.
    const std::string extra = "+2.0E+03" + std::string(100000, '0') + "\n";
    peer_.SetResponder(AnswerFrom({{"SOUR:FREQ?", "1000.0\n" + extra}, {"VOLT?", "2.5\n"}}));
    const ViSession vi = Open(peer_.SocketResource());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "SOUR:FREQ?\n"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi, 100).text, "1000.0\n");
    // The drop reaches input that has arrived by the next write; bytes coming later would be taken
    // for the answer to VOLT?, so the pause is needed.
    std::this_thread::sleep_for(100ms); // all of the second answer is there
    ASSERT_EQ(WriteText(vi, "VOLT?\n"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi, 100).text, "2.5\n");
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

// Three of the seven bytes fill the first buffer. The second has room for exactly the remaining
// four, so full count and line feed meet, and the end of the message decides the status.
TEST_F(VisaSession, ReadStopsAtTheCountAndContinuesWhereItStopped) {
    peer_.SetResponder(AnswerFrom({{"Q?", "abcdef\n"}}));
    const ViSession vi = Open("VXI0::8::INSTR");
    ASSERT_EQ(WriteText(vi, "Q?"), VI_SUCCESS);
    auto reply = ReadText(vi, 3);
    EXPECT_EQ(reply.status, VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(reply.text, "abc");
    reply = ReadText(vi, 4);
    EXPECT_EQ(reply.status, VI_SUCCESS) << "the line feed ends the message as END would";
    EXPECT_EQ(reply.text, "def\n");
}

TEST_F(VisaSession, ReadTimesOutAfterTheSessionTimeout) {
    peer_.SetResponder([](const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        if (message == "PART?") {
            return ScriptedPeer::Reply{"12"};
        }
        return std::nullopt; // silent
    });
    const ViSession vi = Open(peer_.SocketResource());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 150), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "SILENT?\n"), VI_SUCCESS);
    const auto start = Clock::now();
    auto reply = ReadText(vi, 100);
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(reply.status, VI_ERROR_TMO);
    // The lower bound gives 10 ms of slack to the 150 ms time-out, the upper one leaves room for a
    // busy machine.
    EXPECT_GE(elapsed, 140ms);
    EXPECT_LT(elapsed, 1500ms);

    // A time-out does not cost the link: the same session writes and reads on.
    ASSERT_EQ(WriteText(vi, "PART?\n"), VI_SUCCESS);
    reply = ReadText(vi, 100);
    EXPECT_EQ(reply.status, VI_ERROR_TMO);
    EXPECT_EQ(reply.text, "12") << "bytes that did arrive are handed over";
}

// On a socket a line feed means nothing by itself. Unless the termination character is enabled or
// the count is reached, the read lasts until the time-out and then hands over what came.
TEST_F(VisaSession, SocketReadWithoutTermCharRunsToTheTimeout) {
    peer_.SetResponder(AnswerFrom({{"Q?", "abc\n"}}));
    const ViSession vi = Open(peer_.SocketResource());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 100), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "Q?\n"), VI_SUCCESS);
    const auto reply = ReadText(vi, 100);
    EXPECT_EQ(reply.status, VI_ERROR_TMO);
    EXPECT_EQ(reply.text, "abc\n");
}

// One byte each 5 ms makes 120 bytes last about 600 ms. A time-out that began anew with each byte
// would wait for them all; one that covers the whole read ends near 150 ms, with some 30 bytes.
TEST_F(VisaSession, TheTimeOutBoundsAReadOfAPeerThatNeverEndsItsLine) {
    peer_.SetResponder([](const std::string&) {
        return std::optional<ScriptedPeer::Reply>(
            ScriptedPeer::Reply{std::string(120, 'x'), 0ms, false, 5ms});
    });
    const ViSession vi = Open(peer_.SocketResource());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 150), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "STREAM?\n"), VI_SUCCESS);
    const auto start = Clock::now();
    const auto reply = ReadText(vi, 1000);
    EXPECT_EQ(reply.status, VI_ERROR_TMO);
    EXPECT_LT(Clock::now() - start, 500ms) << "bytes kept arriving; the read must still end";
    EXPECT_LT(reply.text.size(), 120u);
}

TEST_F(VisaSession, TheTimeOutBoundsAWriteToAPeerThatNeverReads) {
    // Accepted by the kernel's backlog, never read: the socket's buffers fill and stay full.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const ViSession vi =
        Open("TCPIP0::127.0.0.1::" + std::to_string(ntohs(address.sin_port)) + "::SOCKET");
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 200), VI_SUCCESS);
    // 64 << 20 is 67108864 bytes, far more than the socket buffers on both sides normally hold.
    std::vector<ViByte> message(64 << 20, '1');
    ViUInt32 written = 0;
    const auto start = Clock::now();
    EXPECT_EQ(viWrite(vi, message.data(), static_cast<ViUInt32>(message.size()), &written),
              VI_ERROR_TMO);
    EXPECT_LT(Clock::now() - start, 1500ms);
    // The count tells how much was passed to the system before the time-out, so it is neither zero
    // nor complete.
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, message.size());
    viClose(vi);
    ::close(listener);
}

TEST_F(VisaSession, AfterTheLinkIsLostIoFailsAtOnceUntilClearReconnects) {
    peer_.SetResponder([](const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        if (message == "FREQ?") {
            return ScriptedPeer::Reply{"+1.0", 0ms, true};
        }
        return ScriptedPeer::Reply{"+2.0\n"};
    });
    for (const std::string& name : {peer_.SocketResource(), std::string("GPIB0::9::INSTR")}) {
        SCOPED_TRACE(name);
        const ViSession vi = Open(name);
        // The time-out is 5 s, while the two reads and the write after the loss must finish within
        // 1.5 s, so a wait for the time-out in one of them would show.
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 5000), VI_SUCCESS);
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
        ASSERT_EQ(WriteText(vi, "FREQ?\n"), VI_SUCCESS);
        const auto start = Clock::now();
        const auto reply = ReadText(vi, 100);
        EXPECT_EQ(reply.status, VI_ERROR_CONN_LOST);
        EXPECT_EQ(reply.text, "+1.0");
        // The session does not reconnect by itself: reads and writes keep failing until viClear
        // opens a new connection.
        EXPECT_EQ(ReadText(vi, 100).status, VI_ERROR_CONN_LOST);
        EXPECT_EQ(WriteText(vi, "AMPL?\n"), VI_ERROR_CONN_LOST);
        EXPECT_LT(Clock::now() - start, 1500ms) << "must not wait for the time-out";

        EXPECT_EQ(viClear(vi), VI_SUCCESS);
        ASSERT_EQ(WriteText(vi, "AMPL?\n"), VI_SUCCESS);
        EXPECT_EQ(ReadText(vi, 100).text, "+2.0\n");
        viClose(vi);
    }
}

TEST_F(VisaSession, TerminateEndsTheReadRunningInAnotherThreadAndClearBringsTheLinkBack) {
    peer_.SetResponder([](const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        if (message == "FREQ?") {
            return std::nullopt; // never answers
        }
        return ScriptedPeer::Reply{"+2.0\n"};
    });
    const ViSession vi = Open(peer_.SocketResource());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
    EXPECT_EQ(viTerminate(vi, VI_NULL, VI_NULL), VI_SUCCESS); // nothing running: nothing ends
    ASSERT_EQ(WriteText(vi, "AMPL?\n"), VI_SUCCESS);
    // Had the idle terminate left a mark behind, this read would be aborted in place of a later
    // one.
    ASSERT_EQ(ReadText(vi, 100).text, "+2.0\n");

    ASSERT_EQ(WriteText(vi, "FREQ?\n"), VI_SUCCESS);
    const auto start = Clock::now();
    // Written by the reader thread and looked at after join, so the two threads never touch it at
    // once.
    ViStatus readStatus = VI_SUCCESS;
    std::thread reader([&] { readStatus = ReadText(vi, 100).status; });
    // The read has to be under way: a terminate that comes before it ends nothing, and the read
    // would run its full 10 s.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(viTerminate(vi, VI_NULL, VI_NULL), VI_SUCCESS);
    reader.join();
    EXPECT_EQ(readStatus, VI_ERROR_ABORT);
    EXPECT_LT(Clock::now() - start, 2s) << "must not wait for the time-out";
    // An aborted read leaves the link lost, as a hang-up does, and viClear is needed to go on.
    EXPECT_EQ(ReadText(vi, 100).status, VI_ERROR_CONN_LOST);

    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "AMPL?\n"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi, 100).text, "+2.0\n");
    EXPECT_EQ(viTerminate(vi, 1, VI_NULL), VI_ERROR_INV_PARAMETER);
    viClose(vi);
    EXPECT_EQ(viTerminate(vi, VI_NULL, VI_NULL), VI_ERROR_INV_OBJECT);
}

// The read gives up after 100 ms while the answer comes after 300 ms. Since viClear changes to a
// new connection, that answer belongs to the old one and cannot be mistaken for the reply to
// AMPL?.
TEST_F(VisaSession, ClearReconnectsSoThatAnAbandonedReplyNeverArrives) {
    peer_.SetResponder([](const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        if (message == "FREQ?") {
            return ScriptedPeer::Reply{"+1.0\n", 300ms};
        }
        return ScriptedPeer::Reply{"+2.0\n"};
    });
    for (const std::string& name : {peer_.SocketResource(), std::string("VXI0::8::INSTR")}) {
        SCOPED_TRACE(name);
        // The peer counts connections over its whole life; one for the open and one for the clear
        // make the + 2 below.
        const int connectionsBefore = peer_.Connections();
        const ViSession vi = Open(name);
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 100), VI_SUCCESS);
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
        ASSERT_EQ(WriteText(vi, "FREQ?\n"), VI_SUCCESS);
        EXPECT_EQ(ReadText(vi, 100).status, VI_ERROR_TMO);

        EXPECT_EQ(viClear(vi), VI_SUCCESS);
        ViUInt32 timeout = 0;
        EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);
        EXPECT_EQ(timeout, 100u) << "the attributes outlive the connection";
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 2000), VI_SUCCESS);
        ASSERT_EQ(WriteText(vi, "AMPL?\n"), VI_SUCCESS);
        const auto reply = ReadText(vi, 100);
        // Errors are negative, so this accepts a read that completes with or without the
        // termination character status.
        EXPECT_GE(reply.status, VI_SUCCESS);
        EXPECT_EQ(reply.text, "+2.0\n") << "never the late reply to FREQ?";
        EXPECT_EQ(peer_.Connections(), connectionsBefore + 2);
        viClose(vi);
    }
}

TEST_F(VisaSession, ClearOnAGonePeerFailsAndTheSessionStaysLost) {
    auto gone = std::make_unique<ScriptedPeer>();
    const ViSession vi = Open(gone->SocketResource());
    gone.reset();
    // A failed reconnect reports that the resource is not found; reads and writes after it report
    // the lost link.
    EXPECT_EQ(viClear(vi), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(WriteText(vi, "*IDN?\n"), VI_ERROR_CONN_LOST);
    EXPECT_EQ(ReadText(vi, 100).status, VI_ERROR_CONN_LOST);
    EXPECT_EQ(viClear(vi), VI_ERROR_RSRC_NFOUND) << "each clear tries again";
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(VisaSession, ReadStatusByteAsksStbAndParsesTheAnswer) {
    // The responder holds a reference to it, so a new value changes the next reply; it is assigned
    // between two calls, when no query is running.
    std::string answer = "+16\n";
    peer_.SetResponder([&](const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        if (message == "*STB?") {
            return ScriptedPeer::Reply{answer};
        }
        return std::nullopt;
    });
    const ViSession vi = Open(peer_.SocketResource());
    ViUInt16 stb = 0;
    EXPECT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb, 16);
    answer = "garbage\n";
    EXPECT_EQ(viReadSTB(vi, &stb), VI_ERROR_IO);
    // The null pointer is refused before *STB? goes out, which is why the peer has two messages
    // and not three.
    EXPECT_EQ(viReadSTB(vi, nullptr), VI_ERROR_INV_PARAMETER);
    EXPECT_EQ(peer_.Messages(), (std::vector<std::string>{"*STB?", "*STB?"}));
}

TEST_F(VisaSession, ClearDropsBufferedInput) {
    peer_.SetResponder(AnswerFrom({{"Q?", "old\nolder\n"}, {"N?", "new\n"}}));
    const ViSession vi = Open(peer_.SocketResource());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "Q?\n"), VI_SUCCESS);
    ASSERT_EQ(ReadText(vi, 100).text, "old\n");
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "N?\n"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi, 100).text, "new\n");
    EXPECT_EQ(viFlush(vi, VI_READ_BUF_DISCARD | VI_WRITE_BUF), VI_SUCCESS);
    EXPECT_EQ(viFlush(vi, 0x100), VI_ERROR_INV_MASK);
}

// Sends to its one connection as fast as the connection takes it, until it ends.
class FloodingPeer {
public:
    // The socket listens before the thread starts, so the port is known and a session can connect
    // as soon as the constructor returns.
    FloodingPeer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            // Blocks until a session connects. The destructor joins this thread, so a test has to
            // open a connection before the peer goes out of scope.
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            // Several senders, so that the reader never finds the connection empty.
            std::vector<std::thread> senders;
            for (int i = 0; i < 3; ++i) {
                senders.emplace_back([this, fd] {
                    const std::vector<char> chunk(256 * 1024, 'x');
                    // MSG_NOSIGNAL turns a send on a closed connection into an error that ends the
                    // loop; without it SIGPIPE would end the test process.
                    while (!stop_ && ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
                    }
                });
            }
            // The senders share the descriptor, so it is closed after the last of them has ended.
            for (auto& sender : senders) {
                sender.join();
            }
            ::close(fd);
        });
    }
    ~FloodingPeer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    FloodingPeer(const FloodingPeer&) = delete;
    FloodingPeer& operator=(const FloodingPeer&) = delete;

    std::string SocketResource() const {
        return "TCPIP0::127.0.0.1::" + std::to_string(port_) + "::SOCKET";
    }
    // The sender stops at its next send; the session's close ends a send that blocks.
    void Stop() { stop_ = true; }

private:
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(VisaSession, AFlushWithAnImmediateTimeOutTakesOnlyWhatOneReadTakes) {
    FloodingPeer flood;
    const ViSession vi = Open(flood.SocketResource());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, VI_TMO_IMMEDIATE), VI_SUCCESS);
    // Far more than one read takes is there, and more keeps coming: only the time-out ends it.
    std::this_thread::sleep_for(50ms);
    // The flush drops input until none is left, and even an immediate time-out has to bound that:
    // it reports VI_ERROR_TMO instead of running on.
    EXPECT_EQ(viFlush(vi, VI_READ_BUF_DISCARD), VI_ERROR_TMO);
    flood.Stop();
    // The session must be closed before flood is destroyed: a sender blocked in send ends when the
    // connection does, and the destructor waits for it.
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(VisaSession, IoOnUnknownSessionsIsRefused) {
    // Left unset, as the calls are refused before they use it. The resource manager is a valid
    // session but carries no messages, so viWrite on it gets the same status as an unknown handle.
    ViByte buffer[4];
    ViUInt32 count = 0;
    ViUInt16 stb = 0;
    EXPECT_EQ(viRead(rm_ + 1000, buffer, 4, &count), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viWrite(rm_, buffer, 4, &count), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viReadSTB(rm_ + 1000, &stb), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClear(rm_ + 1000), VI_ERROR_INV_OBJECT);
}

TEST(VisaStatusDesc, DescribesEveryStatusTheLibraryAnswers) {
    const ViStatus statuses[] = {
        VI_SUCCESS,
        VI_SUCCESS_TERM_CHAR,
        VI_SUCCESS_MAX_CNT,
        VI_WARN_NULL_OBJECT,
        VI_WARN_UNKNOWN_STATUS,
        VI_ERROR_SYSTEM_ERROR,
        VI_ERROR_INV_OBJECT,
        VI_ERROR_INV_EXPR,
        VI_ERROR_RSRC_NFOUND,
        VI_ERROR_INV_RSRC_NAME,
        VI_ERROR_INV_ACC_MODE,
        VI_ERROR_TMO,
        VI_ERROR_NSUP_ATTR,
        VI_ERROR_NSUP_ATTR_STATE,
        VI_ERROR_ATTR_READONLY,
        VI_ERROR_ALLOC,
        VI_ERROR_INV_MASK,
        VI_ERROR_IO,
        VI_ERROR_INV_PARAMETER,
        VI_ERROR_CONN_LOST,
    };
    for (const ViStatus status : statuses) {
        SCOPED_TRACE(status);
        ViChar text[VI_FIND_BUFLEN] = {};
        EXPECT_EQ(viStatusDesc(VI_NULL, status, text), VI_SUCCESS);
        // rfind with position 0 looks at the start alone, so the text has to begin with VI_.
        EXPECT_EQ(std::string(text).rfind("VI_", 0), 0u) << text;
    }
    ViChar text[VI_FIND_BUFLEN] = {};
    EXPECT_EQ(viStatusDesc(VI_NULL, 0x12345678, text), VI_WARN_UNKNOWN_STATUS);
    EXPECT_STREQ(text, "Unknown status 0x12345678");
}

} // namespace
} // namespace k2260::test
