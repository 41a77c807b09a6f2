// The CSV and text reader: each separator, one and two columns, header lines, decimal commas,
// blank lines, the first bad field named by line and column, and files too large or empty.
#include "builder/DelimitedText.h"

#include "lists/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using builder::ReadDelimitedFile;
using builder::ReadDelimitedText;

// The name becomes the ending of the test's name, so it must be unique within the suite and hold
// only letters, digits and underscores. An empty list of times means that the text has one column,
// of values alone.
struct TextCase {
    const char* name;
    std::string text;
    std::vector<double> values;
    std::vector<double> times;
};

// ReadsText takes one accepted text per run; its cases stand in the instantiation below.
class ReadsText : public ::testing::TestWithParam<TextCase> {};

// The doubles are compared exactly, so a field such as 0.1 must be read to the same double the
// compiler gives the literal 0.1; a reader a single bit off would fail here.
TEST_P(ReadsText, GivesTheValuesAndTimes) {
    const auto samples = ReadDelimitedText(GetParam().text);
    // This must be an ASSERT: the lines below dereference the result, which holds samples only
    // when the reading succeeded.
    ASSERT_TRUE(samples) << samples.Message();
    EXPECT_EQ(samples->values, GetParam().values);
    EXPECT_EQ(samples->times, GetParam().times);
}

// A comma's meaning depends on what else separates the fields. In "0,0;1,5" the semicolon
// separates, so the line is time 0 and value 1.5; in "0,1" the comma itself separates, giving time
// 0 and value 1. Tabs and blanks leave the comma as decimal mark in the same way, but "0, 1" is
// still split at its comma. The byte order mark is a literal of its own because a hex escape takes
// every hex digit after it, and would swallow the 1.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadsText,
    ::testing::Values(TextCase{"OneColumn", "0\n0.5\n-1.25\n", {0, 0.5, -1.25}, {}},
                      TextCase{"OneColumnNoFinalLineEnd", "1\n2", {1, 2}, {}},
                      TextCase{"CrLfAndCr", "1\r\n2\r3\r\n", {1, 2, 3}, {}},
                      TextCase{"CommaTwoColumns", "0,1\n0.1,2\n0.2,3\n", {1, 2, 3}, {0, 0.1, 0.2}},
                      TextCase{"CommaAndBlanks", "0, 1\n1, -2\n", {1, -2}, {0, 1}},
                      TextCase{"Semicolon", "0;1.5\n1;2.5\n", {1.5, 2.5}, {0, 1}},
                      TextCase{"Tab", "0\t1.5\n1\t2.5\n", {1.5, 2.5}, {0, 1}},
                      TextCase{"Blanks", "0   1.5\n  1 2.5  \n", {1.5, 2.5}, {0, 1}},
                      TextCase{
                          "SemicolonDecimalComma", "0,0;1,5\n0,5;-2,25\n", {1.5, -2.25}, {0, 0.5}},
                      TextCase{"TabDecimalComma", "0,0\t1,5\n1,0\t2,5\n", {1.5, 2.5}, {0, 1}},
                      TextCase{"BlankDecimalComma", "0,0 1,5\n1,0 2,5\n", {1.5, 2.5}, {0, 1}},
                      TextCase{"TrailingSeparator", "0;1;\n1;2;\n", {1, 2}, {0, 1}},
                      TextCase{"HeaderSkipped", "time,volts\n0,1\n1,2\n", {1, 2}, {0, 1}},
                      TextCase{"OneColumnHeader", "Volts\n1\n2\n", {1, 2}, {}},
                      TextCase{"BlankLinesSkipped", "\n\n1\n\n  \n2\n\n", {1, 2}, {}},
                      TextCase{"ExponentsAndSigns", "+1e-3\n-2E+2\n.5\n", {0.001, -200, 0.5}, {}},
                      TextCase{"ByteOrderMark",
                               "\xEF\xBB\xBF"
                               "1\n2\n",
                               {1, 2},
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The message is compared whole, so a change of wording in the reader has to be made here too.
struct RefusedCase {
    const char* name;
    std::string text;
    std::string message;
};

class RefusesText : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusesText, NamesWhy) {
    const auto samples = ReadDelimitedText(GetParam().text);
    ASSERT_FALSE(samples);
    EXPECT_EQ(samples.Message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusesText,
    ::testing::Values(
        RefusedCase{"Empty", "", "The file holds no values."},
        RefusedCase{"OnlyBlankLines", "\n \n\t\n", "The file holds no values."},
        RefusedCase{"OnlyAHeader", "volts\n", "The file holds no values."},
        RefusedCase{"BadFieldInTheMiddle", "0,1\n1,2\n2,x7\n3,4\n",
                    "Line 3, column 2: \"x7\" is not a number."},
        RefusedCase{"BadFirstColumn", "1\n2\nabc\n", "Line 3, column 1: \"abc\" is not a number."},
        RefusedCase{"HeaderCountsAsALine", "t;v\n0;1\n1;1,2,3\n",
                    "Line 3, column 2: \"1,2,3\" is not a number."},
        RefusedCase{"SecondHeader", "a\nb\n1\n", "Line 2, column 1: \"b\" is not a number."},
        RefusedCase{"DecimalCommaWithCommaSeparator", "0,1\n1,2,5\n",
                    "Line 2 has 3 fields where the first data line has 2."},
        RefusedCase{"MissingColumn", "0;1\n1\n",
                    "Line 2 has 1 field where the first data line has 2."},
        RefusedCase{"ThreeColumns", "0,1,2\n",
                    "Line 1 has 3 fields; the builder takes one column "
                    "of values or two of time and value."},
        RefusedCase{"NotANumber", "1\nnan\n", "Line 2, column 1: \"nan\" is not a number."},
        RefusedCase{"Infinite", "1\n1e999\n", "Line 2, column 1: \"1e999\" is not a number."},
        RefusedCase{"TimeGoesBack", "0,1\n2,2\n1,3\n",
                    "Line 3: the time does not rise above the time before it."},
        RefusedCase{"ControlCharactersShownSafely", "1\n\x01\x7f\n",
                    "Line 2, column 1: \"??\" is not a number."}),
    [](const auto& info) { return std::string(info.param.name); });

// The bound is inclusive: three samples pass a limit of 3, and the fourth is refused rather than
// cut off.
TEST(DelimitedText, MoreSamplesThanTakenAreRefused) {
    EXPECT_TRUE(ReadDelimitedText("1\n2\n3\n", 3));
    const auto samples = ReadDelimitedText("1\n2\n3\n4\n", 3);
    ASSERT_FALSE(samples);
    EXPECT_EQ(samples.Message(), "The file holds more than 3 samples, more than the builder "
                                 "resamples.");
}

// The second argument says whether the comma is the decimal mark. Blanks around the number are
// allowed, but two marks in one number, a doubled sign, a hexadecimal prefix and an empty field
// are not.
TEST(DelimitedText, DecimalsInTheCLocaleOnly) {
    EXPECT_EQ(builder::ParseDecimal(" 1.5 ", false), 1.5);
    EXPECT_EQ(builder::ParseDecimal("1,5", true), 1.5);
    EXPECT_FALSE(builder::ParseDecimal("1,5", false));
    EXPECT_FALSE(builder::ParseDecimal("1,5,0", true));
    EXPECT_FALSE(builder::ParseDecimal("1.5,0", true));
    EXPECT_FALSE(builder::ParseDecimal("++1", false));
    EXPECT_FALSE(builder::ParseDecimal("0x10", false));
    EXPECT_FALSE(builder::ParseDecimal("", false));
}

class DelimitedFile : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test shares this object with another.
    liststest::TempFolder folder;
};

TEST_F(DelimitedFile, AFiftyMegabyteFileIsReadWhole) {
    const std::string path = folder.File("large.csv");
    std::string text = "time,volts\n";
    std::size_t lines = 0;
    // 23 bytes a line: about 2.3 million lines.
    while (text.size() < 50u * 1000 * 1000) {
        // One millionth is the smallest step that the six decimals of std::to_string still show.
        // With a smaller step neighbouring lines would print the same time, and the reader refuses
        // times that do not rise.
        const double t = static_cast<double>(lines) * 1e-6;
        const char* v = lines % 2 == 0 ? "0.25000" : "-0.7500";
        text += std::to_string(t) + "," + v + "\n";
        ++lines;
    }
    liststest::WriteText(path, text);
    const auto samples = ReadDelimitedFile(path);
    ASSERT_TRUE(samples) << samples.Message();
    ASSERT_EQ(samples->values.size(), lines);
    EXPECT_EQ(samples->values.front(), 0.25);
    // The last line has index lines - 1, so an even count ends on an odd index, which was written
    // as -0.75.
    EXPECT_EQ(samples->values.back(), lines % 2 == 0 ? -0.75 : 0.25);
}

// The file is one byte over the limit passed in, which keeps the test small; the message gives the
// limit in MiB.
TEST_F(DelimitedFile, AFileBeyondTheBoundIsRefused) {
    const std::string path = folder.File("big.txt");
    liststest::WriteText(path, std::string(2 * 1024 * 1024 + 1, '1'));
    const auto samples = ReadDelimitedFile(path, 2 * 1024 * 1024);
    ASSERT_FALSE(samples);
    EXPECT_EQ(samples.Message(),
              "The file \"" + path + "\" is larger than 2 MiB, more than the builder reads.");
}

// The reason in parentheses is the system's own text for a missing file. For a folder only the
// refusal is checked, not its wording.
TEST_F(DelimitedFile, AMissingFileOrAFolderIsRefused) {
    const auto missing = ReadDelimitedFile(folder.File("none.csv"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Message(), "Cannot read the file \"" + folder.File("none.csv") +
                                     "\" (No such file or directory).");
    EXPECT_FALSE(ReadDelimitedFile(folder.Path().string()));
}

// A fault in the content keeps the text reader's message, with the quoted path put before it.
TEST_F(DelimitedFile, TheMessageNamesTheFile) {
    const std::string path = folder.File("bad.csv");
    liststest::WriteText(path, "1\n2\nthree\n");
    const auto samples = ReadDelimitedFile(path);
    ASSERT_FALSE(samples);
    EXPECT_EQ(samples.Message(), "\"" + path + "\": Line 3, column 1: \"three\" is not a number.");
}

} // namespace
