// Commands and queries through driver, our VISA and the scripted peer: what reaches the
// instrument, and how its replies come back.
#include "DriverTestSupport.h"
#include "visa.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace k2260::test {
namespace {

using namespace std::chrono_literals;

// Error detection is never switched on here, so flag 1 adds no ";*ESR?" and the expected texts are
// bare commands. The rows vary the blanks at the end of the header: with none, one or two, exactly
// one blank ends up before the argument, and a plain command loses its trailing blank.
TEST_F(DriverTest, EveryHeaderFormBecomesOneMessage) {
    const struct {
        const char* what;
        std::function<ViStatus(ViSession)> call;
        const char* sent;
    } cases[] = {
        {"cmd", [](ViSession vi) { return kvx2260_cmd(vi, const_cast<char*>("ABOR")); }, "ABOR"},
        {"cmd blank",
         [](ViSession vi) { return kvx2260_cmd(vi, const_cast<char*>("SOUR:LIST:SEGM:DEL:SEL ")); },
         "SOUR:LIST:SEGM:DEL:SEL"},
        {"int blank",
         [](ViSession vi) { return kvx2260_cmdInt(vi, const_cast<char*>("OUTP:STAT "), 1, 1); },
         "OUTP:STAT 1"},
        {"int negative",
         [](ViSession vi) { return kvx2260_cmdInt(vi, const_cast<char*>("INP1:ATT"), -20, 1); },
         "INP1:ATT -20"},
        {"real blank",
         [](ViSession vi) { return kvx2260_cmdReal(vi, const_cast<char*>("SOUR:FREQ "), 1000, 1); },
         "SOUR:FREQ 1000"},
        {"real no blank",
         [](ViSession vi) { return kvx2260_cmdReal(vi, const_cast<char*>("VOLT"), 1.25, 1); },
         "VOLT 1.25"},
        {"real two blanks",
         [](ViSession vi) {
             // Two trailing blanks shrink to one, so the driver trims the header before joining it
             // rather than only adding a blank where none stands.
             return kvx2260_cmdReal(vi, const_cast<char*>("VOLT:OFFSET  "), -0.1, 1);
         },
         "VOLT:OFFSET -0.1"},
        {"string blank",
         [](ViSession vi) {
             return kvx2260_cmdString(vi, const_cast<char*>("SOUR:FUNC "), const_cast<char*>("SIN"),
                                      1);
         },
         "SOUR:FUNC SIN"},
        {"string no blank",
         [](ViSession vi) {
             // The commas of the argument pass through untouched, because a list is one argument
             // to the driver.
             return kvx2260_cmdString(vi, const_cast<char*>("SOUR:LIST:SSEQ:SEQ"),
                                      const_cast<char*>("A,B,C"), 1);
         },
         "SOUR:LIST:SSEQ:SEQ A,B,C"},
    };
    // All rows share one session and the ordered list is compared as a whole, so a command split
    // in two, or joined to its neighbour, shows up as a shifted entry.
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(vi_), VI_SUCCESS);
        expected.emplace_back(c.sent);
    }
    EXPECT_EQ(Sent(expected.size()), expected);
}

// Every entry that takes text, with every character that would change the message, in the
// middle of an otherwise good text: refused at once, before anything is sent.
TEST_F(DriverTest, TextThatWouldChangeTheMessageIsRefusedBeforeSending) {
    using Entry = std::function<ViStatus(ViSession, char*)>;
    // Each row puts the bad text into one parameter and keeps the others valid, so a refusal can
    // only come from that text.
    const struct {
        const char* what;
        Entry call;
    } entries[] = {
        {"cmd header", [](ViSession vi, char* text) { return kvx2260_cmd(vi, text); }},
        {"cmdInt header", [](ViSession vi, char* text) { return kvx2260_cmdInt(vi, text, 1, 1); }},
        {"cmdReal header",
         [](ViSession vi, char* text) { return kvx2260_cmdReal(vi, text, 1.5, 1); }},
        {"cmdString header",
         [](ViSession vi, char* text) {
             return kvx2260_cmdString(vi, text, const_cast<char*>("SEG_1"), 1);
         }},
        {"cmdString argument",
         [](ViSession vi, char* text) {
             return kvx2260_cmdString(vi, const_cast<char*>("SOUR:LIST:SEGM:SEL "), text, 1);
         }},
        {"cmdString unchecked argument",
         [](ViSession vi, char* text) {
             // Flag 0 turns off the error check after the command, but it must not turn off the
             // check of the characters.
             return kvx2260_cmdString(vi, const_cast<char*>("SOUR:LIST:SEGM:SEL "), text, 0);
         }},
        {"cmdInt16_Q header",
         [](ViSession vi, char* text) {
             ViInt16 value = 0;
             return kvx2260_cmdInt16_Q(vi, text, &value);
         }},
        {"cmdInt32_Q header",
         [](ViSession vi, char* text) {
             ViInt32 value = 0;
             return kvx2260_cmdInt32_Q(vi, text, &value);
         }},
        {"cmdReal64_Q header",
         [](ViSession vi, char* text) {
             ViReal64 value = 0;
             return kvx2260_cmdReal64_Q(vi, text, &value);
         }},
        {"cmdReal32_Q header",
         [](ViSession vi, char* text) {
             ViReal32 value = 0;
             return kvx2260_cmdReal32_Q(vi, text, &value);
         }},
        {"cmdString_Q header",
         [](ViSession vi, char* text) {
             char buffer[20];
             return kvx2260_cmdString_Q(vi, text, sizeof buffer, buffer);
         }},
    };
    // A semicolon chains a second command, a line feed ends the message early, and quotes or #
    // open string or block data in IEEE 488.2 syntax. The others are control characters, which
    // have no place in a header or a name.
    const char* const insertions[] = {";*RST", "\"", "'", "#", "\r", "\n", "\t", "\x7F", "\x01"};
    // With detection on, a flag 1 command that was let through would also have to wait for its
    // *ESR? reply, which the time limit below can show.
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& entry : entries) {
        for (const char* insertion : insertions) {
            SCOPED_TRACE(std::string(entry.what) + " with " + testing::PrintToString(insertion));
            // The entries take a writable char*, so each call gets a fresh string. The insertion
            // sits before the "1", as in "SEG\n1", where trimming blanks off the end cannot remove
            // it.
            std::string text = std::string("SEG") + insertion + "1";
            EXPECT_EQ(entry.call(vi_, text.data()), KVX2260_ERROR_INVALID_CHARACTER);
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "nothing may wait for a reply";
    char message[KVX2260_TEXT_SIZE];
    EXPECT_EQ(kvx2260_error_message(vi_, KVX2260_ERROR_INVALID_CHARACTER, message), VI_SUCCESS);
    EXPECT_NE(std::string(message).find("would change the SCPI message"), std::string::npos);
    char header[] = "SOUR:LIST:SEGM:SEL ";
    char name[] = "SEG_1";
    // The script is keyed by the whole message, chained query included. "+0" has no error bit set,
    // so the good command succeeds.
    Answer({{"SOUR:LIST:SEGM:SEL SEG_1;*ESR?", "+0\n"}});
    EXPECT_EQ(kvx2260_cmdString(vi_, header, name, 1), VI_SUCCESS);
    // The peer lists messages in order of arrival, so a refused text that had leaked out would
    // stand in front of this one.
    EXPECT_EQ(Sent(1), std::vector<std::string>{"SOUR:LIST:SEGM:SEL SEG_1;*ESR?"})
        << "only the good command may have been sent";
}

// The digit in each PARAMETER status is the position of the bad argument, counting the session as
// 1. In cmdString(vi, header, argument, flag) a null argument is therefore PARAMETER3.
TEST_F(DriverTest, MissingOrBadArgumentsAreParameterErrors) {
    char header[] = "SOUR:LIST:SEGM:SEL ";
    char blanks[] = "   ";
    char empty[] = "";
    ViReal64 real = 0;
    EXPECT_EQ(kvx2260_cmdString(vi_, header, nullptr, 1), KVX2260_ERROR_PARAMETER3);
    // Blanks alone count as no header: once trailing blanks are trimmed nothing is left, so the
    // status equals that of an empty or null header.
    EXPECT_EQ(kvx2260_cmd(vi_, blanks), KVX2260_ERROR_PARAMETER2);
    EXPECT_EQ(kvx2260_cmd(vi_, empty), KVX2260_ERROR_PARAMETER2);
    EXPECT_EQ(kvx2260_cmd(vi_, nullptr), KVX2260_ERROR_PARAMETER2);
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, nullptr, &real), KVX2260_ERROR_PARAMETER2);
    // The division gives infinity, which must be refused before it is formatted into the message.
    EXPECT_EQ(kvx2260_cmdReal(vi_, header, 1.0 / 0.0, 1), KVX2260_ERROR_PARAMETER3);
    // The flag accepts 0 or 1, so 2 is an error and is not taken as "nonzero, so check".
    EXPECT_EQ(kvx2260_cmdInt(vi_, header, 1, 2), KVX2260_ERROR_PARAMETER4);
    char name[] = "SEG_1";
    EXPECT_EQ(kvx2260_cmdString(vi_, header, name, 1), VI_SUCCESS);
    EXPECT_EQ(Sent(1), std::vector<std::string>{"SOUR:LIST:SEGM:SEL SEG_1"})
        << "only the good command may have been sent";
}

// A list is written where the caller holds it, between the header and the chained query; a
// bus that frames each write (a mapped GPIB resource here) must still see one message.
TEST(DriverLists, ALongListIsOneMessageOnEveryResourceKind) {
    // Each round adds 19 characters. After 5263 rounds the list has 99997, so one more round runs
    // and it ends at 100016, holding 10528 values.
    std::string list;
    while (list.size() <= 100000) {
        list += "0.841471,-0.756802,";
    }
    // Dropping the last comma leaves 100015 characters ending in a number, as a list argument
    // must.
    list.pop_back();
    const std::string expected = "SOUR:LIST:SEGM:VOLT " + list + ";*ESR?";
    const auto map = std::filesystem::path(::testing::TempDir()) / "k2260-driver-list.map";
    for (const bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "mapped GPIB resource" : "socket resource");
        // A fresh peer for each resource kind keeps the message indexes below valid. It answers
        // the *ESR? that kvx2260_init sends and the complete list message, so a list arriving in
        // pieces would not match the scripted text.
        ScriptedPeer peer(AnswerFrom({{"*ESR?", "+0\n"}, {expected, "+0\n"}}));
        // The temporary stream closes at the end of this statement, so the map is complete on disk
        // before kvx2260_init opens the resource.
        std::ofstream(map) << "GPIB0::9::INSTR " << peer.Endpoint() << "\n";
        ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
        std::string resource = mapped ? std::string("GPIB0::9::INSTR") : peer.SocketResource();
        ViSession vi = VI_NULL;
        ASSERT_EQ(kvx2260_init(resource.data(), VI_FALSE, VI_FALSE, &vi), VI_SUCCESS);
        ASSERT_EQ(kvx2260_errorQueryDetect(vi, VI_TRUE), VI_SUCCESS);
        char header[] = "SOUR:LIST:SEGM:VOLT ";
        EXPECT_EQ(kvx2260_cmdString(vi, header, list.data(), 1), VI_SUCCESS);
        char shortCommand[] = "VOLT";
        // Flag 0 leaves the check off, so this call returns without waiting for any reply.
        EXPECT_EQ(kvx2260_cmdReal(vi, shortCommand, 1, 0), VI_SUCCESS);
        // The last command has no reply to wait for, so the peer may not have it yet when the call
        // returns. Waiting for three messages (the opening *ESR?, the list, the short command)
        // keeps the reads below from racing with it.
        ASSERT_TRUE(peer.WaitForMessages(3));
        const auto messages = peer.Messages();
        ASSERT_EQ(messages.size(), 3u);
        // Comparing inside EXPECT_TRUE keeps two texts of 100 kB out of the failure output, which
        // EXPECT_EQ would print.
        EXPECT_TRUE(messages[1] == expected) << "the list did not arrive as one message";
        EXPECT_EQ(messages[2], "VOLT 1") << "a short message after it ends where it should";
        EXPECT_EQ(kvx2260_close(vi), VI_SUCCESS);
    }
    ::unsetenv("K2260_VISA_RESOURCES");
    // The variable is unset before the file goes, so later tests in this process are not pointed
    // at a missing map.
    std::filesystem::remove(map);
}

// Only bits 4, 8, 16 and 32 of the register make an operation fail, a mask of 60. For "+161",
// which is 128 + 32 + 1, the masked value is 32 and the status is an error; for "+128" it is 0 and
// the command succeeds.
TEST_F(DriverTest, ErrorCheckChainsEsrAndMapsItsErrorBits) {
    std::string esr;
    // The responder reads esr when a message arrives, so setting the string before each call picks
    // the register for that row.
    peer_.SetResponder([&](const std::string&) {
        return std::optional<ScriptedPeer::Reply>(ScriptedPeer::Reply{esr + "\n"});
    });
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    char header[] = "VOLT ";
    // "junk" has a status of its own: an unreadable register must not pass for zero, which would
    // mean success.
    const struct {
        const char* esr;
        ViStatus status;
    } cases[] = {
        {"+0", VI_SUCCESS},
        {"+1", VI_SUCCESS},                      // operation complete only
        {"+128", VI_SUCCESS},                    // power on only
        {"+4", KVX2260_ERROR_INSTRUMENT_ERROR},  // query error
        {"+8", KVX2260_ERROR_INSTRUMENT_ERROR},  // device error
        {"+16", KVX2260_ERROR_INSTRUMENT_ERROR}, // execution error
        {"+32", KVX2260_ERROR_INSTRUMENT_ERROR}, // command error
        {"+161", KVX2260_ERROR_INSTRUMENT_ERROR},
        {"junk", KVX2260_ERROR_INV_RESPONSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.esr);
        esr = c.esr;
        EXPECT_EQ(kvx2260_cmdReal(vi_, header, 5, 1), c.status);
    }
    const auto sent = Sent(std::size(cases));
    // The first message is already the first command, so switching detection on sends nothing by
    // itself.
    EXPECT_EQ(sent.front(), "VOLT 5;*ESR?");
    EXPECT_EQ(sent.size(), std::size(cases)) << "one round trip per operation";
}

// A command is checked only if detection is on and its flag is 1. The first call has the flag
// without detection and the second has detection without the flag, so both go out bare. The query
// functions take no flag, so detection alone decides for them.
TEST_F(DriverTest, FlagZeroOrDetectionOffSendsNoCheck) {
    Answer({{"OUTP:STAT?;*ESR?", "1;+0\n"}});
    char header[] = "OUTP:IMP ";
    char token[] = "75";
    EXPECT_EQ(kvx2260_cmdString(vi_, header, token, 1), VI_SUCCESS);
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    EXPECT_EQ(kvx2260_cmdString(vi_, header, token, 0), VI_SUCCESS);
    // Starting at -1 shows that the 1 was read from the reply "1;+0".
    ViInt16 state = -1;
    char query[] = "OUTP:STAT?";
    EXPECT_EQ(kvx2260_cmdInt16_Q(vi_, query, &state), VI_SUCCESS);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(Sent(3),
              (std::vector<std::string>{"OUTP:IMP 75", "OUTP:IMP 75", "OUTP:STAT?;*ESR?"}));
}

// A checked query gets its answer and the register in one line. Everything after the last
// semicolon is the register and everything before it is the answer, so "\"A;B\",C;+0" yields the
// text "A;B",C with its quotes and the register 0.
TEST_F(DriverTest, CheckedQuerySplitsAtTheLastSemicolonAndStillDelivers) {
    Answer({{"SOUR:FREQ?;*ESR?", "+1.00000000E+003;+0\n"},
            {"VOLT? MAX;*ESR?", "+5.12000000E+000;+16\n"},
            {"FREQ? MIN;*ESR?", "+32\n"},
            {"SOUR:FUNC?;*ESR?", "SIN;+0\n"},
            {"SOUR:LIST:SEGM:CAT?;*ESR?", "\"A;B\",C;+0\n"}});
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    ViReal64 value = 0;
    // The blank at the end must go before the check is chained, since the scripted message is
    // "SOUR:FREQ?;*ESR?".
    char frequency[] = "SOUR:FREQ? ";
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, frequency, &value), VI_SUCCESS);
    EXPECT_EQ(value, 1000.0);
    char maximum[] = "VOLT? MAX";
    // Register 16 makes the status an error although 5.12 was parsed and stored, so a caller has
    // to look at the status and not at the value.
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, maximum, &value), KVX2260_ERROR_INSTRUMENT_ERROR);
    EXPECT_EQ(value, 5.12) << "the answer is delivered with the error";
    // The variable still holds 5.12 from the query before, so it is reset to show whether the next
    // one writes to it.
    value = -1;
    char minimum[] = "FREQ? MIN";
    // "+32" has no semicolon, so the whole line is the register. It must not be taken for an
    // answer of 32.
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, minimum, &value), KVX2260_ERROR_INSTRUMENT_ERROR);
    EXPECT_EQ(value, -1) << "a failed query answers nothing";
    char text[20];
    char function[] = "SOUR:FUNC?";
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, function, sizeof text, text), VI_SUCCESS);
    EXPECT_STREQ(text, "SIN");
    char catalog[64];
    char cat[] = "SOUR:LIST:SEGM:CAT? ";
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, cat, sizeof catalog, catalog), VI_SUCCESS);
    EXPECT_STREQ(catalog, "\"A;B\",C");
}

// A value that does not fit the type asked for is refused, never wrapped or rounded to infinity.
TEST_F(DriverTest, NumericQueriesParseIntoTheirWidths) {
    Answer({{"OUTP:STAT?", "+1\n"},
            {"STAT:OPER:COND?", "+2.56000000E+002\n"},
            {"BIG?", "70000\n"},
            {"SOUR:FREQ?", "+1.5E+006\n"},
            {"HUGE?", "1E300\n"},
            {"WORD?", "ON\n"}});
    ViInt16 small = 0;
    ViInt32 large = 0;
    ViReal64 real = 0;
    ViReal32 single = 0;
    char state[] = "OUTP:STAT?", condition[] = "STAT:OPER:COND?", big[] = "BIG?",
         frequency[] = "SOUR:FREQ?", huge[] = "HUGE?", word[] = "WORD?";
    EXPECT_EQ(kvx2260_cmdInt16_Q(vi_, state, &small), VI_SUCCESS);
    EXPECT_EQ(small, 1);
    // The integer arrives in exponent form, so reading only the leading digits would give 2
    // instead of 256.
    EXPECT_EQ(kvx2260_cmdInt16_Q(vi_, condition, &small), VI_SUCCESS);
    EXPECT_EQ(small, 256);
    // 70000 is above 32767, the top of ViInt16. A plain cast would commonly give 4464, which looks
    // like a valid reading; the same reply fits ViInt32 below.
    EXPECT_EQ(kvx2260_cmdInt16_Q(vi_, big, &small), KVX2260_ERROR_INV_RESPONSE);
    EXPECT_EQ(kvx2260_cmdInt32_Q(vi_, big, &large), VI_SUCCESS);
    EXPECT_EQ(large, 70000);
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, frequency, &real), VI_SUCCESS);
    EXPECT_EQ(real, 1.5e6);
    EXPECT_EQ(kvx2260_cmdReal32_Q(vi_, frequency, &single), VI_SUCCESS);
    EXPECT_EQ(single, 1.5e6f);
    // 1E300 is a valid double but far above the largest float, about 3.4E38, so it is refused
    // instead of turning into infinity.
    EXPECT_EQ(kvx2260_cmdReal32_Q(vi_, huge, &single), KVX2260_ERROR_INV_RESPONSE);
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, word, &real), KVX2260_ERROR_INV_RESPONSE);
    EXPECT_EQ(kvx2260_cmdInt16_Q(vi_, state, nullptr), KVX2260_ERROR_PARAMETER3);
}

// SCPI instruments send 9.91E37 for "not a number" and 9.9E37 for infinity. Both fit a double and
// a float, so a range check alone would let them through and the driver has to recognise them.
TEST_F(DriverTest, RepliesThatAreNoNumberAreNeverValues) {
    std::string reply;
    peer_.SetResponder([&](const std::string&) {
        return std::optional<ScriptedPeer::Reply>(ScriptedPeer::Reply{reply});
    });
    char header[] = "SOUR:FREQ?";
    for (const char* text : {"9.91E37\n", "+9.91000000E+037\n", "9.9E37\n", "+9.90000000E+037\n",
                             "-9.9E+37\n", "NAN\n", "INF\n", "garbage\n", "\n"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        // These texts carry their own line feed and are sent as they stand, so "\n" is an empty
        // reply.
        reply = text;
        ViReal64 real = -1;
        ViReal32 single = -1;
        ViInt16 small = -1;
        ViInt32 large = -1;
        EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, header, &real), KVX2260_ERROR_INV_RESPONSE);
        EXPECT_EQ(kvx2260_cmdReal32_Q(vi_, header, &single), KVX2260_ERROR_INV_RESPONSE);
        EXPECT_EQ(kvx2260_cmdInt16_Q(vi_, header, &small), KVX2260_ERROR_INV_RESPONSE);
        EXPECT_EQ(kvx2260_cmdInt32_Q(vi_, header, &large), KVX2260_ERROR_INV_RESPONSE);
        // A refused reply leaves the caller's variable alone, so all four still hold the -1 they
        // started with.
        EXPECT_EQ(real, -1);
        EXPECT_EQ(single, -1);
        EXPECT_EQ(small, -1);
        EXPECT_EQ(large, -1);
    }
}

TEST_F(DriverTest, TextRepliesRespectTheBufferAndStayInStep) {
    Answer({{"FIT?", "ABCDEFGHIJKLMNOPQRS\n"}, // 19 characters: fits 20 exactly
            {"OVER?", "ABCDEFGHIJKLMNOPQRST\n"},
            {"LONG?", std::string(5000, 'x') + "\n"},
            {"NEXT?", "SIN\n"}});
    // The driver is told 20 bytes of these 21, which makes buffer[20] a guard: it must stay '#'
    // even when the reply is too long.
    char buffer[21];
    std::memset(buffer, '#', sizeof buffer);
    char fit[] = "FIT?", over[] = "OVER?", longer[] = "LONG?", next[] = "NEXT?";
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, fit, 20, buffer), VI_SUCCESS);
    EXPECT_STREQ(buffer, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(buffer[20], '#');
    // Twenty characters need 21 bytes with the terminator, so the last one is dropped. The result
    // is 19 characters and a warning, not an error.
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, over, 20, buffer), KVX2260_WARN_TRUNCATED);
    EXPECT_STREQ(buffer, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(buffer[20], '#') << "nothing written past the buffer";
    // 5000 characters take more than one 4 KiB read, so the driver has to read on to the line end
    // although the buffer is long full.
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, longer, 20, buffer), KVX2260_WARN_TRUNCATED);
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, next, 20, buffer), VI_SUCCESS);
    EXPECT_STREQ(buffer, "SIN") << "the rest of a long reply must not answer the next query";
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, next, 0, buffer), KVX2260_ERROR_PARAMETER3);
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, next, 20, nullptr), KVX2260_ERROR_PARAMETER4);
}

// At 70000 characters the reply exceeds the 64 KiB the driver keeps, yet the register stands at
// its very end and must still be found.
TEST_F(DriverTest, LongCheckedReplyKeepsItsRegister) {
    Answer({{"SOUR:LIST:SEGM:CAT?;*ESR?", std::string(70000, 'n') + ";+16\n"}});
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    std::vector<char> catalog(1024);
    char header[] = "SOUR:LIST:SEGM:CAT?";
    // The text is cut as well, but the instrument error takes precedence over the truncation
    // warning.
    EXPECT_EQ(kvx2260_cmdString_Q(vi_, header, 1024, catalog.data()),
              KVX2260_ERROR_INSTRUMENT_ERROR);
    EXPECT_EQ(std::string(catalog.data()), std::string(1023, 'n'));
}

// The driver reads 4 KiB at a time, so a reply a few bytes longer than the 64 KiB it keeps
// ends in a short read that may hold no ';' of its own.
TEST_F(DriverTest, LongCheckedReplyKeepsItsRegisterWhenItsLastReadIsShort) {
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    char header[] = "SOUR:LIST:SEGM:CAT?";
    std::vector<char> catalog(64);
    // ";+16\n" adds 5 bytes, so the replies run from 65536 to 65541 bytes and, after sixteen full
    // reads, 0 to 5 bytes remain. A length of 65532 leaves only the line feed, and 65535 leaves
    // "+16\n" with its semicolon in the read before.
    for (const std::size_t length : {65531u, 65532u, 65533u, 65534u, 65535u, 65536u}) {
        SCOPED_TRACE(length);
        Answer({{"SOUR:LIST:SEGM:CAT?;*ESR?", std::string(length, 'n') + ";+16\n"}});
        EXPECT_EQ(kvx2260_cmdString_Q(vi_, header, 64, catalog.data()),
                  KVX2260_ERROR_INSTRUMENT_ERROR);
        EXPECT_EQ(std::string(catalog.data()), std::string(63, 'n'));
    }
}

// No reply is scripted here, so each operation that expects one has to end by its own time-out.
TEST_F(DriverTest, SilenceIsATimeOut) {
    ASSERT_EQ(kvx2260_timeOut(vi_, 150), VI_SUCCESS);
    ViInt16 value = 0;
    char header[] = "OUTP:STAT?";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(kvx2260_cmdInt16_Q(vi_, header, &value), VI_ERROR_TMO);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    char command[] = "ABOR";
    // A plain command fails too, because with detection on it waits for its *ESR? reply.
    EXPECT_EQ(kvx2260_cmd(vi_, command), VI_ERROR_TMO);
    EXPECT_EQ(kvx2260_timeOut(vi_, -1), KVX2260_ERROR_PARAMETER2);
}

TEST_F(DriverTest, PeerHangingUpIsANegativeVisaStatus) {
    // The reply has no line end and the peer hangs up after it. "+1.0" would parse, but it may be
    // only the start of a number, so it must not be delivered.
    peer_.SetResponder([](const std::string&) {
        return std::optional<ScriptedPeer::Reply>(ScriptedPeer::Reply{"+1.0", 0ms, true});
    });
    ViReal64 value = 0;
    char header[] = "SOUR:FREQ?";
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, header, &value), VI_ERROR_CONN_LOST);
    const ViStatus next = kvx2260_cmdReal64_Q(vi_, header, &value);
    // The peer hangs up after every message, so the next query fails even if the link is opened
    // anew. Only the sign is checked, as the exact status may differ.
    EXPECT_LT(next, 0);
}

TEST_F(DriverTest, OpcAndStatusByte) {
    // 68 is 64 + 4 and comes back whole, with no bit masked out.
    Answer({{"*OPC?", "1\n"}, {"*STB?", "+68\n"}});
    ViInt16 value = 0;
    EXPECT_EQ(kvx2260_opc_Q(vi_, &value), VI_SUCCESS);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(kvx2260_readStatusByte_Q(vi_, &value), VI_SUCCESS);
    EXPECT_EQ(value, 68);
    EXPECT_EQ(kvx2260_readStatusByte_Q(vi_, nullptr), KVX2260_ERROR_PARAMETER2);
}

TEST_F(DriverTest, FrontPanelWritesOnTheDriverSessionDirectly) {
    // QueryOptions: the driver's session is a VISA session with the line feed enabled as its
    // termination character.
    Answer({{"*OPT?", "0,1\n"}});
    // Nothing is added to a raw viWrite, so the text brings its own line feed, the sixth byte of
    // the count below.
    char query[] = "*OPT?\n";
    ViUInt32 count = 0;
    ASSERT_EQ(viWrite(vi_, reinterpret_cast<ViBuf>(query), 6, &count), VI_SUCCESS);
    ViByte reply[100] = {};
    // This status says the read ended at the termination character and not because the buffer was
    // full. The line feed stays in the data, so count is 4.
    EXPECT_EQ(viRead(vi_, reply, sizeof reply, &count), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply), count), "0,1\n");
}

} // namespace
} // namespace k2260::test
