/*
 * Table-driven tests pin four functions that read operator text. ParseEngineering and
 * ParseLeadingInteger give a number and ignore what they can't use after it, while
 * ReadsAsEngineeringNumber and ReadsAsInteger only say whether the whole text is acceptable. The
 * two pairs differ on purpose: "0x10" parses as 16 but is refused as an engineering number. A
 * change to one reader should therefore be checked against the tables of the others.
 */
#include "controls/EngineeringNumber.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Wide enough that no case in the first table is limited, so a failure there points to the reading
// and not to the range.
constexpr double kWide = 1e300;

// The text is a std::string because one case holds a NUL character, which needs an explicit length
// of 3 to survive.
struct ParseCase {
    std::string text;
    double value;
};

// An exponent and a prefix multiply: "1.5e-3m" is 1.5e-3 times 1e-3, so 1.5e-6. Prefixes depend on
// case, and "K" is none, so "10K" stays 10.
TEST(ParseEngineering, NumbersAndPrefixes) {
    const ParseCase cases[] = {
        {"10k", 10000},
        {"10 k", 10000},
        {"10 kHz", 10000},
        {"10 Hz", 10},
        {"1e3", 1000},
        {"5M", 5000000},
        {"5m", 0.005},
        {"10K", 10},
        {"2E", 2e15},
        {"2 T", 2e12},
        {"3G", 3e9},
        {"-3 u", -3e-6},
        {"7n", 7e-9},
        {"1.5p", 1.5e-12},
        {"1.5e-3m", 1.5e-6},
        {"  +.5 k", 500},
        {"\t42", 42},
        {"7  ", 7},
        {"7 \t x", 7},
        {"0x10", 16},
        {"", 0},
        {"kHz", 0},
        {"abc", 0},
        {"-", 0},
        {"nan", 0},
        {std::string("3\0k", 3), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseEngineering(c.text, -kWide, kWide), c.value);
    }
}

// The limit applies after the prefix: "20 k" is 20000 first and then 50, while "1 p" stays 1e-12
// because it lies inside 0 to 50.
TEST(ParseEngineering, LimitsTheValueToTheRange) {
    const ParseCase cases[] = {
        {"100", 50},   {"50", 50},  {"20 k", 50}, {"-1", 0},      {"0", 0}, {"25.5", 25.5},
        {"1e400", 50}, {"-inf", 0}, {"1 E", 50},  {"1 p", 1e-12}, {"", 0},  {"junk", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseEngineering(c.text, 0, 50), c.value);
    }
    // Unreadable text gives 0 even where 0 lies outside the range; the value button limits it.
    EXPECT_EQ(ParseEngineering("Hz", 1e-6, 6e7), 0);
    EXPECT_EQ(ParseEngineering("5", 1e-6, 6e7), 5);
    // A zero that was really read is raised to the minimum, unlike the 0 that stands for
    // unreadable text.
    EXPECT_EQ(ParseEngineering("0", 1e-6, 6e7), 1e-6);
}

struct IntegerCase {
    std::string text;
    int32_t value;
};

// Reading stops at the first character that can't continue a decimal integer, so "0x10" gives the
// 0 before the x.
TEST(ParseLeadingInteger, AtolRulesClampedTo32Bits) {
    const IntegerCase cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"  -42", -42},
        {"\t\n+7", 7},
        {"- 5", 0},
        {"+-5", 0},
        {"3.9", 3},
        {"0x10", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"-2147483649", std::numeric_limits<int32_t>::min()},
        {"99999999999999999999999", std::numeric_limits<int32_t>::max()},
        {std::string("4\0"
                     "2",
                     3),
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLeadingInteger(c.text), c.value);
    }
}

struct VerdictCase {
    std::string text;
    bool reads;
};

// The blank may stand before the prefix but not between prefix and unit: "10 kHz" reads, "10 k Hz"
// does not.
TEST(ReadsAsEngineeringNumber, NumbersWithOnePrefixAndAUnitOnly) {
    const VerdictCase cases[] = {
        {"10k", true},
        {"10 k", true},
        {"10 kHz", true},
        {"10 Hz", true},
        {"10 hz", true},
        {"1e3", true},
        {"1E+3", true},
        {"2E", true},
        {"2 E", true},
        {" +.5 k ", true},
        {"\t42\t", true},
        {"5.", true},
        {"-3 uV", true},
        {"250 mVpp", true},
        {"1 Vrms", true},
        {"-10 dBm", true},
        {"1.5e-3 ms", true},
        {"90 deg", true},
        {"3 rad", true},
        {"1e3k", true},
        {"", false},
        {"  ", false},
        {"abc", false},
        {"kHz", false},
        {"12x", false},
        {"2,5k", false},
        {"1..2", false},
        {"1.2.3", false},
        {".", false},
        {"-", false},
        {"+-5", false},
        {"- 5", false},
        {"0x10", false},
        {"inf", false},
        {"nan", false},
        {"10 K", false},
        {"10 KHz", false},
        {"5 kk", false},
        {"10 k Hz", false},
        {"1e", false},
        {"1e+", false},
        {"1e3e3", false},
        {"3 4", false},
        {"7  x", false},
        {"12 Hzz", false},
        {"5 mx", false},
        {std::string("3\0k", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadsAsEngineeringNumber(c.text), c.reads);
    }
}

// A unit may follow with or without a blank, but a prefix or an exponent is refused, so "2k" can't
// pass and then be taken as 2.
TEST(ReadsAsInteger, WholeNumbersWithAUnitOnly) {
    const VerdictCase cases[] = {
        {"12", true},     {"  -42 ", true}, {"+7", true},   {"007", true},
        {"12 dB", true},  {"12dB", true},   {"", false},    {"abc", false},
        {"12abc", false}, {"3.9", false},   {"1e3", false}, {"2k", false},
        {"0x10", false},  {"- 5", false},   {"+", false},   {"3 4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadsAsInteger(c.text), c.reads);
    }
}

} // namespace
