// Text operations, the options query straight through VISA, and numbers on the wire in the C
// locale whatever the process locale is.
#include "LiveInstrumentFixture.h"
#include "instrument/InstrumentError.h"
#include "support/CommaLocale.h"

#include <charconv>
#include <clocale>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the live instrument against a fake driver and checks what it returns and what it sends. A
// test first sets the numbers, texts and statuses the fake answers with, then calls the instrument
// and reads its result, its last status and the recorded calls. Those calls pile up until cleared,
// so each loop clears them on every pass. The second fixture repeats the frequency exchanges with
// the process in a comma locale. kFailure has its top bit set, so it is negative as a ViStatus,
// the range VISA uses for errors.
constexpr ViStatus kFailure = static_cast<ViStatus>(0xBFFF003E);

// A result of -2 checks the widening to int32_t: the sixteen-bit pattern 0xFFFE taken without its
// sign would come out as 65534.
TEST_F(LiveInstrumentTest, SelfTestSignExtendsTheResultAndAnswersTheDriversMessage) {
    fake.numbers["kvx2260_self_test"] = -2;
    fake.texts["kvx2260_self_test"] = "Self test failed: DAC";
    int32_t result = 0;
    EXPECT_STREQ(instrument->SelfTest(result), "Self test failed: DAC");
    EXPECT_EQ(result, -2);

    // The number and text set above stay in place, so the status alone makes this call throw, and
    // it can still be read afterwards.
    fake.statuses["kvx2260_self_test"] = kFailure;
    EXPECT_THROW(instrument->SelfTest(result), CInstrumentError);
    EXPECT_EQ(instrument->GetLastStatus(), kFailure);
}

TEST_F(LiveInstrumentTest, RevisionsKeepTheirOwnHalfAndOverwriteTheLastText) {
    fake.numbers["kvx2260_self_test"] = 0;
    fake.texts["kvx2260_self_test"] = "Self Test Passed";
    fake.texts["driver"] = "2.3.0";
    fake.texts["firmware"] = "A.02.00";
    int32_t result = 0;
    // The pointer is held across the next call, which changes the text under it; a caller that
    // needs a result for longer has to copy it.
    const char* text = instrument->SelfTest(result);
    EXPECT_STREQ(text, "Self Test Passed");
    EXPECT_STREQ(instrument->GetDriverRevision(), "2.3.0");
    EXPECT_STREQ(text, "2.3.0") << "the result text is the object's one buffer";
    EXPECT_STREQ(instrument->GetFirmwareRevision(), "A.02.00");
}

// A failed identity query does not throw and leaves the last status at 0, so the warning text is
// what tells the caller.
TEST_F(LiveInstrumentTest, QueryIdentityKeepsItsWarningWhenTheDriverWritesNothing) {
    fake.statuses["*IDN?"] = kFailure;
    EXPECT_STREQ(instrument->QueryIdentity(),
                 "<Unable to get IDN string.  Exit SFP as soon as possible.  Set 2260 servant "
                 "area to 0, remove any 2261's.  Rerun SFP, do 'About' in menu.>");
    EXPECT_EQ(instrument->GetLastStatus(), 0);
    EXPECT_EQ(fake.calls, std::vector<DriverCall>{StringQuery("*IDN?", 256)});

    // The failing status is still set here, so the choice between reply and warning rests on
    // whether text arrived, not on the status.
    fake.texts["*IDN?"] = "CORVENA-SYSTEMS,K2260A,0,A.02.00";
    EXPECT_STREQ(instrument->QueryIdentity(), "CORVENA-SYSTEMS,K2260A,0,A.02.00");
}

TEST_F(LiveInstrumentTest, QueryOptionsLooksForAOneBeforeTheLineFeed) {
    struct Case {
        std::string reply;
        int32_t answer;
    };
    // "0,1\n" has its one before the line feed and gives 1; "0,0\n1" has it after and gives 0. The
    // last reply shows that a zero byte ends the scan too: the explicit length of 3 keeps that
    // byte in the string, and the split literal stops \0 and 1 from merging into the octal escape
    // \01.
    const std::vector<Case> cases = {
        {"0,1\n", 1},
        {"0,0\n", 0},
        {"0,0\n1", 0},
        // The fake fills the rest of the buffer with '1': the scan ends with the bytes read.
        {"0,0", 0},
        {"", 0},
        {std::string("0\0"
                     "1",
                     3),
         0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.reply);
        fake.calls.clear();
        fake.visaReply = test.reply;
        EXPECT_EQ(instrument->QueryOptions(), test.answer);
        EXPECT_EQ(fake.calls, (std::vector<DriverCall>{{"viWrite", "", "*OPT?\n", std::nullopt},
                                                       {"viRead", "", "100", std::nullopt}}));
    }
}

TEST_F(LiveInstrumentTest, QueryOptionsIgnoresTheVisaStatuses) {
    fake.statuses["viWrite"] = kFailure;
    fake.statuses["viRead"] = kFailure;
    fake.visaReply = "1\n";
    // Neither failure throws or is stored; the answer comes from the bytes read.
    EXPECT_EQ(instrument->QueryOptions(), 1);
    EXPECT_EQ(instrument->GetLastStatus(), 0);
}

// Each value goes out with the fewest digits that read back as itself, never more than a
// double's seventeen.
TEST_F(LiveInstrumentTest, FskFrequenciesAreWrittenWithDigitsThatReadBackExactly) {
    // 0.0001 and 1e-5 lie on either side of the point where %g turns to an exponent, 1234567 needs
    // more than six digits, and 0.1 + 0.2 is 0.30000000000000004, which needs all seventeen.
    const double values[] = {0,       -2.5,   0.0001, 1e-5,       100000,   999999.5,
                             1234567, 1.5e10, 1e-300, 123.456789, 0.1 + 0.2};
    for (double value : values) {
        SCOPED_TRACE(value);
        fake.calls.clear();
        instrument->SetFskFrequencies(value, -value, 0);
        ASSERT_EQ(fake.calls.size(), 1u);
        const std::string& text = fake.calls[0].argument;
        const std::size_t comma = text.find(',');
        ASSERT_NE(comma, std::string::npos);
        for (const auto& [half, expected] :
             {std::pair{text.substr(0, comma), value}, std::pair{text.substr(comma + 1), -value}}) {
            // from_chars leaves its output alone on failure, so the start value must differ from
            // each expected one; 0 would let a failed parse of "0" pass.
            double read = 1;
            const auto [end, error] = std::from_chars(half.data(), half.data() + half.size(), read);
            EXPECT_EQ(error, std::errc()) << half;
            // Parsing has to use up the whole half, since from_chars also succeeds on a valid
            // prefix followed by other characters.
            EXPECT_EQ(end, half.data() + half.size()) << half;
            EXPECT_EQ(read, expected) << half;
            char longest[40];
            std::snprintf(longest, sizeof longest, "%.17g", expected);
            EXPECT_LE(half.size(), std::string(longest).size()) << half;
        }
    }
    fake.calls.clear();
    // Infinity is passed on as text, not refused.
    instrument->SetFskFrequencies(std::numeric_limits<double>::infinity(), 1, 0);
    EXPECT_EQ(fake.calls.at(0).argument, "inf,1");
}

// Runs a test with the process in a locale whose decimal separator is a comma, as a Qt program
// is after start-up in such a locale.
class LiveInstrumentCommaLocaleTest : public LiveInstrumentTest {
protected:
    void SetUp() override {
        LiveInstrumentTest::SetUp();
        // Skipping here leaves out the test body, but TearDown still runs, so LeaveCommaLocale is
        // also called after a failed entry.
        if (!k2260::test::EnterCommaLocale()) {
            GTEST_SKIP() << "no locale with a decimal comma is available";
        }
    }
    void TearDown() override {
        // The locale belongs to the whole process and would otherwise carry over into later tests.
        k2260::test::LeaveCommaLocale();
        LiveInstrumentTest::TearDown();
    }
};

// Six significant digits would send 1234567 Hz as 1234570 Hz.
TEST_F(LiveInstrumentCommaLocaleTest, FskFrequenciesGoOutWithEveryDigitThatReadsBack) {
    struct Case {
        double first;
        double second;
        const char* text;
    };
    // The text is the shortest that reads back, in printf's style: 0.1 and not
    // 0.10000000000000001, an exponent of at least two digits as in 1e-07, and 99999999 in full
    // because fewer digits would round it to 1e+08.
    const std::vector<Case> cases{{1234567, 0.1, "1234567,0.1"},
                                  {1e-7, -0.000123456789, "1e-07,-0.000123456789"},
                                  {99999999, 1234567.0625, "99999999,1234567.0625"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fake.calls.clear();
        instrument->SetFskFrequencies(c.first, c.second, 0);
        ASSERT_EQ(fake.calls, std::vector<DriverCall>{CmdString("SOUR:FREQ:FSK ", c.text, 1)});
        // Each value reads back as itself, in the C locale the instrument parses in.
        const std::string& sent = fake.calls.front().argument;
        const std::size_t comma = sent.find(',');
        double first = 0;
        double second = 0;
        // from_chars ignores the process locale, so it reads a decimal point even while the comma
        // locale is active.
        std::from_chars(sent.data(), sent.data() + comma, first);
        std::from_chars(sent.data() + comma + 1, sent.data() + sent.size(), second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(LiveInstrumentCommaLocaleTest, FskFrequenciesGoOutAndComeBackWithADecimalPoint) {
    instrument->SetFskFrequencies(1.5, 2500.25, 1);
    EXPECT_EQ(fake.calls, std::vector<DriverCall>{CmdString("SOUR:FREQ:FSK ", "1.5,2500.25", 1)});

    // A parser bound to the locale would stop at the point and read 2 from the second number
    // instead of 2500.25. The leading plus signs matter as well, because from_chars does not
    // accept them.
    fake.texts["SOUR:FREQ:FSK? "] = "+1.50000000E+000,+2.50025000E+003";
    double first = 0;
    double second = 0;
    instrument->GetFskFrequencies(first, second);
    EXPECT_EQ(first, 1.5);
    EXPECT_EQ(second, 2500.25);
}

} // namespace
