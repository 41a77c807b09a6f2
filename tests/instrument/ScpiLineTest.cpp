// One SCPI line as the console and the setups send it, and the script an I/O trace becomes.
#include "instrument/ScpiLine.h"

#include "setups/ScriptExport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The name becomes the suffix of the test name, so it may hold only letters, digits and
// underscores. The line is a std::string because one case contains a NUL.
struct LineCase {
    const char* name;
    std::string line;
    bool refused;
};

class ScpiLineRefusalTest : public ::testing::TestWithParam<LineCase> {};

// Refusal gives an optional that holds a value when the line must not be sent; only its presence
// is checked here.
TEST_P(ScpiLineRefusalTest, RefusesChainsAndControlCharactersOnly) {
    EXPECT_EQ(scpi_line::Refusal(GetParam().line).has_value(), GetParam().refused);
}

// A semicolon separates commands only outside quotes. In "a"";b" the doubled quote closes and
// reopens the string, so the semicolon stays inside, while in "a";*RST the string has ended and a
// second command follows. The length of 7 keeps the NUL in its case. A line of blanks is refused
// too.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScpiLineRefusalTest,
    ::testing::Values(
        LineCase{"Query", "*IDN?", false}, LineCase{"CommandWithArgument", "SOUR:FUNC SQU", false},
        LineCase{"SemicolonInDoubleQuotes", "SOUR:LIST:SEGM:SEL \"a;b\"", false},
        LineCase{"SemicolonInSingleQuotes", "X 'a;b'", false},
        LineCase{"DoubledQuoteStaysInside", "X \"a\"\";b\"", false},
        LineCase{"Chain", "SOUR:FUNC SQU;*RST", true},
        LineCase{"ChainAfterString", "X \"a\";*RST", true},
        LineCase{"LineFeed", "*RST\n*CLS", true}, LineCase{"CarriageReturn", "*RST\r", true},
        LineCase{"Tab", "VOLT\t1", true}, LineCase{"Delete", std::string("VOLT 1") + '\x7F', true},
        LineCase{"Nul", std::string("VOLT 1\0", 7), true}, LineCase{"Empty", "   ", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScpiLineTest, HeaderArgumentAndQuery) {
    EXPECT_EQ(scpi_line::Header("  SOUR:FREQ:FSK 1,2 "), "SOUR:FREQ:FSK");
    EXPECT_EQ(scpi_line::Argument("  SOUR:FREQ:FSK   1,2 "), "1,2");
    EXPECT_EQ(scpi_line::Argument("*RST"), "");
    // Only the header decides: "VOLT? MAX" asks although an argument follows, and the question
    // mark in "VOLT 1?" belongs to the argument.
    EXPECT_TRUE(scpi_line::IsQuery("VOLT? MAX"));
    EXPECT_FALSE(scpi_line::IsQuery("VOLT 1?"));
    EXPECT_TRUE(scpi_line::IsCommentOrBlank("  # SOUR:FUNC?"));
    // A carriage return left over from a CRLF line counts as blank.
    EXPECT_TRUE(scpi_line::IsCommentOrBlank(" \r"));
    // A # starts a comment only as the first character after any blanks.
    EXPECT_FALSE(scpi_line::IsCommentOrBlank("VOLT 1 # not a comment start"));
}

TraceEntry Entry(TraceDirection direction, std::string text, int32_t status = 0) {
    TraceEntry entry;
    entry.direction = direction;
    entry.text = std::move(text);
    entry.status = status;
    return entry;
}

TEST(ScriptExportTest, OneCommandPerLineWithoutTheDriversCheck) {
    // Each entry exercises a rule of the export. The appended *ESR? check is dropped, as are
    // replies, the clear and the write that failed with a negative status. The chain of common
    // commands becomes one line each, but "VOLT:UNIT V;OFFS 1" stays whole, because OFFS is
    // resolved relative to the header before it and would mean something else alone.
    const std::deque<TraceEntry> entries{
        Entry(TraceDirection::kWrite, "*RST;*CLS;*OPC?"),
        Entry(TraceDirection::kRead, "1"),
        Entry(TraceDirection::kWrite, "SOUR:FUNC SQU;*ESR?"),
        Entry(TraceDirection::kRead, "+0"),
        Entry(TraceDirection::kWrite, "SOUR:FUNC?;*ESR?"),
        Entry(TraceDirection::kRead, "SQU;+0"),
        Entry(TraceDirection::kWrite, "VOLT 2;*ESR?", static_cast<int32_t>(0xBFFF0015)),
        Entry(TraceDirection::kClear, ""),
        Entry(TraceDirection::kWrite, "SOUR:LIST:SEGM:SEL \"a;b\";*ESR?"),
        Entry(TraceDirection::kWrite, "VOLT:UNIT V;OFFS 1"),
    };
    const std::string header = "# SCPI script from the Corvena K2260 front panel's I/O trace\n";
    // With true, queries are kept as comment lines, so the script shows them without sending them.
    EXPECT_EQ(ScriptFromTrace(entries, true), header + "*RST\n*CLS\n# *OPC?\nSOUR:FUNC SQU\n"
                                                       "# SOUR:FUNC?\nSOUR:LIST:SEGM:SEL \"a;b\"\n"
                                                       "VOLT:UNIT V;OFFS 1\n");
    // With false the query lines are left out; the commands and their order are the same.
    EXPECT_EQ(ScriptFromTrace(entries, false),
              header +
                  "*RST\n*CLS\nSOUR:FUNC SQU\nSOUR:LIST:SEGM:SEL \"a;b\"\nVOLT:UNIT V;OFFS 1\n");
}

} // namespace
