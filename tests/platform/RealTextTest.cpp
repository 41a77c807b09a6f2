// One real formatter for the wire, the trace and the files: "%g"'s layout with six significant
// digits at least, more only where the value needs them to read back the same.
#include "platform/numbers/RealText.h"

#include <charconv>
#include <gtest/gtest.h>

namespace {

TEST(RealText, WritesGLayoutWithAtLeastSixDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {200000, "200000"},   // shortest form would be "2e+05"
        {1234567, "1234567"}, // "%g" alone would write "1.23457e+06"
        {99999999, "99999999"},
        {0.1, "0.1"},
        {1e-7, "1e-07"},
        {-0.000123456789, "-0.000123456789"},
        {0.0001, "0.0001"},
        {1e6, "1e+06"},
        {15e6, "1.5e+07"},
        {-2.5, "-2.5"},
        {0, "0"},
        {0.30000000000000004, "0.30000000000000004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatReal(c.value), c.text);
    }
}

TEST(RealText, EveryTextReadsBackAsTheSameDouble) {
    for (const double value :
         {1.0 / 3.0, 12345678.901234567, 4.9e-324, -1.7976931348623157e308, 2500.5, 42949672.96}) {
        const std::string text = FormatReal(value);
        double back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
        EXPECT_EQ(back, value) << text;
    }
}

TEST(RealText, PairIsJoinedByOneComma) {
    EXPECT_EQ(FormatRealPair(100, 200000), "100,200000");
    EXPECT_EQ(FormatRealPair(1e-7, 1234567.0625), "1e-07,1234567.0625");
}

} // namespace
