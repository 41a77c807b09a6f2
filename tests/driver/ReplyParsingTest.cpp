/*
 * Checks how instrument replies become numbers, error entries, a firmware revision and bounded C
 * strings. The number tests run tables of reply texts, where nullopt means the parser must refuse
 * the whole text and not return a part of it. The locale test switches the thread's locale and
 * puts it back. The buffer test fills the space with a marker first, so that a stray write shows.
 */
#include "ReplyParsing.h"

#include "support/CommaLocale.h"

#include <array>
#include <climits>
#include <gtest/gtest.h>

namespace k2260::driver {
namespace {

// A real form is accepted when its value is whole and in range: +2.56000000E+002 gives 256, while
// 1.5 is refused. The limits are those of a short, so 32767 passes and 32768 doesn't. Trailing
// text such as ;0 refuses the reply.
TEST(ReplyParsing, IntegersInEverySciForm) {
    const struct {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"+1\n", 1},
        {"1", 1},
        {"-5", -5},
        {"+1.00000000E+000\n", 1},
        {" 42 \r\n", 42},
        {"+2.56000000E+002", 256},
        {"32767", 32767},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"1;0", std::nullopt},
        {"ON", std::nullopt},
        {"9.9E37", std::nullopt},
        {"9.91E+37", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ParseInteger(c.text, SHRT_MIN, SHRT_MAX), c.value);
    }
}

// SCPI uses 9.9E37 and -9.9E37 for the infinities and 9.91E37 for not-a-number, so these are no
// measured values. The match is by value, not spelling: 99.1e36 is refused too. Near neighbours
// such as 9.92E37, and -9.91E37, remain plain numbers.
TEST(ReplyParsing, RealsInEverySciForm) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"+5.00000000E+001\n", 50.0}, {"1000", 1000.0},
        {"-1.5e-3", -1.5e-3},         {"+9.90000000E+037", std::nullopt},
        {"9.9E37", std::nullopt},     {"-9.9E+37", std::nullopt},
        {"9.91E37", std::nullopt},    {"+9.91000000E+037\n", std::nullopt},
        {"99.1e36", std::nullopt},    {"9.92E37", 9.92e37},
        {"-9.91E37", -9.91e37},       {".5", 0.5},
        {"1,5", std::nullopt},        {"", std::nullopt},
        {"inf", std::nullopt},        {"nan", std::nullopt},
        {"1e999", std::nullopt},      {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ParseReal(c.text), c.value);
    }
}

TEST(ReplyParsing, RealsIgnoreACommaLocale) {
    const locale_t comma = test::OpenCommaLocale();
    if (!comma) {
        GTEST_SKIP() << "no locale with a decimal comma is installed on this machine";
    }
    const locale_t previous = uselocale(comma);
    EXPECT_EQ(ParseReal("+1.50000000E+000"), 1.5);
    EXPECT_EQ(ParseReal("1,5"), std::nullopt);
    // The earlier locale must be back in use before the other is freed, since a thread may not go
    // on using a freed locale.
    uselocale(previous);
    freelocale(comma);
}

TEST(ReplyParsing, ErrorQueueEntries) {
    auto entry = ParseErrorEntry("-113,\"Undefined header\"\n");
    // Stops the test here, because reading through an empty optional below would be undefined.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->code, -113);
    EXPECT_EQ(entry->text, "Undefined header");
    entry = ParseErrorEntry("+0,\"No error\"");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->code, 0);
    EXPECT_EQ(entry->text, "No error");
    // A blank after the comma is allowed, and a doubled quote inside the text stands for one
    // quote.
    entry = ParseErrorEntry("-222, \"Data out of range;\"\"VOLT\"\"\"");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text, "Data out of range;\"VOLT\"");
    // Refused are a missing text, a text without quotes, a code that is no number, an open quote
    // and a lone quote inside the text.
    for (const char* bad :
         {"", "-113", "-113,Undefined header", "x,\"a\"", "-113,\"open", "-113,\"a\"b\""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseErrorEntry(bad));
    }
}

TEST(ReplyParsing, FirmwareRevisionIsTheFourthIdentityField) {
    EXPECT_EQ(FirmwareRevision("CORVENA-SYSTEMS,K2260A,0,A.02.00\n"), "A.02.00");
    // Blanks around the field are dropped and a fifth field is ignored; an empty fourth field
    // counts as missing.
    EXPECT_EQ(FirmwareRevision("CORVENA-SYSTEMS,K2260,123, B.01.02 ,extra"), "B.01.02");
    EXPECT_FALSE(FirmwareRevision("CORVENA-SYSTEMS,K2260,0"));
    EXPECT_FALSE(FirmwareRevision("CORVENA-SYSTEMS,K2260,0,"));
}

// The size includes the NUL, and the result is true when text was cut: size 4 holds abc whole but
// cuts abcd to abc.
TEST(ReplyParsing, CopyTextStaysInsideTheBuffer) {
    std::array<char, 8> buffer;
    buffer.fill('#');
    EXPECT_FALSE(CopyText("abc", buffer.data(), 4)) << "exact fit: 3 characters and the NUL";
    EXPECT_STREQ(buffer.data(), "abc");
    buffer.fill('#');
    EXPECT_TRUE(CopyText("abcd", buffer.data(), 4)) << "one over";
    EXPECT_STREQ(buffer.data(), "abc");
    EXPECT_EQ(buffer[4], '#');
    // With size 1 there is room for the NUL alone.
    EXPECT_TRUE(CopyText("a", buffer.data(), 1));
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(StripLineEnd("SIN\r\n"), "SIN");
    EXPECT_EQ(StripLineEnd(" a b \n"), " a b ");
}

} // namespace
} // namespace k2260::driver
