// Opening, closing and the utility entries of the driver.
#include "DriverTestSupport.h"
#include "visa.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace k2260::test {
namespace {

// Covers the life of a driver session, from kvx2260_init through the settings to kvx2260_close,
// and the utility calls for reset, self-test, error queue, revision and status texts. Opening has
// a fixed order that the expected messages pin down: the optional identity query or reset goes
// first, then "*ESR?" is read. A failure on the way leaves the caller's handle at VI_NULL. The
// DriverInit tests mostly build their own peer and session, while the DriverTest ones use the
// fixture's.
TEST(DriverInit, IdentityQueryAcceptsOnlyAK2260) {
    const struct {
        const char* identity;
        ViStatus status;
    } cases[] = {
        {"CORVENA-SYSTEMS,K2260A,0,A.02.00\n", VI_SUCCESS},
        {"CORVENA-SYSTEMS,K2260,0,A.02.00\n", VI_SUCCESS},
        {"CORVENA-SYSTEMS,K2261,0,A.02.00\n", KVX2260_ERROR_FAIL_ID_QUERY},
        {"corvena-systems,k2260,0,A.02.00\n", KVX2260_ERROR_FAIL_ID_QUERY},
        {"\n", KVX2260_ERROR_FAIL_ID_QUERY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity);
        ScriptedPeer peer(AnswerFrom({{"*IDN?", c.identity}, {"*ESR?", "+0\n"}}));
        std::string resource = peer.SocketResource();
        // A value that is not VI_NULL, so the check after a failed opening proves that
        // kvx2260_init overwrote the handle.
        ViSession vi = 12345;
        EXPECT_EQ(kvx2260_init(resource.data(), VI_TRUE, VI_FALSE, &vi), c.status);
        if (c.status == VI_SUCCESS) {
            EXPECT_NE(vi, static_cast<ViSession>(VI_NULL));
            EXPECT_EQ(kvx2260_close(vi), VI_SUCCESS);
            // The identity comes first; the register is read only once the instrument is accepted,
            // so a refused one below has seen nothing but "*IDN?".
            EXPECT_EQ(peer.Messages(), (std::vector<std::string>{"*IDN?", "*ESR?"}));
        } else {
            EXPECT_EQ(vi, static_cast<ViSession>(VI_NULL));
            EXPECT_EQ(peer.Messages(), std::vector<std::string>{"*IDN?"});
        }
    }
}

TEST(DriverInit, ResetOnOpenAndTheSessionSettings) {
    ScriptedPeer peer(AnswerFrom({{"*RST;*CLS;*OPC?", "1\n"}, {"*ESR?", "+0\n"}}));
    std::string resource = peer.SocketResource();
    ViSession vi = VI_NULL;
    ASSERT_EQ(kvx2260_init(resource.data(), VI_FALSE, VI_TRUE, &vi), VI_SUCCESS);
    // Reset, clear and completion query travel as one message, and the register is read after it.
    EXPECT_EQ(peer.Messages(), (std::vector<std::string>{"*RST;*CLS;*OPC?", "*ESR?"}));
    ViBoolean enabled = VI_FALSE;
    ViUInt8 termChar = 0;
    ViUInt32 timeout = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TERMCHAR_EN, &enabled), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TERMCHAR, &termChar), VI_SUCCESS);
    EXPECT_EQ(enabled, VI_TRUE);
    EXPECT_EQ(termChar, '\n');
    EXPECT_EQ(kvx2260_timeOut(vi, 12000), VI_SUCCESS);
    // The driver's time-out is the VISA attribute itself, so a direct read must show the new
    // value.
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);
    EXPECT_EQ(timeout, 12000u);
    EXPECT_EQ(kvx2260_close(vi), VI_SUCCESS);
    // The first close ends the handle, so a second one is refused as an unknown session.
    EXPECT_EQ(kvx2260_close(vi), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout), VI_ERROR_INV_OBJECT)
        << "closing the driver session closes the VISA session";
}

// The instrument's event status register holds what happened before this session, which must
// not be blamed on its first checked operation; the error queue stays for the user to read.
TEST(DriverInit, OpeningReadsAwayTheEventStatusLeftFromBefore) {
    int esr = 32; // a command error of an earlier program
    ScriptedPeer peer([&](const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        if (message != "*ESR?" && message != "VOLT 1;*ESR?") {
            return std::nullopt;
        }
        const std::string reply = "+" + std::to_string(esr) + "\n";
        // Reading clears the register, as on a real instrument. The opening reads 32 and the
        // checked "VOLT 1" then reads 0; without the opening read the command would get the 32 and
        // fail for an old error.
        esr = 0;
        return ScriptedPeer::Reply{reply};
    });
    std::string resource = peer.SocketResource();
    ViSession vi = VI_NULL;
    ASSERT_EQ(kvx2260_init(resource.data(), VI_FALSE, VI_FALSE, &vi), VI_SUCCESS);
    ASSERT_EQ(kvx2260_errorQueryDetect(vi, VI_TRUE), VI_SUCCESS);
    char header[] = "VOLT";
    EXPECT_EQ(kvx2260_cmdReal(vi, header, 1, 1), VI_SUCCESS);
    EXPECT_EQ(peer.Messages(), (std::vector<std::string>{"*ESR?", "VOLT 1;*ESR?"}));
    EXPECT_EQ(kvx2260_close(vi), VI_SUCCESS);
}

TEST(DriverInit, AnEventStatusThatIsNoNumberFailsTheOpening) {
    ScriptedPeer peer(AnswerFrom({{"*ESR?", "garbage\n"}}));
    std::string resource = peer.SocketResource();
    ViSession vi = 12345;
    // A register that cannot be read as a number stops the opening, and the caller gets VI_NULL
    // rather than a half-opened session.
    EXPECT_EQ(kvx2260_init(resource.data(), VI_FALSE, VI_FALSE, &vi), KVX2260_ERROR_INV_RESPONSE);
    EXPECT_EQ(vi, static_cast<ViSession>(VI_NULL));
}

TEST(DriverInit, RefusesBadArgumentsAndUnreachableResources) {
    ViSession vi = 12345;
    char mapped[] = "GPIB7::9::INSTR";
    char malformed[] = "GPIB0::";
    EXPECT_EQ(kvx2260_init(nullptr, VI_FALSE, VI_FALSE, &vi), KVX2260_ERROR_PARAMETER1);
    EXPECT_EQ(vi, static_cast<ViSession>(VI_NULL));
    // The two flags accept only VI_FALSE and VI_TRUE; a 2 is reported under the flag's own
    // parameter number.
    EXPECT_EQ(kvx2260_init(mapped, 2, VI_FALSE, &vi), KVX2260_ERROR_PARAMETER2);
    EXPECT_EQ(kvx2260_init(mapped, VI_FALSE, 2, &vi), KVX2260_ERROR_PARAMETER3);
    EXPECT_EQ(kvx2260_init(mapped, VI_FALSE, VI_FALSE, nullptr), KVX2260_ERROR_PARAMETER4);
    ::setenv("K2260_VISA_RESOURCES", "/nonexistent/visa-resources", 1);
    // A well-formed name with no mapping is not found, while the cut-off name below is invalid as
    // a name; callers can tell the two apart.
    EXPECT_EQ(kvx2260_init(mapped, VI_FALSE, VI_FALSE, &vi), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(kvx2260_init(malformed, VI_FALSE, VI_FALSE, &vi), VI_ERROR_INV_RSRC_NAME);
    ::unsetenv("K2260_VISA_RESOURCES");
}

TEST(DriverInit, WorksOverAMappedVxiResourceWithPerSessionChecking) {
    // The two forms of the query have different answers, so the value shows which form was sent:
    // 1000 for the checked session, 2000 for the other.
    ScriptedPeer peer(AnswerFrom({{"SOUR:FREQ?;*ESR?", "+1.00000000E+003;+16\n"},
                                  {"SOUR:FREQ?", "+2.00000000E+003\n"},
                                  {"*ESR?", "+0\n"}}));
    const auto path = std::filesystem::path(::testing::TempDir()) / "k2260-driver-vxi.map";
    // The temporary stream is closed at the end of this statement, so the mapping is complete
    // before the first opening.
    std::ofstream(path) << "VXI0::8::INSTR " << peer.Endpoint() << " manf=0x0FB7 model=0x0126\n";
    ::setenv("K2260_VISA_RESOURCES", path.c_str(), 1);
    char name[] = "VXI0::8::INSTR";
    ViSession checked = VI_NULL;
    ViSession unchecked = VI_NULL;
    ASSERT_EQ(kvx2260_init(name, VI_FALSE, VI_FALSE, &checked), VI_SUCCESS);
    ASSERT_EQ(kvx2260_init(name, VI_FALSE, VI_FALSE, &unchecked), VI_SUCCESS);
    // Detection belongs to one session: setting it on checked must leave unchecked as it was,
    // though both use the same resource.
    ASSERT_EQ(kvx2260_errorQueryDetect(checked, VI_TRUE), VI_SUCCESS);
    ViReal64 value = 0;
    char header[] = "SOUR:FREQ?";
    EXPECT_EQ(kvx2260_cmdReal64_Q(checked, header, &value), KVX2260_ERROR_INSTRUMENT_ERROR);
    EXPECT_EQ(value, 1000.0);
    EXPECT_EQ(kvx2260_cmdReal64_Q(unchecked, header, &value), VI_SUCCESS);
    EXPECT_EQ(value, 2000.0);
    EXPECT_EQ(kvx2260_close(checked), VI_SUCCESS);
    EXPECT_EQ(kvx2260_close(unchecked), VI_SUCCESS);
    ::unsetenv("K2260_VISA_RESOURCES");
    std::filesystem::remove(path);
}

TEST(DriverInit, SessionsNotOpenedByTheDriverAreRefused) {
    ViInt16 value = 0;
    char header[] = "*OPC?";
    EXPECT_EQ(kvx2260_cmdInt16_Q(4242, header, &value), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(kvx2260_errorQueryDetect(4242, VI_TRUE), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(kvx2260_timeOut(4242, 100), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(kvx2260_close(4242), VI_ERROR_INV_OBJECT);
    // The argument is checked before the session, so a bad flag on an unknown handle gives the
    // parameter error.
    EXPECT_EQ(kvx2260_errorQueryDetect(4242, 2), KVX2260_ERROR_PARAMETER2);
}

TEST_F(DriverTest, ResetSendsOneMessageAndWaitsForIt) {
    Answer({{"*RST;*CLS;*OPC?", "1\n"}});
    EXPECT_EQ(kvx2260_reset(vi_), VI_SUCCESS);
    Answer({{"*RST;*CLS;*OPC?", "0\n"}});
    // The reset counts as done only if the completion query answers 1; a 0 is an unexpected
    // response.
    EXPECT_EQ(kvx2260_reset(vi_), KVX2260_ERROR_INV_RESPONSE);
}

TEST_F(DriverTest, SelfTestResultAndMessage) {
    std::string answer = "+0\n";
    peer_.SetResponder([&](const std::string&) {
        return std::optional<ScriptedPeer::Reply>(ScriptedPeer::Reply{answer});
    });
    ViInt16 result = -1;
    char message[KVX2260_TEXT_SIZE];
    // Detection is on, yet the messages below are plain "*TST?": the self-test does not chain a
    // register query.
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    EXPECT_EQ(kvx2260_self_test(vi_, &result, message), VI_SUCCESS);
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(message, "Self Test Passed");
    answer = "+17\n";
    // A failing self-test is still a successful call; the 17 is reported through result and the
    // message, not the status.
    EXPECT_EQ(kvx2260_self_test(vi_, &result, message), VI_SUCCESS);
    EXPECT_EQ(result, 17);
    EXPECT_STREQ(message, "Self Test Failed (code 17)");
    EXPECT_EQ(Sent(2), (std::vector<std::string>{"*TST?", "*TST?"}));
    EXPECT_EQ(kvx2260_self_test(vi_, nullptr, message), KVX2260_ERROR_PARAMETER2);
    EXPECT_EQ(kvx2260_self_test(vi_, &result, nullptr), KVX2260_ERROR_PARAMETER3);
}

TEST_F(DriverTest, ErrorQueryReadsOneQueueEntry) {
    std::vector<std::string> queue = {"-113,\"Undefined header\"\n", "+0,\"No error\"\n"};
    // Each "SYST:ERR?" takes one entry from the front of the queue; anything else, or an empty
    // queue, gets no reply.
    peer_.SetResponder([&](const std::string& message) -> std::optional<ScriptedPeer::Reply> {
        if (message != "SYST:ERR?" || queue.empty()) {
            return std::nullopt;
        }
        // Copied before the erase, which destroys the element that front() refers to.
        std::string entry = queue.front();
        queue.erase(queue.begin());
        return ScriptedPeer::Reply{entry};
    });
    ViInt32 code = 99;
    char message[KVX2260_TEXT_SIZE];
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    EXPECT_EQ(kvx2260_error_query(vi_, &code, message), VI_SUCCESS);
    EXPECT_EQ(code, -113);
    // The entry is split into the number before the comma and the text after it, and the quotes
    // around the text are removed.
    EXPECT_STREQ(message, "Undefined header");
    EXPECT_EQ(kvx2260_error_query(vi_, &code, message), VI_SUCCESS);
    EXPECT_EQ(code, 0);
    EXPECT_STREQ(message, "No error");
    EXPECT_EQ(Sent(2), (std::vector<std::string>{"SYST:ERR?", "SYST:ERR?"}))
        << "the error query itself is never checked";
}

TEST_F(DriverTest, ErrorQueryRefusesAMalformedEntry) {
    Answer({{"SYST:ERR?", "garbage\n"}});
    ViInt32 code = 99;
    char message[KVX2260_TEXT_SIZE] = "kept";
    EXPECT_EQ(kvx2260_error_query(vi_, &code, message), KVX2260_ERROR_INV_RESPONSE);
    // A malformed entry leaves the caller's code untouched at 99.
    EXPECT_EQ(code, 99);
}

TEST_F(DriverTest, RevisionQueryGivesDriverAndFirmwareRevisions) {
    Answer({{"*IDN?", "CORVENA-SYSTEMS,K2260A,0,A.02.00\n"}});
    char driver[KVX2260_TEXT_SIZE];
    char firmware[KVX2260_TEXT_SIZE];
    EXPECT_EQ(kvx2260_revision_query(vi_, driver, firmware), VI_SUCCESS);
    // The driver's revision is its own and differs from the instrument's, which is the fourth
    // field of the identity.
    EXPECT_STREQ(driver, "A.02.01");
    EXPECT_STREQ(firmware, "A.02.00");
    // This identity has two fields, so there is no firmware revision: the call fails, the driver
    // revision is still given and firmware becomes an empty string.
    Answer({{"*IDN?", "CORVENA-SYSTEMS,K2260A\n"}});
    EXPECT_EQ(kvx2260_revision_query(vi_, driver, firmware), KVX2260_ERROR_INV_RESPONSE);
    EXPECT_STREQ(driver, "A.02.01");
    EXPECT_STREQ(firmware, "");
}

TEST(DriverErrorMessage, ATextForEveryStatus) {
    // Besides the driver's own codes the table holds VISA ones, which come back with their
    // symbolic name in front. An unknown code still gets a text with its eight hexadecimal digits,
    // and the call answers with a warning.
    const struct {
        ViStatus status;
        const char* text;
        ViStatus answer;
    } cases[] = {
        {KVX2260_ERROR_INSTRUMENT_ERROR, "Instrument reports an error; query the error queue",
         VI_SUCCESS},
        {KVX2260_ERROR_PARAMETER1, "Parameter 1 invalid", VI_SUCCESS},
        {KVX2260_ERROR_PARAMETER2, "Parameter 2 invalid", VI_SUCCESS},
        {KVX2260_ERROR_PARAMETER3, "Parameter 3 invalid", VI_SUCCESS},
        {KVX2260_ERROR_PARAMETER4, "Parameter 4 invalid", VI_SUCCESS},
        {KVX2260_ERROR_FAIL_ID_QUERY, "Instrument identification query failed: not a K2260",
         VI_SUCCESS},
        {KVX2260_ERROR_INV_RESPONSE, "Unexpected response from the instrument", VI_SUCCESS},
        {KVX2260_ERROR_INVALID_CHARACTER,
         "Text holds a character that would change the SCPI message (; \" ' # or a control "
         "character); nothing was sent",
         VI_SUCCESS},
        {KVX2260_WARN_TRUNCATED, "Reply truncated to the buffer size", VI_SUCCESS},
        {VI_ERROR_TMO, "VI_ERROR_TMO: Timeout expired before operation completed.", VI_SUCCESS},
        {VI_ERROR_CONN_LOST,
         "VI_ERROR_CONN_LOST: The connection for the given session has been lost.", VI_SUCCESS},
        {static_cast<ViStatus>(0xBFFC0999), "Unknown status 0xBFFC0999", VI_WARN_UNKNOWN_STATUS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char message[KVX2260_TEXT_SIZE];
        // No session is needed, so a text is available even when kvx2260_init has failed.
        EXPECT_EQ(kvx2260_error_message(VI_NULL, c.status, message), c.answer);
        EXPECT_STREQ(message, c.text);
    }
    EXPECT_EQ(kvx2260_error_message(VI_NULL, 0, nullptr), KVX2260_ERROR_PARAMETER3);
}

} // namespace
} // namespace k2260::test
