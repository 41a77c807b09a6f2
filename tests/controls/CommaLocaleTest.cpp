#include "support/CommaLocale.h"

#include "controls/EngineeringNumber.h"

#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs each test with the process in a locale whose decimal separator is a comma, as a Qt
// program is after start-up in such a locale.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        if (!k2260::test::EnterCommaLocale()) {
            GTEST_SKIP() << "no locale with a decimal comma is available";
        }
    }
    void TearDown() override { k2260::test::LeaveCommaLocale(); }
};

TEST_F(CommaLocale, FormattingWritesADecimalPoint) {
    EXPECT_EQ(FormatEngineering(1.5), "1.5 ");
    EXPECT_EQ(FormatEngineering(2.5e-3), "2.5 m");
    EXPECT_EQ(FormatEngineering(1.5e20), "1.5e+20");
    EXPECT_EQ(FormatGeneral(0.125), "0.125");
    EXPECT_EQ(FormatRealRangeLabel(-5.12, 1.5e-6), "Range (-5.12 to 1.5E-06)");
}

TEST_F(CommaLocale, ParsingReadsADecimalPointAndStopsAtAComma) {
    EXPECT_EQ(ParseEngineering("1.5k", -1e9, 1e9), 1500);
    EXPECT_EQ(ParseEngineering("2.5 m", -1e9, 1e9), 0.0025);
    EXPECT_EQ(ParseEngineering("1,5k", -1e9, 1e9), 1);
}

} // namespace
