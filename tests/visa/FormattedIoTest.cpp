// viPrintf, viScanf and viQueryf against the scripted peer: the common conversions, numbers in
// the C locale, and hostile replies that must never write past the caller's buffer.
#include "VisaTestSupport.h"
#include "support/CommaLocale.h"

#include <array>
#include <clocale>
#include <cstring>
#include <string>

namespace k2260::test {
namespace {

// Gives each test an open socket session to the scripted peer, with the read settings that the
// queries rely on.
class FormattedIo : public VisaTest {
protected:
    void SetUp() override {
        VisaTest::SetUp();
        vi_ = Open(peer_.SocketResource());
        // A socket stream carries no end-of-message mark, so a read needs the termination
        // character, by default a line feed, to know where a reply ends.
        ASSERT_EQ(viSetAttribute(vi_, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
        // Kept short because the replies without a line feed make the test wait this long.
        ASSERT_EQ(viSetAttribute(vi_, VI_ATTR_TMO_VALUE, 300), VI_SUCCESS);
    }
    // The peer answers `query` with `reply` (bytes as given).
    void Answer(const std::string& query, const std::string& reply) {
        // "*IDN?" is answered as well, so that ExpectInStep works after any reply set here.
        peer_.SetResponder(AnswerFrom({{query, reply}, {"*IDN?", "K2260\n"}}));
    }
    // The next query still gets its own answer.
    void ExpectInStep() {
        // If part of an earlier reply were still queued, it would be read here in place of
        // "K2260".
        char text[32] = {};
        EXPECT_EQ(
            viQueryf(vi_, const_cast<ViString>("*IDN?\n"), const_cast<ViString>("%31s"), text),
            VI_SUCCESS);
        EXPECT_STREQ(text, "K2260");
    }

    ViSession vi_ = VI_NULL;
};

TEST_F(FormattedIo, PrintfWritesOneMessage) {
    const ViReal64 reals[] = {1.5, -2.25, 1e6};
    const ViInt32 integers[] = {7, -8, 9};
    const ViInt16 shorts[] = {-1, 2};
    EXPECT_EQ(
        viPrintf(vi_, const_cast<ViString>("SOUR:FREQ %f;%.3e %s %d%%\n"), 1.5, 12500.0, "ON", 42),
        VI_SUCCESS);
    // "%,3f" takes three elements from an array, "%,*d" takes the count from the argument before
    // the array, and "%,2hd" steps through 16-bit elements. "%+05ld" of 12 fills five places with
    // the sign and zeros: "+0012".
    EXPECT_EQ(viPrintf(vi_, const_cast<ViString>("LIST %,3f;%,*d;%,2hd;%+05ld;%x;%lld\n"), reals, 3,
                       integers, shorts, 12, 255, 1LL << 40),
              VI_SUCCESS);
    ASSERT_TRUE(peer_.WaitForMessages(2));
    EXPECT_EQ(peer_.Messages(),
              (std::vector<std::string>{
                  "SOUR:FREQ 1.500000;1.250e+04 ON 42%",
                  "LIST 1.500000,-2.250000,1000000.000000;7,-8,9;-1,2;+0012;ff;1099511627776"}));
    // An unknown conversion letter is unsupported, while a percent sign with nothing after it is
    // malformed; the two must stay distinct.
    EXPECT_EQ(viPrintf(vi_, const_cast<ViString>("%q"), 1), VI_ERROR_NSUP_FMT);
    EXPECT_EQ(viPrintf(vi_, const_cast<ViString>("%"), 1), VI_ERROR_INV_FMT);
    EXPECT_EQ(viPrintf(vi_ + 1000, const_cast<ViString>("x")), VI_ERROR_INV_OBJECT);
}

TEST_F(FormattedIo, NumbersGoOutInTheCLocaleUnderACommaLocale) {
    if (!EnterCommaLocale()) {
        GTEST_SKIP() << "no comma locale available";
    }
    const ViReal64 reals[] = {0.5, 2.75};
    // The status is only stored here and checked after LeaveCommaLocale, so that no failed
    // assertion can leave the test early and keep the whole process in the comma locale.
    const ViStatus status =
        viPrintf(vi_, const_cast<ViString>("VOLT %g;%.2f;%,2e\n"), 1.5, 2.25, reals);
    LeaveCommaLocale();
    EXPECT_EQ(status, VI_SUCCESS);
    ASSERT_TRUE(peer_.WaitForMessages(1));
    // With the locale's decimal comma, 1.5 would go out as "1,5", which cannot be told from a list
    // of two numbers.
    EXPECT_EQ(peer_.Messages().front(), "VOLT 1.5;2.25;5.000000e-01,2.750000e+00");
}

TEST_F(FormattedIo, QueryfReadsTheCommonConversions) {
    peer_.SetResponder(AnswerFrom({
        {"SOUR:FREQ?", "+1.23450000E+004\n"},
        {"*ESR?", "+32\n"},
        {"LIST?", "1.5, -2, 3E1,4\n"},
        {"*IDN?", "CORVENA,K2260A,0,A.02.00\n"},
    }));
    ViReal64 frequency = 0;
    ASSERT_EQ(viQueryf(vi_, const_cast<ViString>("SOUR:FREQ?\n"), const_cast<ViString>("%lf"),
                       &frequency),
              VI_SUCCESS);
    EXPECT_EQ(frequency, 12345.0);
    ViInt32 esr = 0;
    ViInt16 shortEsr = 0;
    // Both formats draw on one argument list: the write takes "*ESR?" for its "%s", and the read
    // goes on from there with &esr.
    ASSERT_EQ(
        viQueryf(vi_, const_cast<ViString>("%s\n"), const_cast<ViString>("%d"), "*ESR?", &esr),
        VI_SUCCESS);
    EXPECT_EQ(esr, 32);
    // The same exchange as two calls, this time stored through a 16-bit pointer.
    ASSERT_EQ(viPrintf(vi_, const_cast<ViString>("*ESR?\n")), VI_SUCCESS);
    ASSERT_EQ(viScanf(vi_, const_cast<ViString>("%hd"), &shortEsr), VI_SUCCESS);
    EXPECT_EQ(shortEsr, 32);
    ViReal64 list[8] = {};
    // Goes in as the room in list and comes back as the number of items stored: 8 in, 4 out.
    ViInt32 count = 8;
    ASSERT_EQ(
        viQueryf(vi_, const_cast<ViString>("LIST?\n"), const_cast<ViString>("%,#lf"), &count, list),
        VI_SUCCESS);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(list[0], 1.5);
    EXPECT_EQ(list[1], -2.0);
    EXPECT_EQ(list[2], 30.0);
    EXPECT_EQ(list[3], 4.0);
    // Here the count stands in the format itself, and "f" without "l" stores 32-bit reals.
    ViReal32 single[4] = {};
    ASSERT_EQ(viQueryf(vi_, const_cast<ViString>("LIST?\n"), const_cast<ViString>("%,4f"), single),
              VI_SUCCESS);
    EXPECT_EQ(single[2], 30.0f);
    char line[64] = {};
    ASSERT_EQ(viQueryf(vi_, const_cast<ViString>("*IDN?\n"), const_cast<ViString>("%63t"), line),
              VI_SUCCESS);
    // "%t" keeps the line feed that ended the message.
    EXPECT_STREQ(line, "CORVENA,K2260A,0,A.02.00\n");
    char maker[16] = {};
    char model[16] = {};
    // Scan sets are refused as unsupported. The query after it must still read its own reply from
    // the start.
    ASSERT_EQ(
        viQueryf(vi_, const_cast<ViString>("*IDN?\n"), const_cast<ViString>("%15[^,]"), maker),
        VI_ERROR_NSUP_FMT);
    // The width cuts the reply after 15 characters, just behind the second comma; the array's last
    // byte is left for the NUL.
    ASSERT_EQ(viQueryf(vi_, const_cast<ViString>("*IDN?\n"), const_cast<ViString>("%15T"), model),
              VI_SUCCESS);
    EXPECT_STREQ(model, "CORVENA,K2260A,");
    (void)maker;
}

TEST_F(FormattedIo, HostileRepliesNeverWritePastTheBuffer) {
    constexpr std::size_t kSize = 8;
    constexpr char kGuard = '\x5A';
    const std::string longText(5000, 'A');
    const std::string longNumber(3000, '9');
    const struct {
        const char* what;
        std::string reply;
        const char* format;
        bool sized; // "#" conversion: the size argument goes first
        ViStatus status;
        const char* stored;
        // From this offset on the guard bytes must survive. What lies before it is compared only
        // where a case gives a stored text.
        std::size_t used; // the bytes the conversion may write
    } cases[] = {
        {"word longer than the width", longText + "\n", "%7s", false, VI_SUCCESS, "AAAAAAA", 8},
        {"message longer than the size", longText + "\n", "%#t", true, VI_SUCCESS, "AAAAAAA", 8},
        {"line longer than the width", longText + "\n", "%7T", false, VI_SUCCESS, "AAAAAAA", 8},
        {"no terminator", "AAAA", "%7t", false, VI_ERROR_TMO, nullptr, 8},
        {"nothing at all", "", "%7t", false, VI_ERROR_TMO, nullptr, 8},
        {"not a number", "ON\n", "%d", false, VI_ERROR_INV_FMT, nullptr, 4},
        {"number far too long", longNumber + "\n", "%lf", false, VI_ERROR_INV_FMT, nullptr, 8},
        {"integer out of range", "99999999999\n", "%d", false, VI_ERROR_INV_FMT, nullptr, 4},
        {"real beyond a double", "1E999999\n", "%lf", false, VI_ERROR_INV_FMT, nullptr, 8},
        {"list longer than the array", "1,2,3,4,5,6,7,8,9,10,11,12\n", "%,#hd", true, VI_SUCCESS,
         nullptr, 8},
        {"list item not a number", "1,2,X\n", "%,2lf", false, VI_ERROR_INV_FMT, nullptr, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        peer_.SetResponder(AnswerFrom({{"Q?", c.reply}, {"*IDN?", "K2260\n"}}));
        // 80 bytes, while no case may use more than 16, so an overrun lands on guard bytes that
        // the loop below checks. Storing all twelve list items as ViInt16, for example, would
        // reach byte 23.
        std::array<char, kSize * 8 + 16> memory;
        memory.fill(kGuard);
        char* buffer = memory.data();
        ViInt32 size = kSize;
        ViStatus status = VI_SUCCESS;
        std::string format = c.format;
        if (format == "%,#hd") {
            size = 4; // four ViInt16: eight bytes
        }
        if (c.sized) {
            status = viQueryf(vi_, const_cast<ViString>("Q?\n"), format.data(), &size, buffer);
        } else {
            status = viQueryf(vi_, const_cast<ViString>("Q?\n"), format.data(), buffer);
        }
        EXPECT_EQ(status, c.status);
        if (c.stored) {
            EXPECT_STREQ(buffer, c.stored);
        }
        if (format == "%,#hd") {
            // The reply holds twelve items, but the size comes back as the four that fit, and the
            // last one stored is the fourth of the list.
            EXPECT_EQ(size, 4);
            ViInt16 values[4];
            std::memcpy(values, buffer, sizeof values);
            EXPECT_EQ(values[3], 4);
        }
        for (std::size_t i = c.used; i < memory.size(); ++i) {
            ASSERT_EQ(memory[i], kGuard) << "byte " << i << " written";
        }
        // A scan that ended early leaves much unread, such as 4993 of the 5000 letters, and the
        // next query must not see it. After a time-out the session is cleared instead, so that the
        // next case starts afresh.
        if (status != VI_ERROR_TMO) {
            ExpectInStep();
        } else {
            ASSERT_EQ(viClear(vi_), VI_SUCCESS);
        }
    }
}

TEST_F(FormattedIo, AStringOfUnknownSizeIsRefused) {
    Answer("Q?", "TEXT\n");
    char text[64] = {};
    EXPECT_EQ(viQueryf(vi_, const_cast<ViString>("Q?\n"), const_cast<ViString>("%s"), text),
              VI_ERROR_NSUP_FMT);
    EXPECT_EQ(viQueryf(vi_, const_cast<ViString>("Q?\n"), const_cast<ViString>("%t"), text),
              VI_ERROR_NSUP_FMT);
    // Refused before storing anything: without a width or a size argument there is no bound for
    // the write.
    EXPECT_STREQ(text, "");
}

TEST_F(FormattedIo, AnUnreadRestOfAReplyIsNotTheNextAnswer) {
    peer_.SetResponder(AnswerFrom({{"A?", "1,2,3\n"}, {"B?", "4\n"}}));
    ViInt32 first = 0;
    ViInt32 second = 0;
    ASSERT_EQ(viQueryf(vi_, const_cast<ViString>("A?\n"), const_cast<ViString>("%d"), &first),
              VI_SUCCESS);
    // "%d" stopped at the first comma, so ",2,3\n" is left of the first reply. Unless this query
    // drops it, the scan would meet the comma instead of "4".
    ASSERT_EQ(viQueryf(vi_, const_cast<ViString>("B?\n"), const_cast<ViString>("%d"), &second),
              VI_SUCCESS);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 4);
}

TEST_F(FormattedIo, ClearDropsWhatAFormattedReadLeft) {
    peer_.SetResponder(AnswerFrom({{"A?", "1,2,3\n"}, {"B?", "4\n"}}));
    ASSERT_EQ(viSetBuf(vi_, VI_READ_BUF, 2), VI_SUCCESS); // "1," of the reply is read
    ViInt32 value = 0;
    ASSERT_EQ(viQueryf(vi_, const_cast<ViString>("A?\n"), const_cast<ViString>("%d"), &value),
              VI_SUCCESS);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(viClear(vi_), VI_SUCCESS);
    // Sent with viPrintf and read with viScanf because viQueryf drops an unread rest by itself,
    // which would hide a viClear that does not.
    ASSERT_EQ(viPrintf(vi_, const_cast<ViString>("B?\n")), VI_SUCCESS);
    EXPECT_EQ(viScanf(vi_, const_cast<ViString>("%d"), &value), VI_SUCCESS);
    EXPECT_EQ(value, 4);
}

TEST_F(FormattedIo, BufReadTakesWhatScanfLeftInTheBuffer) {
    Answer("Q?", "12 rest of it\n");
    // With four bytes the first fill is "12 r". The number takes "12" and leaves " r" in the
    // buffer.
    ASSERT_EQ(viSetBuf(vi_, VI_READ_BUF, 4), VI_SUCCESS);
    ViInt32 value = 0;
    ASSERT_EQ(viQueryf(vi_, const_cast<ViString>("Q?\n"), const_cast<ViString>("%d"), &value),
              VI_SUCCESS);
    EXPECT_EQ(value, 12);
    ViByte rest[32] = {};
    ViUInt32 count = 0;
    // Asks for exactly the two bytes left over, so the status says that the count was reached, not
    // that the message ended.
    EXPECT_EQ(viBufRead(vi_, rest, 2, &count), VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rest), count), " r");
    ViUInt32 more = 0;
    // The other ten bytes have to come from the connection, and this time the line feed ends the
    // read.
    EXPECT_EQ(viBufRead(vi_, rest, sizeof rest, &more), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rest), more), "est of it\n");
}

} // namespace
} // namespace k2260::test
