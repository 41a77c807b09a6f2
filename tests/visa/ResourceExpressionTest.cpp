/*
 * Pins down the VISA resource expression language through tables of cases: which names a compiled
 * expression matches, and which texts do not compile at all. Each row runs under a trace that
 * names it, so a failure shows the row at fault. A new rule of the syntax is covered by adding
 * rows.
 */
#include "ResourceExpression.h"

#include <gtest/gtest.h>
#include <string>

namespace k2260::visa {
namespace {

TEST(ResourceExpression, MatchesWholeNamesCaseInsensitively) {
    // Rows often come in pairs that differ in one respect. "VXI0::[0-9]::INSTR" takes slot 8 but
    // not 18, since a set stands for one character, and "9+" needs at least one 9. A leading "*"
    // has nothing to repeat and behaves like "?*". The last row nests repetitions over 200 letters
    // with no final x, where naive backtracking would take exponential time.
    const struct {
        const char* expression;
        std::string name;
        bool matches;
    } cases[] = {
        {"?*INSTR", "GPIB0::9::INSTR", true},
        {"?*INSTR", "VXI0::8::INSTR", true},
        {"?*INSTR", "TCPIP0::127.0.0.1::5025::SOCKET", false},
        {"?*instr", "GPIB0::9::INSTR", true},
        {"?*INSTR", "GPIB0::9::INSTRX", false},
        {"?*", "TCPIP0::127.0.0.1::5025::SOCKET", true},
        {"?*", "", true},
        {"*", "anything::at::ALL", true},
        {"*", "", true},
        {"*INSTR", "VXI0::8::INSTR", true},
        {"GPIB?*INSTR", "GPIB0::9::INSTR", true},
        {"GPIB?*INSTR", "GPIB-VXI0::16::INSTR", true},
        {"GPIB?*INSTR", "VXI0::8::INSTR", false},
        {"GPIB[0-9]*::?*INSTR", "GPIB-VXI0::16::INSTR", false},
        {"GPIB[0-9]*::?*INSTR", "GPIB12::9::INSTR", true},
        {"TCPIP?*SOCKET", "TCPIP0::127.0.0.1::5025::SOCKET", true},
        {"TCPIP?*SOCKET", "GPIB0::9::INSTR", false},
        {"VXI0::[0-9]::INSTR", "VXI0::8::INSTR", true},
        {"VXI0::[0-9]::INSTR", "VXI0::18::INSTR", false},
        {"VXI0::[^8]::INSTR", "VXI0::8::INSTR", false},
        {"VXI0::[^8]::INSTR", "VXI0::7::INSTR", true},
        {"[a-z]*0::?*", "gpib0::9::INSTR", true},
        {"[a-z]*0::?*", "GPIB0::9::INSTR", true},
        {"VXI0::?::INSTR", "VXI0::8::INSTR", true},
        {"VXI0::?::INSTR", "VXI0::18::INSTR", false},
        {"GPIB0::9+::INSTR", "GPIB0::99::INSTR", true},
        {"GPIB0::9+::INSTR", "GPIB0::::INSTR", false},
        {"VXI?*|GPIB?*", "GPIB0::9::INSTR", true},
        {"VXI?*|GPIB?*", "VXI0::8::INSTR", true},
        {"VXI?*|GPIB?*", "TCPIP0::h::1::SOCKET", false},
        {"(VXI|GPIB)0::?*", "VXI0::8::INSTR", true},
        {"(VXI|GPIB)0::?*", "GPIB-VXI0::8::INSTR", false},
        {"(VXI)*GPIB0::9::INSTR", "VXIVXIGPIB0::9::INSTR", true},
        {"GPIB0::9::INSTR\\?", "GPIB0::9::INSTR?", true},
        {"GPIB0::9::INSTR\\?", "GPIB0::9::INSTRX", false},
        {"(|GPIB)0", "0", true},
        {"((?*)*)*x", std::string(200, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.expression) + " ~ " + c.name);
        const auto expression = ResourceExpression::Compile(c.expression);
        // Must be an ASSERT, as the next line dereferences the result.
        ASSERT_TRUE(expression);
        EXPECT_EQ(expression->Matches(c.name), c.matches);
    }
}

TEST(ResourceExpression, RefusesMalformedExpressions) {
    // Every "?" is valid by itself, so only the length can be the reason for refusal.
    const std::string tooLong(1025, '?');
    // The 40 pairs of parentheses balance, which leaves the nesting depth as the only objection.
    const std::string tooDeep = std::string(40, '(') + "x" + std::string(40, ')');
    // Covers groups and sets left open or closed without a start, an empty set, a reversed range,
    // an escape with nothing after it and an attribute clause in braces. The last two pointers
    // borrow from the strings above, which must outlive the loop.
    const char* cases[] = {"(GPIB",
                           "GPIB)",
                           "[0-9",
                           "[]",
                           "[9-0]",
                           "GPIB\\",
                           "?*INSTR{VI_ATTR_MANF_ID==0x0FB7}",
                           "]",
                           tooLong.c_str(),
                           tooDeep.c_str()};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ResourceExpression::Compile(text));
    }
}

} // namespace
} // namespace k2260::visa
