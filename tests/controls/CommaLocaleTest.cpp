#include "EngineeringNumber.h"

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
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                char probe[16];
                std::snprintf(probe, sizeof probe, "%g", 1.5);
                if (std::string(probe) == "1,5") {
                    return;
                }
            }
        }
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no locale with a decimal comma is available";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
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
