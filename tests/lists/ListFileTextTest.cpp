// The text rules the list files share: how values are written, how a file's text splits into
// fields, how fields are read, in the C locale whatever the process's locale.
#include "lists/ListFileText.h"

#include "controls/EngineeringNumber.h"
#include "lists/ListCatalog.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

struct FormatCase {
    double value;
    const char* text;
};

// The expected texts fit %g with the smallest precision from six digits up that reads back
// exactly. 100 therefore stays plain, 1e6 becomes 1e+006, and 1234567 gets a seventh digit and
// stays plain. 5e-324 shows the minimum at work: six digits are written although one would
// identify it.
TEST(ListFileText, ValuesAreWrittenShortestExactInThePercentGLayoutWithThreeExponentDigits) {
    const std::vector<FormatCase> cases{{0, "0"},
                                        {1.5, "1.5"},
                                        {-0.25, "-0.25"},
                                        {100, "100"},
                                        {2e-7, "2e-007"},
                                        {1e6, "1e+006"},
                                        {1500.5, "1500.5"},
                                        {2e6, "2e+006"},
                                        {1.23456789e123, "1.23456789e+123"},
                                        {1234567, "1234567"},
                                        {0.1, "0.1"},
                                        {1e-7, "1e-007"},
                                        {-0.000123456789, "-0.000123456789"},
                                        {0.1 + 0.2, "0.30000000000000004"},
                                        {-1.0 / 3, "-0.3333333333333333"},
                                        {123456789012, "123456789012"},
                                        {1.7976931348623157e308, "1.7976931348623157e+308"},
                                        {5e-324, "4.94066e-324"},
                                        {-4.5e-300, "-4.5e-300"},
                                        {123456, "123456"},
                                        {0.0001, "0.0001"},
                                        {0.00001, "1e-005"}};
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatListValue(c.value), c.text) << c.text;
    }
}

TEST(ListFileText, ValuesAreJoinedByCommasOnly) {
    const std::vector<double> values{0, 1.5, -0.25, 100};
    EXPECT_EQ(FormatListValues(values), "0,1.5,-0.25,100");
    // An empty list gives empty text, which the splitter reads back as one empty field, not as
    // none.
    EXPECT_EQ(FormatListValues(std::vector<double>{}), "");
}

struct SplitCase {
    const char* name;
    std::string text;
    Fields fields;
};

// Two things end a field: a comma, or reaching 24 characters. Fifty sevens therefore give fields
// of 24, 24 and 2. A comma directly after the 24th character ends that field without adding an
// empty one.
TEST(ListFileText, FieldsFollowTheReadersEndOfFileRules) {
    const std::string long24(24, '1');
    const std::vector<SplitCase> cases{
        {"plain", "1,2,3", {"1", "2", "3"}},
        {"trailing comma adds an empty field", "1,2,3,", {"1", "2", "3", ""}},
        {"empty text is one empty field", "", {""}},
        {"a lone comma is two empty fields", ",", {"", ""}},
        {"a line end belongs to its field", "0.5\n", {"0.5\n"}},
        {"line ends do not separate", "1\n2", {"1\n2"}},
        {"24 characters are one field", long24, {long24}},
        {"24 characters and a comma", long24 + ",5", {long24, "5"}},
        {"a longer field is split", long24 + "2345", {long24, "2345"}},
        {"split twice", std::string(50, '7'), {std::string(24, '7'), std::string(24, '7'), "77"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 100 is far above every case, so only the splitting rules decide the result.
        const auto fields = SplitListFields(c.text, 100);
        ASSERT_TRUE(fields.has_value());
        EXPECT_EQ(*fields, c.fields);
    }
}

TEST(ListFileText, TextWithMoreFieldsThanAllowedIsRefused) {
    EXPECT_TRUE(SplitListFields("1,2,3", 3).has_value());
    // The trailing comma makes a fourth, empty field, which counts towards the limit like any
    // other.
    EXPECT_FALSE(SplitListFields("1,2,3,", 3).has_value());
    EXPECT_FALSE(SplitListFields("1,2,3,4", 3).has_value());
    // Splitting counts too: 25 characters are two fields.
    EXPECT_FALSE(SplitListFields(std::string(25, '1'), 1).has_value());
}

// Both readers skip leading blanks, take the longest number at the start and ignore the rest.
// Without a number they give 0, so a bad field cannot be told from a real zero.
TEST(ListFileText, FieldsAreReadAsAtofReadsADecimalNumberAndAtoiReadsAnInteger) {
    EXPECT_EQ(ReadListReal("2e-007"), 2e-7);
    EXPECT_EQ(ReadListReal("2e-07"), 2e-7);
    EXPECT_EQ(ReadListReal("1E+006"), 1e6);
    EXPECT_EQ(ReadListReal("  -0.25xyz"), -0.25);
    EXPECT_EQ(ReadListReal("abc"), 0.0);
    EXPECT_EQ(ReadListReal(""), 0.0);
    EXPECT_EQ(ReadListReal("0.5\n"), 0.5);
    EXPECT_EQ(ReadListReal(".5"), 0.5);
    EXPECT_EQ(ReadListReal("5."), 5.0);
    EXPECT_EQ(ReadListReal("+1e3x"), 1000.0);
    // An exponent without digits is not part of the number, so only the 2 before it counts.
    EXPECT_EQ(ReadListReal("2e"), 2.0);
    EXPECT_EQ(ReadListReal("2e+"), 2.0);
    EXPECT_EQ(ReadListReal("-.e1"), 0.0);
    // Only decimal numbers: what strtod would also take reads as text without a number, or as
    // its decimal start.
    for (const char* text : {"inf", "-INF", "infinity", "nan", " NaN(1)", "0x10", "0X1p4"}) {
        EXPECT_EQ(ReadListReal(text), 0.0) << text;
    }
    // Reading stops at the x, so this is the decimal 1, not a hexadecimal number.
    EXPECT_EQ(ReadListReal("1x10"), 1.0);
    EXPECT_EQ(ReadListInteger(" 12ab"), 12);
    EXPECT_EQ(ReadListInteger("-3"), -3);
    EXPECT_EQ(ReadListInteger("x"), 0);
    EXPECT_EQ(ReadListInteger("65537"), 1); // kept in 16 bits
    // 40000 exceeds the largest 16-bit signed value, 32767, and so wraps to -25536.
    EXPECT_EQ(ReadListInteger("40000"), 40000 - 65536);
}

TEST(ListFileText, ValuesComeBackExactly) {
    const std::vector<double> values{
        0,    1.5,  -0.25,           100,       2e-7,          1.0 / 3, -123456789, 1234567,
        0.1,  1e-7, -0.000123456789, 0.1 + 0.2, 6.02214076e23, -5e-324, 1e300,      4.35,
        2.675};
    const auto back = ParseListValues(FormatListValues(values), 100);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, values);
    for (const double value : values) {
        // A longer text would be split in two on reading and add a value. The longest form, such
        // as -1.7976931348623157e+308 with sign, 17 digits, point and three-digit exponent, has
        // exactly 24 characters.
        EXPECT_LE(FormatListValue(value).size(), kMaxListFieldLength) << value;
    }
}

// Digits that were dropped on writing stay lost: -0.333333 loads as that number and not as -1/3.
TEST(ListFileText, FilesWrittenWithSixDigitsStillLoad) {
    const auto back = ParseListValues("1.23457e+006,-0.333333,2e-007,1e+006,0.1", 10);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, (std::vector<double>{1.23457e6, -0.333333, 2e-7, 1e6, 0.1}));
}

TEST(ListFileText, CommaLocaleChangesNothing) {
    if (!k2260::test::EnterCommaLocale()) {
        GTEST_SKIP() << "no comma locale";
    }
    // All results are collected before the locale is put back, and the assertions follow only
    // then. A failing ASSERT returns at once and would otherwise leave the comma locale set for
    // later tests. A decimal comma in a file would also split 1.5 into two fields.
    const std::string written = FormatListValues(std::vector<double>{1.5, -0.25, 2e-7});
    const auto back = ParseListValues("1.5,-0.25,2e-07", 10);
    const std::string fixed = FormatFixed(-0.25);
    k2260::test::LeaveCommaLocale();
    EXPECT_EQ(fixed, "-0.250000");
    EXPECT_EQ(written, "1.5,-0.25,2e-007");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, (std::vector<double>{1.5, -0.25, 2e-7}));
}

TEST(ListFileText, ListTextsUsePercentF) {
    EXPECT_EQ(FormatFixed(0), "0.000000");
    EXPECT_EQ(FormatFixed(1.5), "1.500000");
    EXPECT_EQ(FormatFixed(-0.25), "-0.250000");
    // Six fixed decimals lose small values: 2e-7 becomes plain zero here, while FormatListValue
    // keeps it.
    EXPECT_EQ(FormatFixed(2e-7), "0.000000");
    EXPECT_EQ(FormatFixed(1234567.1234567), "1234567.123457");
    // One sign, 309 digits before the point, then the point and six decimals make 317 characters,
    // so the text must not be cut at a small size.
    EXPECT_EQ(FormatFixed(-1.7976931348623157e308).size(), 1 + 309 + 7u);
}

// Unlike SplitListFields, empty pieces are dropped here, so stray commas add no names and an empty
// catalog gives none.
TEST(ListCatalog, SplitsAtCommasSkippingEmptyPieces) {
    EXPECT_EQ(SplitCatalog("B,A,C"), (Fields{"B", "A", "C"}));
    EXPECT_EQ(SplitCatalog(",,ABC,,XYZ,"), (Fields{"ABC", "XYZ"}));
    EXPECT_EQ(SplitCatalog("ONE"), (Fields{"ONE"}));
    EXPECT_TRUE(SplitCatalog("").empty());
    EXPECT_TRUE(SplitCatalog(",,").empty());
}

// The comparison covers a whole piece and respects case: ABC is not found inside ABCD, nor as abc.
// An empty name is not found even in an empty catalog.
TEST(ListCatalog, HoldsOnlyAWholeNameExactly) {
    EXPECT_TRUE(CatalogHolds("ABC,XYZ", "ABC"));
    EXPECT_TRUE(CatalogHolds(",XYZ,,ABC,", "ABC"));
    EXPECT_FALSE(CatalogHolds("XYZ,ABCD", "ABC"));
    EXPECT_FALSE(CatalogHolds("abc", "ABC"));
    EXPECT_FALSE(CatalogHolds("", ""));
}

} // namespace
