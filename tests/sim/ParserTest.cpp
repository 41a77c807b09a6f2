// The SCPI parser: program messages into units, header patterns, numbers, line framing.
#include "bus/LineAssembler.h"
#include "scpi/HeaderPattern.h"
#include "scpi/ProgramMessage.h"
#include "scpi/ScpiNumber.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace k2260sim {
namespace {

// One line per unit: "E<n>" for an error, else the header with ':' for rooted, nodes with
// their suffix, '?' for a query, then the parameters as N<number>[unit], C<chars>, S<string>.
std::string Describe(const std::vector<ProgramUnit>& units) {
    // Flattens the parsed units into one line of text, so a table row can state the whole expected
    // result as a string and a failure prints readably.
    std::string out;
    for (const ProgramUnit& unit : units) {
        if (!out.empty()) {
            out += " | ";
        }
        // A unit in error shows its code alone, whatever else the parser put in it. The units
        // after it are still written: "BAD,;*IDN?" becomes "E-102 | *IDN?".
        if (unit.error != 0) {
            out += "E" + std::to_string(unit.error);
            continue;
        }
        out += unit.rooted ? ":" : "";
        for (size_t i = 0; i < unit.nodes.size(); ++i) {
            out += (i == 0 ? "" : ":") + unit.nodes[i].name;
            // A suffix is written only when the message had one, so FREQ1 gives FREQ#1 and plain
            // FREQ stays FREQ. The parser leaves it to the pattern match to treat a missing suffix
            // as 1.
            if (unit.nodes[i].suffix) {
                out += "#" + std::to_string(*unit.nodes[i].suffix);
            }
        }
        out += unit.query ? "?" : "";
        for (const Parameter& p : unit.params) {
            // The letter in front shows how the parser classed the parameter, which the text alone
            // would not: INF comes out as CINF, character data and not a number.
            switch (p.kind) {
            case ParameterKind::kNumeric:
                // The unit follows the number unscaled, so "10 KHZ" reads N+1.00000000E+001KHZ and
                // not ten thousand.
                out += " N" + FormatNr3(p.number) + p.unit;
                break;
            case ParameterKind::kCharacter:
                out += " C" + p.text;
                break;
            case ParameterKind::kString:
                out += " S" + p.text;
                break;
            }
        }
    }
    return out;
}

struct MessageCase {
    const char* input;
    const char* expected;
};

class ProgramMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(ProgramMessageTest, ParsesIntoUnits) {
    EXPECT_EQ(Describe(ParseProgramMessage(GetParam().input)), GetParam().expected);
}

// Some rows mark a limit: a name of 12 letters passes, while 13 give -144 as a parameter and -112
// in a header. Empty units between semicolons vanish, but an empty parameter, as in "1,,2" or
// "1,", is an error. A doubled quote inside a string stands for one. "SOUR:FREQ:STAR 1;STOP 2"
// yields a bare STOP, so the parser does not itself add the path of the unit before.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramMessageTest,
    testing::Values(
        MessageCase{"*IDN?", "*IDN?"}, MessageCase{"*rst", "*RST"},
        MessageCase{"SOUR:FREQ 1000", "SOUR:FREQ N+1.00000000E+003"},
        MessageCase{"sour:freq1:cw 1.5e3", "SOUR:FREQ#1:CW N+1.50000000E+003"},
        MessageCase{":OUTP2:STAT:ACT?", ":OUTP#2:STAT:ACT?"},
        MessageCase{"SOUR:FREQ:MODE? ", "SOUR:FREQ:MODE?"}, MessageCase{"VOLT? MAX", "VOLT? CMAX"},
        MessageCase{"VOLT 1.5;*ESR?", "VOLT N+1.50000000E+000 | *ESR?"},
        MessageCase{"VOLT?;*ESR?", "VOLT? | *ESR?"},
        MessageCase{"FREQ 10 KHZ", "FREQ N+1.00000000E+001KHZ"},
        MessageCase{"FREQ 2.5mhz", "FREQ N+2.50000000E+000MHZ"},
        MessageCase{"FREQ -.5E-3", "FREQ N-5.00000000E-004"},
        MessageCase{"FREQ +7.", "FREQ N+7.00000000E+000"},
        MessageCase{"SOUR:FREQ:FSK 1e+06,2e+06",
                    "SOUR:FREQ:FSK N+1.00000000E+006 N+2.00000000E+006"},
        MessageCase{"SOUR:LIST:SEGM:VOLT 0.000000,1.500000,-0.250000 ",
                    "SOUR:LIST:SEGM:VOLT N+0.00000000E+000 N+1.50000000E+000 N-2.50000000E-001"},
        MessageCase{"SOUR:LIST:SSEQ:SEQ a, B ,c", "SOUR:LIST:SSEQ:SEQ CA CB CC"},
        MessageCase{"OUTP:LOAD INF", "OUTP:LOAD CINF"}, MessageCase{"X \"a;b\"\"c\"", "X Sa;b\"c"},
        MessageCase{"X 'it''s'", "X Sit's"},
        MessageCase{"SOUR:FREQ:STAR 1;STOP 2", "SOUR:FREQ:STAR N+1.00000000E+000 | STOP "
                                               "N+2.00000000E+000"},
        MessageCase{"", ""}, MessageCase{" ; ;", ""}, MessageCase{"FREQ 1,,2", "E-102"},
        MessageCase{"FREQ 1,", "E-102"}, MessageCase{"FREQ,1", "E-102"},
        MessageCase{"FR#Q 1", "E-102"}, MessageCase{"1FREQ", "E-102"},
        MessageCase{"FREQ::MODE", "E-102"}, MessageCase{"FREQ 1.2.3", "E-120"},
        MessageCase{"FREQ 1e5x3", "E-131"}, MessageCase{"FREQ -", "E-120"},
        MessageCase{"FREQ 1e999", "E-120"}, MessageCase{"FUNC:USER A-B", "E-141"},
        MessageCase{"FUNC:USER ABCDEFGHIJKLM", "E-144"},
        MessageCase{"FUNC:USER ABCDEFGHIJKL", "FUNC:USER CABCDEFGHIJKL"},
        MessageCase{"ABCDEFGHIJKLM:X", "E-112"}, MessageCase{"X \"open", "E-150"},
        MessageCase{"X \"a\"b", "E-102"}, MessageCase{"X #H1F", "E-104"},
        MessageCase{"X (@1)", "E-102"}, MessageCase{"LAY99999999999", "E-114"},
        MessageCase{"VOLT\x01 1", "E-101"}, MessageCase{"VOLT \xff", "E-101"},
        MessageCase{"BAD,;*IDN?", "E-102 | *IDN?"}));

// One pattern tried against one header, with the suffix range allowed for it. The suffix field
// counts only in rows that expect kMatch; the other rows carry 1 there without its being compared.
struct PatternCase {
    const char* pattern;
    const char* header;
    int suffixMin;
    int suffixMax;
    HeaderMatch match;
    int suffix;
};

class HeaderPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(HeaderPatternTest, Matches) {
    const PatternCase& c = GetParam();
    // The header passes through the real parser, which turns it to upper case and splits the
    // suffix from the name before Match sees the nodes. The assertion guards the access to
    // units[0].
    const auto units = ParseProgramMessage(c.header);
    ASSERT_EQ(units.size(), 1u);
    const HeaderMatchResult result =
        HeaderPattern(c.pattern).Match(units[0].nodes, c.suffixMin, c.suffixMax);
    EXPECT_EQ(result.match, c.match);
    if (c.match == HeaderMatch::kMatch) {
        EXPECT_EQ(result.suffix, c.suffix);
    }
}

// Upper-case letters give the short form and the whole word the long form, with nothing accepted
// between: FREQ and FREQUENCY match, FRE and FREQU do not. Brackets mark optional nodes, and "|"
// allows one of the alternatives, so FREQ:CW:FIX is no match.
constexpr const char* kFreq = "[SOURce:]FREQuency[:CW|:FIXed]";
// "#" marks the node whose suffix is returned. Left out, it counts as 1, so OUTP:IMP matches the
// range 1 to 1 but is out of range for 2 to 4.
constexpr const char* kOutImp = "OUTPut#:IMPedance";
// Here the suffix sits on an optional node. Leaving out SOUR altogether also means 1, so VOLT:OFFS
// is refused where only 2 is allowed.
constexpr const char* kOffset = "[SOURce#:]VOLTage[:LEVel][:IMMediate]:OFFSet";

// A suffix on a node without "#" is tolerated when it is 1: FREQ1 matches and FREQ2 is out of
// range. A header with the wrong nodes gives kNone instead, so the two kinds of refusal stay
// distinct.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderPatternTest,
    testing::Values(PatternCase{kFreq, "FREQ", 1, 1, HeaderMatch::kMatch, 1},
                    PatternCase{kFreq, "frequency:cw", 1, 1, HeaderMatch::kMatch, 1},
                    PatternCase{kFreq, "SOUR:FREQ:FIX", 1, 1, HeaderMatch::kMatch, 1},
                    PatternCase{kFreq, "SOURCE:FREQ1:CW", 1, 1, HeaderMatch::kMatch, 1},
                    PatternCase{kFreq, "SOUR:FREQ2", 1, 1, HeaderMatch::kSuffixOutOfRange, 1},
                    PatternCase{kFreq, "FREQU", 1, 1, HeaderMatch::kNone, 1},
                    PatternCase{kFreq, "FRE", 1, 1, HeaderMatch::kNone, 1},
                    PatternCase{kFreq, "FREQ:CW:FIX", 1, 1, HeaderMatch::kNone, 1},
                    PatternCase{kFreq, "SOUR", 1, 1, HeaderMatch::kNone, 1},
                    PatternCase{kOutImp, "OUTP:IMP", 1, 1, HeaderMatch::kMatch, 1},
                    PatternCase{kOutImp, "OUTPUT3:IMPEDANCE", 2, 4, HeaderMatch::kMatch, 3},
                    PatternCase{kOutImp, "OUTP5:IMP", 2, 4, HeaderMatch::kSuffixOutOfRange, 1},
                    PatternCase{kOutImp, "OUTP:IMP", 2, 4, HeaderMatch::kSuffixOutOfRange, 1},
                    PatternCase{kOffset, "VOLT:OFFSET", 1, 1, HeaderMatch::kMatch, 1},
                    PatternCase{kOffset, "SOUR2:VOLT:LEV:IMM:OFFS", 2, 2, HeaderMatch::kMatch, 2},
                    PatternCase{kOffset, "VOLT:OFFS", 2, 2, HeaderMatch::kSuffixOutOfRange, 1},
                    PatternCase{"SYSTem:ERRor[:NEXT]?", "SYST:ERR:NEXT", 1, 1, HeaderMatch::kMatch,
                                1},
                    PatternCase{"SYSTem:ERRor[:NEXT]?", "SYST:NEXT", 1, 1, HeaderMatch::kNone, 1}));

// The question mark belongs to the pattern as a whole and not to its last node, which is why
// SYST:ERR:NEXT can match the same pattern in the table above.
TEST(HeaderPatternTest, TrailingQuestionMarkMarksQueryOnly) {
    EXPECT_TRUE(HeaderPattern("SYSTem:ERRor[:NEXT]?").QueryOnly());
    EXPECT_FALSE(HeaderPattern("SYSTem:ERRor[:NEXT]").QueryOnly());
}

TEST(ScpiNumberTest, FormatsNr3WithThreeExponentDigits) {
    // The exponent has at least three digits, and the mantissa is rounded to eight decimals:
    // 10737418.24 loses its last digit and gives +1.07374182E+007. Infinity has no NR3 form and is
    // written as 9.9E37 with its sign.
    const std::pair<double, const char*> cases[] = {
        {50, "+5.00000000E+001"},          {75, "+7.50000000E+001"},
        {9.9e37, "+9.90000000E+037"},      {0, "+0.00000000E+000"},
        {-2.5, "-2.50000000E+000"},        {1e-6, "+1.00000000E-006"},
        {1e100, "+1.00000000E+100"},       {1e300, "+1.00000000E+300"},
        {10737418.24, "+1.07374182E+007"}, {-HUGE_VAL, "-9.90000000E+037"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FormatNr3(value), text);
    }
    EXPECT_EQ(FormatNr1(0), "+0");
    EXPECT_EQ(FormatNr1(-113), "-113");
}

TEST(ScpiNumberTest, ParsesOnlyWholeFiniteDecimals) {
    EXPECT_EQ(ParseDecimal("1.5"), 1.5);
    EXPECT_EQ(ParseDecimal("+2e3"), 2000);
    EXPECT_EQ(ParseDecimal("-.25"), -0.25);
    // The standard library's strtod would take "inf", "nan" and "0x10", and would stop quietly at
    // the x of "1.5x", so these rows hold the parser to plain decimals read to the end. "1e400" is
    // well formed but too large for a double.
    for (const char* bad : {"", "+", "1.5x", "inf", "nan", "+-1", "1e400", "0x10"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseDecimal(bad));
    }
}

// Stands for a series of socket reads. The assembler keeps an unfinished line between the Feed
// calls, and all finished lines collect in one vector.
std::vector<AssembledLine> FeedAll(LineAssembler& assembler,
                                   const std::vector<std::string>& chunks) {
    std::vector<AssembledLine> lines;
    for (const std::string& chunk : chunks) {
        assembler.Feed(chunk, lines);
    }
    return lines;
}

TEST(LineAssemblerTest, JoinsReadsAndDropsCarriageReturn) {
    LineAssembler assembler(64);
    // The breaks fall inside a command, between CR and LF, and in the middle of a message. The
    // second of the two line feeds makes an empty line, which is reported too, while "partial" has
    // no line end yet and is held back.
    const auto lines = FeedAll(assembler, {"*ID", "N?\r", "\nVOLT 1", ";VOLT?\n\n", "partial"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "*IDN?");
    EXPECT_EQ(lines[1].text, "VOLT 1;VOLT?");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_FALSE(lines[0].overlong || lines[1].overlong || lines[2].overlong);
    std::vector<AssembledLine> rest;
    // A lone line feed in a later call completes the text kept from the earlier ones.
    assembler.Feed("\n", rest);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].text, "partial");
}

TEST(LineAssemblerTest, DiscardsOverlongLineOnceKeepingItsTailAndRecovers) {
    LineAssembler assembler(8);
    // Six characters plus kOverlongTail - 7 sevens make one byte less than kOverlongTail, which
    // leaves room for the CR that follows. Tail and CR together fill the kept part exactly,
    // pushing out the zeros before them.
    const std::string tail = ";*ESR?" + std::string(kOverlongTail - 7, '7');
    // Eight characters reach the limit of 8 and the "9" passes it. The excess spreads over several
    // reads but must give a single overlong entry. The last line has exactly eight characters
    // again and is accepted, so the limit itself is allowed.
    const auto lines = FeedAll(
        assembler, {"12345678", "9", std::string(1000, '0'), tail, "\r\n*IDN?\n", "12345678\n"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].overlong);
    EXPECT_EQ(lines[0].text, tail) << "the last bytes alone, without the CR";
    EXPECT_EQ(lines[1].text, "*IDN?");
    EXPECT_FALSE(lines[1].overlong);
    EXPECT_EQ(lines[2].text, "12345678");
}

} // namespace
} // namespace k2260sim
