/*
 * Pins the text forms of numbers in the panel: engineering notation with a prefix letter, the
 * general form and the range labels. Fixed tables cover the edges, snprintf serves as the
 * reference for the general form, and a sweep over many powers of ten checks that the parser reads
 * back what the formatter wrote.
 */
#include "controls/EngineeringNumber.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct FormatCase {
    double value;
    const char* text;
};

TEST(FormatEngineering, PrefixesAndEdges) {
    const double infinity = std::numeric_limits<double>::infinity();
    // A value without a prefix keeps the trailing space. Magnitudes below 1e-15 collapse to
    // "0.00", without a sign, and from 1e15 up the exponent form takes over with no space. The
    // prefix is chosen before rounding to six digits: 999.9999 becomes "1000 ", not "1 k".
    const FormatCase cases[] = {
        {60000000, "60 M"},
        {0.25, "250 m"},
        {-400, "-400 "},
        {1e-6, "1 u"},
        {5e-15, "0.005 p"},
        {0, "0.00"},
        {1, "1 "},
        {1e12, "1 T"},
        {2.5e9, "2.5 G"},
        {1500, "1.5 k"},
        {-0.000075, "-75 u"},
        {3.3e-9, "3.3 n"},
        {1e-12, "1 p"},
        {1234.5678, "1.23457 k"},
        {999.9999, "1000 "},
        {999e12, "999 T"},
        {1e15, "1e+15"},
        {-2.5e18, "-2.5e+18"},
        {9e-16, "0.00"},
        {-9e-16, "0.00"},
        {-0.0, "0.00"},
        {infinity, "inf"},
        {-infinity, "-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatEngineering(c.value), c.text);
    }
}

TEST(FormatGeneral, MatchesPrintfInTheCLocale) {
    // The test process runs in the "C" locale, so snprintf is the reference here.
    const double values[] = {0,      1,        -1,     0.1,     1.5,     123456,  1234567,
                             1e-5,   1e-4,     1e-6,   6e7,     1e100,   -1e-300, 4.9e-324,
                             0.5e-4, 999999.5, 0.0001, 1.0 / 3, -2.75e15};
    for (const double value : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", value);
        EXPECT_EQ(FormatGeneral(value), expected) << value;
    }
}

TEST(RangeLabels, RealUsesUpperCaseGeneralFormAndIntegerIsDecimal) {
    // Our runtime prints two exponent digits where the original one printed three.
    EXPECT_EQ(FormatRealRangeLabel(1e-6, 6e7), "Range (1E-06 to 6E+07)");
    EXPECT_EQ(FormatRealRangeLabel(-5.12, 5.12), "Range (-5.12 to 5.12)");
    EXPECT_EQ(FormatRealRangeLabel(-1e19, 1e19), "Range (-1E+19 to 1E+19)");
    EXPECT_EQ(FormatIntegerRangeLabel(-32768, 32767), "Range (-32768 to 32767)");
}

TEST(EngineeringRoundTrip, FormattedValuesReadBackWithinSixDigits) {
    // The widest limits a double allows, so that the range passed to the parser plays no part in
    // the result.
    const double huge = std::numeric_limits<double>::max();
    const double mantissas[] = {1, 1.5, 2.71828, 9.99999, 4.2, 7.77777};
    // Starts where values stop collapsing to "0.00" and runs past 1e15, so prefixed and exponent
    // forms are both read back.
    for (int exponent = -15; exponent <= 20; ++exponent) {
        for (const double mantissa : mantissas) {
            for (const double sign : {1.0, -1.0}) {
                const double value = sign * mantissa * std::pow(10.0, exponent);
                const std::string text = FormatEngineering(value);
                const double back = ParseEngineering(text, -huge, huge);
                // Half a unit in the sixth digit is at most 5e-6 of the value. The tolerance
                // scales with the value, since a fixed one would accept anything near 1e-15.
                EXPECT_NEAR(back, value, std::fabs(value) * 5e-6) << text;
            }
        }
    }
}

} // namespace
