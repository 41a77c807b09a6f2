// Headers against patterns in SCPI notation: short and long forms in any case, optional nodes
// and alternatives, numeric suffixes, and what none of them lets through.
#include "setups/ScpiHeaderPattern.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct MatchCase {
    const char* pattern;
    const char* header;
    bool matches;
};

constexpr const char* kOffset = "[SOURce:]VOLTage[:LEVel][:IMMediate]:OFFSet";
constexpr const char* kFrequency = "[SOURce:]FREQuency[:CW|:FIXed]";

TEST(ScpiHeaderPattern, TakesTheFormsTheModuleTakes) {
    const std::vector<MatchCase> cases{
        // Short and long forms, mixed case, a leading colon, each optional node given or not.
        {kOffset, "VOLT:OFFS", true},
        {kOffset, "VOLT:OFFSET", true},
        {kOffset, "voltage:offset", true},
        {kOffset, ":Sour:Volt:Lev:Imm:Offs", true},
        {kOffset, "SOURCE:VOLTAGE:LEVEL:IMMEDIATE:OFFSET", true},
        {kOffset, "VOLT:IMM:OFFS", true},
        {kOffset, "SOUR1:VOLT:OFFS", true},
        // Neither a form between short and long nor one longer, nor nodes out of order.
        {kOffset, "VOLTA:OFFS", false},
        {kOffset, "VOLTAGES:OFFS", false},
        {kOffset, "VOLT:IMM:LEV:OFFS", false},
        {kOffset, "VOLT", false},
        {kOffset, "VOLT:OFFS:EXTRA", false},
        {kOffset, "VOLT::OFFS", false},
        {kOffset, "VOLT:OFFS:", false},
        {kOffset, "", false},
        // The suffix belongs to the node: another one is another instrument's setting.
        {kOffset, "SOUR2:VOLT:OFFS", false},
        {"SOURce2:VOLTage[:LEVel][:IMMediate]:OFFSet", "SOUR2:VOLT:LEV:IMM:OFFS", true},
        {"SOURce2:VOLTage[:LEVel][:IMMediate]:OFFSet", "source2:volt:offset", true},
        {"SOURce2:VOLTage[:LEVel][:IMMediate]:OFFSet", "VOLT:OFFS", false},
        {"INPut1:IMPedance", "INP:IMP", true},
        {"INPut1:IMPedance", "INPUT1:IMPEDANCE", true},
        {"INPut1:IMPedance", "INP01:IMP", true},
        {"INPut1:IMPedance", "INP2:IMP", false},
        {"INPut1:IMPedance", "INP99999999999999999999:IMP", false},
        {"OUTPut:IMPedance", "OUTP1:IMP", true},
        {"OUTPut:IMPedance", "OUTP:IMP2", false},
        // Alternatives in one optional node.
        {kFrequency, "FREQ", true},
        {kFrequency, "SOUR:FREQ:CW", true},
        {kFrequency, "frequency:fixed", true},
        {kFrequency, "SOUR:FREQ1:CW", true},
        {kFrequency, "FREQ:CW:FIX", false},
        {kFrequency, "FREQ:STAR", false},
        {"OUTPut[:STATe]", "OUTPUT:STATE", true},
        {"OUTPut[:STATe]", "OUTP", true},
        {"SYSTem:ERRor[:NEXT]", "SYST:ERR:NEXT", true},
        // Common commands whole, in any case.
        {"*RST", "*rst", true},
        {"*RST", "*RS", false},
        {"*RST", "RST", false},
        // A pattern outside the notation matches nothing.
        {"[SOURce:VOLTage", "SOUR:VOLT", false},
        {"volt", "VOLT", false},
        {"", "", false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(scpi_header::Matches(c.pattern, c.header), c.matches)
            << c.pattern << " against \"" << c.header << '"';
    }
}

} // namespace
