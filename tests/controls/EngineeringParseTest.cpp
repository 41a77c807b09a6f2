/*
 * Pins down, row by row, how operator text becomes a number: a real with an optional metric prefix
 * held to a range, and a leading integer held to 32 bits. Rows keep their text as std::string so
 * that one can carry an embedded null, and SCOPED_TRACE names the text of a row that fails.
 */
#include "controls/EngineeringNumber.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Wide enough that no row of the first table reaches it, so those results show the parsing alone.
constexpr double kWide = 1e300;

struct ParseCase {
    std::string text;
    double value;
};

TEST(ParseEngineering, NumbersAndPrefixes) {
    // Prefix letters depend on case: "5M" is 5000000, "5m" is 0.005 and "10K" stays 10. An E
    // without digits after it is a prefix, so "2E" is 2e15 while "1e3" is 1000. Exponent and
    // prefix multiply: "1.5e-3m" is 1.5e-3 * 1e-3 = 1.5e-6.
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

TEST(ParseEngineering, LimitsTheValueToTheRange) {
    // The prefix is applied before the limit: "20 k" becomes 20000 and then 50. A number too large
    // for a double, "1e400", also ends at the maximum.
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
    // A readable 0 is a number like any other and rises to the minimum.
    EXPECT_EQ(ParseEngineering("0", 1e-6, 6e7), 1e-6);
}

struct IntegerCase {
    std::string text;
    int32_t value;
};

TEST(ParseLeadingInteger, AtolRulesClampedTo32Bits) {
    // A sign must touch its digits, so "- 5" gives 0. Values past either end saturate instead of
    // wrapping. The last literal is split because "\02" would be a single octal escape.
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

} // namespace
