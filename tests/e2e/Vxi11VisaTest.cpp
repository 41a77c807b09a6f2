// Our VISA over VXI-11 against the simulator: a TCPIP INSTR name and a VXI name mapped onto a
// gateway-style device, END and the termination character, the status byte, device clear,
// the time-out and the lost link, and the statuses and texts of a refused link.
#include "Vxi11Fixture.h"

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The line feed belongs to the expected text, because ReadText returns the bytes as read. The
// simulator's own Ask returns its replies without it.
constexpr char kIdentity[] = "CORVENA-SYSTEMS,K2260A,0,A.02.00\n";

using Vxi11Visa = Vxi11Fixture;

TEST_F(Vxi11Visa, QueriesByTheTcpipNameAndByAMappedVxiName) {
    Start();
    const struct {
        const char* name;
        ViUInt16 interfaceType;
    } cases[] = {{"TCPIP0::127.0.0.1::inst0::INSTR", VI_INTF_TCPIP},
                 {"TCPIP::127.0.0.1::INSTR", VI_INTF_TCPIP},
                 {"VXI0::8::INSTR", VI_INTF_VXI}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViSession vi = Open(c.name);
        ViUInt16 type = 0;
        EXPECT_EQ(viGetAttribute(vi, VI_ATTR_INTF_TYPE, &type), VI_SUCCESS);
        EXPECT_EQ(type, c.interfaceType);
        ViInt16 slot = 0;
        // A slot exists only for the VXI name; on the TCPIP sessions the attribute must be refused
        // as unsupported, not answered with a default.
        EXPECT_EQ(viGetAttribute(vi, VI_ATTR_SLOT, &slot),
                  c.interfaceType == VI_INTF_TCPIP ? VI_ERROR_NSUP_ATTR : VI_SUCCESS);
        EXPECT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
        const Read read = ReadText(vi);
        EXPECT_EQ(read.status, VI_SUCCESS); // END
        EXPECT_EQ(read.text, kIdentity);
        EXPECT_EQ(viClose(vi), VI_SUCCESS);
    }
    const ViSession vxi = Open("VXI0::8::INSTR");
    ViUInt16 manufacturer = 0;
    EXPECT_EQ(viGetAttribute(vxi, VI_ATTR_MANF_ID, &manufacturer), VI_SUCCESS);
    // Manufacturer and slot are the manf= and slot= values that Start writes into the map for this
    // name.
    EXPECT_EQ(manufacturer, 0x0C4B);
    ViInt16 slot = 0;
    EXPECT_EQ(viGetAttribute(vxi, VI_ATTR_SLOT, &slot), VI_SUCCESS);
    EXPECT_EQ(slot, 8);
    // A setting made over one link is read back over another, and over the raw socket.
    EXPECT_EQ(Write(vxi, "SOUR:VOLT:UNIT V;:VOLT 1.25"), VI_SUCCESS);
    // This name addresses inst0 while the VXI name maps to gpib0,9, so reading back 1.25 shows
    // that both device names lead to the same instrument.
    const ViSession inst = Open("TCPIP0::127.0.0.1::inst0::INSTR");
    EXPECT_EQ(Write(inst, "VOLT?"), VI_SUCCESS);
    EXPECT_EQ(ReadText(inst).text, "+1.25000000E+000\n");
    EXPECT_EQ(sim_->Ask("VOLT?"), "+1.25000000E+000");
    const auto log = sim_->Log();
    // One identity query for each of the three names in the loop above.
    EXPECT_EQ(CountOf(log, "*IDN?"), 3);
    EXPECT_EQ(CountOf(log, "SOUR:VOLT:UNIT V;:VOLT 1.25"), 1);
}

TEST_F(Vxi11Visa, FindListsTheMappedVxi11Resources) {
    Start();
    ViFindList list = VI_NULL;
    ViUInt32 count = 0;
    ViChar name[VI_FIND_BUFLEN];
    ASSERT_EQ(viFindRsrc(rm_, const_cast<ViString>("?*INSTR"), &list, &count, name), VI_SUCCESS);
    // viFindRsrc itself delivers the first name, so the loop fetches only the remaining count - 1.
    // The set makes the comparison independent of the order in which names are listed.
    std::set<std::string> found{name};
    for (ViUInt32 i = 1; i < count; ++i) {
        ASSERT_EQ(viFindNext(list, name), VI_SUCCESS);
        found.insert(name);
    }
    EXPECT_EQ(found, (std::set<std::string>{"TCPIP0::127.0.0.1::inst0::INSTR", "VXI0::8::INSTR",
                                            "GPIB0::4::INSTR"}));
}

TEST_F(Vxi11Visa, ReadsEndAtTheCountAndTheTerminationCharacter) {
    Start();
    const ViSession vi = Open("TCPIP0::127.0.0.1::inst0::INSTR");
    ASSERT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
    // The 8 bytes asked for are exactly "CORVENA-". The rest of the reply stays pending, and the
    // next two reads continue from there without another query.
    Read read = ReadText(vi, 8);
    EXPECT_EQ(read.status, VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(read.text, "CORVENA-");
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR, ','), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
    read = ReadText(vi);
    EXPECT_EQ(read.status, VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(read.text, "SYSTEMS,");
    // The remainder, "K2260A,0,A.02.00", still contains commas, so the termination character must
    // be off for one read to reach the end.
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_FALSE), VI_SUCCESS);
    read = ReadText(vi);
    EXPECT_EQ(read.status, VI_SUCCESS);
    EXPECT_EQ(read.text, "K2260A,0,A.02.00\n");
    // Without END a message still ends at its line feed on the device's side.
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_SEND_END_EN, VI_FALSE), VI_SUCCESS);
    ASSERT_EQ(Write(vi, "*OPT?\n"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi).text, "0,1\n");
}

// The simulator takes a query's device_read sent right behind its device_write; every answer
// stays its own query's, with the read-ahead on and with it off.
TEST_F(Vxi11Visa, QueriesAndCommandsInterleavedWithTheReadAheadOnAndOff) {
    Start();
    const std::string port = " vxi11-port=" + std::to_string(sim_->Vxi11Port());
    const auto map =
        scratch_.Write("visa-resources", "TCPIP0::127.0.0.1::inst0::INSTR" + port + "\n" +
                                             "GPIB0::9::INSTR  TCPIP0::127.0.0.1::gpib0,9::INSTR" +
                                             port + " vxi11-pipeline=off\n");
    ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
    for (const char* name : {"TCPIP0::127.0.0.1::inst0::INSTR", "GPIB0::9::INSTR"}) {
        SCOPED_TRACE(name);
        const ViSession vi = Open(name);
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
        ASSERT_EQ(Write(vi, "*CLS"), VI_SUCCESS);
        for (int i = 1; i <= 20; ++i) {
            const std::string volts = std::to_string(i % 4 + 1) + ".5";
            ASSERT_EQ(Write(vi, "SOUR:VOLT:UNIT V;:VOLT " + volts), VI_SUCCESS);
            ASSERT_EQ(Write(vi, "VOLT?;*ESR?"), VI_SUCCESS);
            const Read read = ReadText(vi);
            EXPECT_EQ(read.status, VI_SUCCESS);
            EXPECT_EQ(read.text.substr(0, 4), "+" + volts) << read.text;
            EXPECT_EQ(read.text.substr(read.text.find(';')), ";+0\n");
            ASSERT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
            EXPECT_EQ(ReadText(vi).text, kIdentity);
        }
        EXPECT_EQ(viClose(vi), VI_SUCCESS);
    }
}

TEST_F(Vxi11Visa, StatusByteAndDeviceClear) {
    Start();
    const ViSession vi = Open("VXI0::8::INSTR");
    // Starts with all bits set, so the check for a clear 0x10 bit cannot pass unless viReadSTB
    // really stores a value.
    ViUInt16 stb = 0xFFFF;
    ASSERT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb & 0x10, 0);
    ASSERT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
    ASSERT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb & 0x10, 0x10); // MAV
    // The identity reply is left unread on purpose. The clear has to discard it, which shows as
    // the message-available bit falling from 0x10 to 0.
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    ASSERT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb & 0x10, 0);
    // viReadSTB is a serial poll, not a message: the instrument's log does not see it.
    EXPECT_EQ(CountOf(sim_->Log(), "*STB?"), 0);
}

TEST_F(Vxi11Visa, TimeOutIsTheSessionsAndTheLinkStaysInStep) {
    Start({"--no-reply-on", "*OPT?"});
    const ViSession vi = Open("TCPIP0::127.0.0.1::inst0::INSTR");
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 300), VI_SUCCESS);
    ASSERT_EQ(Write(vi, "*OPT?"), VI_SUCCESS);
    const auto start = Clock::now();
    EXPECT_EQ(ReadText(vi).status, VI_ERROR_TMO);
    const auto took = Clock::now() - start;
    // The lower bound leaves 10 ms of tolerance below the 300 ms time-out. The upper one catches a
    // read that waits for some longer default instead of the session's value.
    EXPECT_GE(took, 290ms);
    EXPECT_LT(took, 1500ms);
    // No viClear is needed here, because the simulator never answers *OPT? and so no stale reply
    // can arrive ahead of the identity.
    ASSERT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi).text, kIdentity);
}

// Cancel of the bus wait: viTerminate from another thread aborts the read on the abort
// channel, the read ends at once, and the next query on the same link gets its own answer.
TEST_F(Vxi11Visa, TerminateEndsAnUnansweredReadAtOnceAndTheLinkGoesOn) {
    Start({"--no-reply-on", "SOUR:FREQ?"});
    const ViSession vi = Open("TCPIP0::127.0.0.1::inst0::INSTR");
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000), VI_SUCCESS);
    EXPECT_EQ(viTerminate(vi, VI_NULL, VI_NULL), VI_SUCCESS); // nothing running: nothing ends
    ASSERT_EQ(Write(vi, "SOUR:FREQ?"), VI_SUCCESS);
    const auto start = Clock::now();
    Read read{VI_SUCCESS, {}};
    std::thread reader([&] { read = ReadText(vi); });
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(viTerminate(vi, VI_NULL, VI_NULL), VI_SUCCESS);
    reader.join();
    EXPECT_EQ(read.status, VI_ERROR_ABORT);
    EXPECT_EQ(read.text, "");
    EXPECT_LT(Clock::now() - start, 2s) << "must not wait for the time-out";
    ASSERT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi).text, kIdentity);
    ASSERT_EQ(Write(vi, "*OPT?"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi).text, "0,1\n");
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(Vxi11Visa, AReplyLaterThanTheTimeOutIsGoneAfterViClear) {
    Start({"--reply-delay", "500"});
    const ViSession vi = Open("VXI0::8::INSTR");
    // At 150 ms the read gives up well before the reply, which is due after 500 ms.
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 150), VI_SUCCESS);
    ASSERT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi).status, VI_ERROR_TMO);
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    // The delay applies to the next reply as well, so the time-out must now exceed 500 ms. Asking
    // a different question makes a leftover identity visible as a wrong text.
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 3000), VI_SUCCESS);
    ASSERT_EQ(Write(vi, "*OPT?"), VI_SUCCESS);
    const Read read = ReadText(vi);
    EXPECT_EQ(read.status, VI_SUCCESS);
    EXPECT_EQ(read.text, "0,1\n");
}

TEST_F(Vxi11Visa, ALinkTheDeviceDropsIsLost) {
    Start({"--drop-on", "*RST"});
    const ViSession vi = Open("TCPIP0::127.0.0.1::inst0::INSTR");
    EXPECT_EQ(Write(vi, "*RST"), VI_ERROR_CONN_LOST);
    // The second write shows that the session stays lost and does not quietly reconnect. Closing
    // it must still succeed, so callers can clean up as usual.
    EXPECT_EQ(Write(vi, "*IDN?"), VI_ERROR_CONN_LOST);
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(Vxi11Visa, RefusedLinksAreResourcesNotFoundWithTheirText) {
    Start();
    ViSession vi = VI_NULL;
    const struct {
        const char* name;
        ViStatus status;
    } cases[] = {
        {"GPIB0::4::INSTR", VI_ERROR_RSRC_NFOUND},                   // the device refuses it
        {"TCPIP0::127.0.0.1::hislip0::INSTR", VI_ERROR_RSRC_NFOUND}, // portmapper only on 111
        {"TCPIP0::127.0.0.1::5025::INSTR", VI_ERROR_INV_RSRC_NAME},  // a SOCKET name gone wrong
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(viOpen(rm_, const_cast<ViRsrc>(c.name), VI_NULL, 0, &vi), c.status);
        // A failed open must leave no session behind; vi starts null and is checked after each
        // case.
        EXPECT_EQ(vi, VI_NULL);
    }
    ViChar text[VI_FIND_BUFLEN];
    const struct {
        ViStatus status;
        const char* starts;
    } texts[] = {{VI_ERROR_RSRC_NFOUND, "VI_ERROR_RSRC_NFOUND: "},
                 {VI_ERROR_TMO, "VI_ERROR_TMO: "},
                 {VI_ERROR_CONN_LOST, "VI_ERROR_CONN_LOST: "},
                 {VI_ERROR_IO, "VI_ERROR_IO: "}};
    for (const auto& t : texts) {
        ASSERT_EQ(viStatusDesc(rm_, t.status, text), VI_SUCCESS);
        // Only the leading status name is fixed; the wording after the colon is free to change.
        EXPECT_TRUE(std::string(text).starts_with(t.starts)) << text;
    }
}

// Without a vxi11-port in the map our VISA asks the host's portmapper, as every VXI-11 client
// does. Port 111 needs root and may be held by rpcbind: the test skips then.
TEST_F(Vxi11Visa, AnUnmappedNameFindsItsCorePortThroughThePortmapper) {
    // The simulator is started directly, because Start would add --vxi11-port and write a map, and
    // this test needs the lookup to go through the portmapper.
    try {
        sim_ = std::make_unique<Simulator>(scratch_.Path(), "sim",
                                           std::vector<std::string>{"--portmapper"});
    } catch (const std::runtime_error& error) {
        // On a skip rm_ is still null, so the fixture's TearDown has no session to close.
        GTEST_SKIP() << "the simulator's portmapper cannot listen on port 111 here: "
                     << error.what();
    }
    ASSERT_EQ(viOpenDefaultRM(&rm_), VI_SUCCESS);
    const ViSession vi = Open("TCPIP0::127.0.0.1::gpib0,9::INSTR");
    EXPECT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi).text, kIdentity);
}

} // namespace
} // namespace e2e
