// The entries a VISA client binds beside message I/O: resource parsing, events, trigger, locks,
// buffer sizes, the attributes clients read, the operations of other resource classes, and a
// text for every status.
#include "VisaTestSupport.h"

#include <array>
#include <cstring>
#include <string>

namespace k2260::test {
namespace {

// Maps three bus names, on GPIB boards 0 and 2 and on VXI board 0, to the endpoint of one scripted
// peer, so a test can compare a plain socket session with a mapped one while one object records
// what both send.
class VisaEntryPoints : public VisaTest {
protected:
    void SetUp() override {
        VisaTest::SetUp();
        UseResourceMap("GPIB0::9::INSTR " + peer_.Endpoint() + "\nGPIB2::4::INSTR " +
                       peer_.Endpoint() + "\nVXI0::8::INSTR " + peer_.Endpoint() + "\n");
    }
};

// The last column is the full form of the name: a missing board number becomes 0, keywords are
// raised to upper case, 09 turns into 9, and a LAN INSTR name without a device gets inst0. In the
// second row the host and device keep their lower case.
TEST_F(VisaEntryPoints, ParseRsrcExTellsWhatOpenWouldOpen) {
    const struct {
        const char* name;
        ViStatus status;
        ViUInt16 type;
        ViUInt16 number;
        const char* resourceClass;
        const char* unaliased;
    } cases[] = {
        {"TCPIP::127.0.0.1::5025::SOCKET", VI_SUCCESS, VI_INTF_TCPIP, 0, "SOCKET",
         "TCPIP0::127.0.0.1::5025::SOCKET"},
        {"tcpip3::gw.example::gpib0,9::instr", VI_SUCCESS, VI_INTF_TCPIP, 3, "INSTR",
         "TCPIP3::gw.example::gpib0,9::INSTR"},
        {"TCPIP0::10.0.0.2::INSTR", VI_SUCCESS, VI_INTF_TCPIP, 0, "INSTR",
         "TCPIP0::10.0.0.2::inst0::INSTR"},
        {"gpib0::09::instr", VI_SUCCESS, VI_INTF_GPIB, 0, "INSTR", "GPIB0::9::INSTR"},
        {"GPIB2::4::INSTR", VI_SUCCESS, VI_INTF_GPIB, 2, "INSTR", "GPIB2::4::INSTR"},
        {"VXI::8::INSTR", VI_SUCCESS, VI_INTF_VXI, 0, "INSTR", "VXI0::8::INSTR"},
        // Well formed, but neither mapped nor a LAN name: not there, as viOpen says.
        {"GPIB0::5::INSTR", VI_ERROR_RSRC_NFOUND, 0, 0, "", ""},
        {"TCPIP0::host::SOCKET", VI_ERROR_INV_RSRC_NAME, 0, 0, "", ""},
        {"ASRL1::INSTR", VI_ERROR_INV_RSRC_NAME, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        // 0xFFFF and the alias text "unchanged" are values no row expects, so a 0 or an empty
        // alias seen later was put there by the call.
        ViUInt16 type = 0xFFFF;
        ViUInt16 number = 0xFFFF;
        char resourceClass[VI_FIND_BUFLEN] = {};
        char unaliased[VI_FIND_BUFLEN] = {};
        char alias[VI_FIND_BUFLEN] = "unchanged";
        ASSERT_EQ(viParseRsrcEx(rm_, name.data(), &type, &number, resourceClass, unaliased, alias),
                  c.status);
        if (c.status != VI_SUCCESS) {
            continue;
        }
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(number, c.number);
        EXPECT_STREQ(resourceClass, c.resourceClass);
        EXPECT_STREQ(unaliased, c.unaliased);
        EXPECT_STREQ(alias, "");
        ViUInt16 shortType = 0;
        ViUInt16 shortNumber = 0xFFFF;
        EXPECT_EQ(viParseRsrc(rm_, name.data(), &shortType, &shortNumber), VI_SUCCESS);
        EXPECT_EQ(shortType, c.type);
        EXPECT_EQ(shortNumber, c.number);
    }
    const ViSession session = Open(peer_.SocketResource());
    ViUInt16 type = 0;
    ViUInt16 number = 0;
    std::string name = peer_.SocketResource();
    // Parsing belongs to the resource manager session: an instrument session is refused although
    // the name is valid and has just been opened.
    EXPECT_EQ(viParseRsrc(session, name.data(), &type, &number), VI_ERROR_INV_OBJECT);
}

// Disabling and discarding everything on a session without events answers with success codes, so a
// client that does both before closing is not stopped. Enabling, disabling one event or installing
// a handler is an error.
TEST_F(VisaEntryPoints, NoEventsYetSwitchingThemOffLetsACloseRunOn) {
    const ViSession vi = Open(peer_.SocketResource());
    EXPECT_EQ(viDisableEvent(vi, VI_ALL_ENABLED_EVENTS, VI_ALL_MECH), VI_SUCCESS_EVENT_DIS);
    EXPECT_EQ(viDiscardEvents(vi, VI_ALL_ENABLED_EVENTS, VI_ALL_MECH), VI_SUCCESS_QUEUE_EMPTY);
    EXPECT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE, VI_NULL), VI_ERROR_INV_EVENT);
    // The event is the same as in the call before, yet the status now names the mechanism: an
    // unknown mechanism is reported ahead of an unsupported event.
    EXPECT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, 0x40, VI_NULL), VI_ERROR_INV_MECH);
    EXPECT_EQ(viDisableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE), VI_ERROR_INV_EVENT);
    EXPECT_EQ(viDisableEvent(vi, VI_ALL_ENABLED_EVENTS, 0), VI_ERROR_INV_MECH);
    // Starting from 7 shows that a failing wait still clears both outputs.
    ViEventType type = 7;
    ViEvent event = 7;
    EXPECT_EQ(viWaitOnEvent(vi, VI_ALL_ENABLED_EVENTS, 0, &type, &event), VI_ERROR_NENABLED);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(event, static_cast<ViEvent>(VI_NULL));
    EXPECT_EQ(viInstallHandler(vi, VI_EVENT_SERVICE_REQ, nullptr, nullptr), VI_ERROR_INV_EVENT);
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
    // The call that succeeded at the top now fails, because the closed handle is checked before
    // anything about events.
    EXPECT_EQ(viDisableEvent(vi, VI_ALL_ENABLED_EVENTS, VI_ALL_MECH), VI_ERROR_INV_OBJECT);
}

// Register access, bus control, asynchronous and USB calls can be bound but do no work here. On an
// open session they answer that the operation is not supported, on an unknown handle that the
// object is invalid, so the handle is looked at first.
TEST_F(VisaEntryPoints, OperationsOfOtherClassesAreNotSupported) {
    const ViSession vi = Open("GPIB0::9::INSTR");
    ViUInt8 byte = 0;
    ViUInt32 word = 0;
    ViJobId job = 0;
    ViByte buffer[4] = {};
    for (const ViSession session : {vi, static_cast<ViSession>(vi + 1000)}) {
        const ViStatus expected = session == vi ? VI_ERROR_NSUP_OPER : VI_ERROR_INV_OBJECT;
        SCOPED_TRACE(session);
        EXPECT_EQ(viIn8(session, VI_LOCAL_SPACE, 0, &byte), expected);
        EXPECT_EQ(viOut32(session, VI_LOCAL_SPACE, 0, 1), expected);
        EXPECT_EQ(viMoveIn16Ex(session, VI_LOCAL_SPACE, 0, 1, nullptr), expected);
        EXPECT_EQ(viGpibControlREN(session, 1), expected);
        EXPECT_EQ(viVxiCommandQuery(session, 0, 0, &word), expected);
        EXPECT_EQ(viReadAsync(session, buffer, sizeof buffer, &job), expected);
        EXPECT_EQ(viUsbControlIn(session, 0, 0, 0, 0, 0, buffer, nullptr), expected);
    }
    // A peek returns no status, so the output is the one thing to look at; it starts at 0xFFFF to
    // show that 0 is written.
    ViUInt16 peeked = 0xFFFF;
    viPeek16(vi, nullptr, &peeked);
    EXPECT_EQ(peeked, 0);
}

// A mapped bus name turns the trigger into the message *TRG. A socket refuses it in its normal
// protocol and does the same as the bus name once VI_ATTR_IO_PROT is set to VI_PROT_4882_STRS.
TEST_F(VisaEntryPoints, TriggerGoesAsAMessageWhereTheStreamStandsForABus) {
    const ViSession socket = Open(peer_.SocketResource());
    const ViSession gpib = Open("GPIB0::9::INSTR");
    EXPECT_EQ(viAssertTrigger(socket, VI_TRIG_PROT_DEFAULT), VI_ERROR_NSUP_OPER);
    EXPECT_EQ(viAssertTrigger(gpib, 3), VI_ERROR_INV_PROT);
    EXPECT_EQ(viAssertTrigger(gpib, VI_TRIG_PROT_DEFAULT), VI_SUCCESS);
    // The peer records messages on a thread of its own, so the test waits before it goes on; this
    // also fixes the order of the two messages, which travel on different connections.
    ASSERT_TRUE(peer_.WaitForMessages(1));
    EXPECT_EQ(viSetAttribute(gpib, VI_ATTR_IO_PROT, VI_PROT_4882_STRS), VI_ERROR_NSUP_ATTR_STATE);
    ASSERT_EQ(viSetAttribute(socket, VI_ATTR_IO_PROT, VI_PROT_4882_STRS), VI_SUCCESS);
    EXPECT_EQ(viAssertTrigger(socket, VI_TRIG_PROT_DEFAULT), VI_SUCCESS);
    ASSERT_TRUE(peer_.WaitForMessages(2));
    // Four triggers were asserted and two were refused; two messages show that the refused ones
    // sent nothing.
    EXPECT_EQ(peer_.Messages(), (std::vector<std::string>{"*TRG", "*TRG"}));
}

TEST_F(VisaEntryPoints, ASocketHasNoLockAndBufferSizesAreKept) {
    const ViSession vi = Open(peer_.SocketResource());
    char key[VI_FIND_BUFLEN] = "x";
    EXPECT_EQ(viLock(vi, VI_EXCLUSIVE_LOCK, 0, nullptr, key), VI_ERROR_NSUP_OPER);
    // A shared lock fails by its type, an exclusive one because the operation itself is not
    // supported.
    EXPECT_EQ(viLock(vi, VI_SHARED_LOCK, 0, nullptr, key), VI_ERROR_INV_LOCK_TYPE);
    EXPECT_EQ(viUnlock(vi), VI_ERROR_NSUP_OPER);
    // The first call sets both sizes to 512 and the second, for the input buffer, raises the read
    // size to 8192, so 8192 and 512 are read back; the two refused calls leave them as they are.
    EXPECT_EQ(viSetBuf(vi, VI_READ_BUF | VI_WRITE_BUF, 512), VI_SUCCESS);
    EXPECT_EQ(viSetBuf(vi, VI_IO_IN_BUF, 8192), VI_SUCCESS);
    EXPECT_EQ(viSetBuf(vi, 0x100, 512), VI_ERROR_INV_MASK);
    EXPECT_EQ(viSetBuf(vi, VI_READ_BUF, 0), VI_ERROR_INV_PARAMETER);
    ViUInt32 read = 0;
    ViUInt32 write = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_RD_BUF_SIZE, &read), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_WR_BUF_SIZE, &write), VI_SUCCESS);
    EXPECT_EQ(read, 8192u);
    EXPECT_EQ(write, 512u);
}

// Reads a text attribute into VI_FIND_BUFLEN bytes followed by 8 guard bytes of 0x5A, which must
// survive the call. When an error is expected the array may hold no terminating zero, so an empty
// string is returned instead of reading it.
std::string TextAttribute(ViSession vi, ViAttr attribute, ViStatus expected = VI_SUCCESS) {
    std::array<char, VI_FIND_BUFLEN + 8> text;
    text.fill('\x5A');
    EXPECT_EQ(viGetAttribute(vi, attribute, text.data()), expected);
    for (std::size_t i = VI_FIND_BUFLEN; i < text.size(); ++i) {
        EXPECT_EQ(text[i], '\x5A') << "written past the buffer";
    }
    return expected == VI_SUCCESS ? std::string(text.data()) : std::string();
}

TEST_F(VisaEntryPoints, ResourceAttributesOfASocketAndAMappedName) {
    const ViSession socket = Open(peer_.SocketResource());
    const ViSession gpib = Open("GPIB2::4::INSTR");
    EXPECT_EQ(TextAttribute(socket, VI_ATTR_RSRC_CLASS), "SOCKET");
    EXPECT_EQ(TextAttribute(gpib, VI_ATTR_RSRC_CLASS), "INSTR");
    EXPECT_EQ(TextAttribute(gpib, VI_ATTR_RSRC_NAME), "GPIB2::4::INSTR");
    EXPECT_EQ(TextAttribute(socket, VI_ATTR_TCPIP_ADDR), "127.0.0.1");
    EXPECT_FALSE(TextAttribute(socket, VI_ATTR_RSRC_MANF_NAME).empty());
    // A GPIB name on a LAN endpoint is a GPIB resource to its caller.
    TextAttribute(gpib, VI_ATTR_TCPIP_ADDR, VI_ERROR_NSUP_ATTR);
    // A SOCKET resource has an address and a port but no LAN device name.
    TextAttribute(socket, VI_ATTR_TCPIP_DEVICE_NAME, VI_ERROR_NSUP_ATTR);

    const struct {
        const char* what;
        ViSession vi;
        ViAttr attribute;
        ViStatus status;
        unsigned long long value;
    } numbers[] = {
        {"socket board", socket, VI_ATTR_INTF_NUM, VI_SUCCESS, 0},
        {"gpib board", gpib, VI_ATTR_INTF_NUM, VI_SUCCESS, 2},
        {"port", socket, VI_ATTR_TCPIP_PORT, VI_SUCCESS, peer_.Port()},
        {"gpib port", gpib, VI_ATTR_TCPIP_PORT, VI_ERROR_NSUP_ATTR, 0},
        {"nodelay", socket, VI_ATTR_TCPIP_NODELAY, VI_SUCCESS, VI_TRUE},
        {"keepalive", socket, VI_ATTR_TCPIP_KEEPALIVE, VI_SUCCESS, VI_FALSE},
        {"socket suppress end", socket, VI_ATTR_SUPPRESS_END_EN, VI_SUCCESS, VI_TRUE},
        {"gpib suppress end", gpib, VI_ATTR_SUPPRESS_END_EN, VI_SUCCESS, VI_FALSE},
        {"io protocol", socket, VI_ATTR_IO_PROT, VI_SUCCESS, VI_PROT_NORMAL},
        {"lock state", gpib, VI_ATTR_RSRC_LOCK_STATE, VI_SUCCESS, VI_NO_LOCK},
        {"VISA version implemented", gpib, VI_ATTR_RSRC_SPEC_VERSION, VI_SUCCESS, VI_SPEC_VERSION},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.what);
        // Attributes narrower than this variable fill just its first bytes; with the rest zero,
        // the number comes out right on a little-endian host.
        unsigned long long value = 0;
        ASSERT_EQ(viGetAttribute(c.vi, c.attribute, &value), c.status);
        if (c.status == VI_SUCCESS) {
            EXPECT_EQ(value, c.value);
        }
    }
    ViVersion version = 0;
    ASSERT_EQ(viGetAttribute(socket, VI_ATTR_RSRC_IMPL_VERSION, &version), VI_SUCCESS);
    // Just non-zero is asked, so the test holds when the number changes.
    EXPECT_NE(version, 0u);

    EXPECT_EQ(viSetAttribute(socket, VI_ATTR_TCPIP_KEEPALIVE, VI_TRUE), VI_SUCCESS);
    EXPECT_EQ(viSetAttribute(socket, VI_ATTR_TCPIP_NODELAY, VI_FALSE), VI_SUCCESS);
    // Both variables start opposite to the value just set, so a read that stores nothing would
    // show.
    ViBoolean keepAlive = VI_FALSE;
    ViBoolean noDelay = VI_TRUE;
    EXPECT_EQ(viGetAttribute(socket, VI_ATTR_TCPIP_KEEPALIVE, &keepAlive), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(socket, VI_ATTR_TCPIP_NODELAY, &noDelay), VI_SUCCESS);
    EXPECT_EQ(keepAlive, VI_TRUE);
    EXPECT_EQ(noDelay, VI_FALSE);
    EXPECT_EQ(viSetAttribute(gpib, VI_ATTR_TCPIP_NODELAY, VI_TRUE), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viSetAttribute(socket, VI_ATTR_SUPPRESS_END_EN, VI_FALSE), VI_ERROR_NSUP_ATTR_STATE);
    // The read buffer size is in the list too: viSetBuf changes it, viSetAttribute may not.
    for (const ViAttr readOnly :
         {VI_ATTR_RSRC_CLASS, VI_ATTR_RSRC_MANF_NAME, VI_ATTR_INTF_NUM, VI_ATTR_TCPIP_ADDR,
          VI_ATTR_TCPIP_PORT, VI_ATTR_RD_BUF_SIZE, VI_ATTR_RSRC_IMPL_VERSION}) {
        EXPECT_EQ(viSetAttribute(socket, readOnly, 1), VI_ERROR_ATTR_READONLY) << readOnly;
    }
}

TEST(VisaStatusDescription, EveryStatusWeAnswerHasItsNamedText) {
    const struct {
        ViStatus status;
        const char* name;
    } statuses[] = {
        {VI_SUCCESS, "VI_SUCCESS"},
        {VI_SUCCESS_EVENT_DIS, "VI_SUCCESS_EVENT_DIS"},
        {VI_SUCCESS_QUEUE_EMPTY, "VI_SUCCESS_QUEUE_EMPTY"},
        {VI_SUCCESS_TERM_CHAR, "VI_SUCCESS_TERM_CHAR"},
        {VI_SUCCESS_MAX_CNT, "VI_SUCCESS_MAX_CNT"},
        {VI_SUCCESS_NESTED_EXCLUSIVE, "VI_SUCCESS_NESTED_EXCLUSIVE"},
        {VI_WARN_UNKNOWN_STATUS, "VI_WARN_UNKNOWN_STATUS"},
        {VI_ERROR_SYSTEM_ERROR, "VI_ERROR_SYSTEM_ERROR"},
        {VI_ERROR_INV_OBJECT, "VI_ERROR_INV_OBJECT"},
        {VI_ERROR_RSRC_LOCKED, "VI_ERROR_RSRC_LOCKED"},
        {VI_ERROR_INV_EXPR, "VI_ERROR_INV_EXPR"},
        {VI_ERROR_RSRC_NFOUND, "VI_ERROR_RSRC_NFOUND"},
        {VI_ERROR_INV_RSRC_NAME, "VI_ERROR_INV_RSRC_NAME"},
        {VI_ERROR_INV_ACC_MODE, "VI_ERROR_INV_ACC_MODE"},
        {VI_ERROR_TMO, "VI_ERROR_TMO"},
        {VI_ERROR_NSUP_ATTR, "VI_ERROR_NSUP_ATTR"},
        {VI_ERROR_NSUP_ATTR_STATE, "VI_ERROR_NSUP_ATTR_STATE"},
        {VI_ERROR_ATTR_READONLY, "VI_ERROR_ATTR_READONLY"},
        {VI_ERROR_INV_LOCK_TYPE, "VI_ERROR_INV_LOCK_TYPE"},
        {VI_ERROR_INV_EVENT, "VI_ERROR_INV_EVENT"},
        {VI_ERROR_INV_MECH, "VI_ERROR_INV_MECH"},
        {VI_ERROR_NENABLED, "VI_ERROR_NENABLED"},
        {VI_ERROR_ALLOC, "VI_ERROR_ALLOC"},
        {VI_ERROR_INV_MASK, "VI_ERROR_INV_MASK"},
        {VI_ERROR_IO, "VI_ERROR_IO"},
        {VI_ERROR_INV_FMT, "VI_ERROR_INV_FMT"},
        {VI_ERROR_NSUP_FMT, "VI_ERROR_NSUP_FMT"},
        {VI_ERROR_NSUP_OPER, "VI_ERROR_NSUP_OPER"},
        {VI_ERROR_USER_BUF, "VI_ERROR_USER_BUF"},
        {VI_ERROR_INV_PARAMETER, "VI_ERROR_INV_PARAMETER"},
        {VI_ERROR_INV_PROT, "VI_ERROR_INV_PROT"},
        {VI_ERROR_SESN_NLOCKED, "VI_ERROR_SESN_NLOCKED"},
        {VI_ERROR_CONN_LOST, "VI_ERROR_CONN_LOST"},
    };
    for (const auto& s : statuses) {
        SCOPED_TRACE(s.name);
        char text[VI_FIND_BUFLEN] = {};
        // VI_NULL as the object: a status can be described without any session, for instance after
        // a failed open.
        ASSERT_EQ(viStatusDesc(VI_NULL, s.status, text), VI_SUCCESS);
        const std::string prefix = std::string(s.name) + ": ";
        EXPECT_EQ(std::string(text).substr(0, prefix.size()), prefix);
        EXPECT_GT(std::strlen(text), prefix.size() + 8);
    }
    char text[VI_FIND_BUFLEN] = {};
    // 0xBFFF0FFF does not fit a positive ViStatus, hence the cast; the text shows it as eight
    // unsigned hex digits.
    EXPECT_EQ(viStatusDesc(VI_NULL, static_cast<ViStatus>(0xBFFF0FFF), text),
              VI_WARN_UNKNOWN_STATUS);
    EXPECT_STREQ(text, "Unknown status 0xBFFF0FFF");
}

} // namespace
} // namespace k2260::test
