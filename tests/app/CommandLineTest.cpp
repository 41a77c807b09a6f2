/*
 * Pins down how the program's arguments become options, in two stages. TakeProgramOptions takes
 * the trace file out of argv and joins the other arguments into one line; ParseCommandLine then
 * finds the resource and the two switches in such a line. Each stage is tested by itself, the
 * parser with a table of lines and expected results.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase {
    const char* name;
    const char* line;
    // Nothing means that the line has no resource option; an empty string means that the option is
    // there but no resource follows it.
    std::optional<std::string> resource;
    bool acceptAll;
    bool reset;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, FindsTheOptions) {
    const auto& c = GetParam();
    const auto options = ParseCommandLine(c.line);
    EXPECT_EQ(options.resource, c.resource);
    EXPECT_EQ(options.acceptAll, c.acceptAll);
    EXPECT_EQ(options.reset, c.reset);
}

// The table fixes the borders of an option. A switch counts only at the start of a word and when
// nothing follows it, so "/rx" and the "-r" in "k2260-rack" set nothing, but a resource may follow
// its option directly, as in "-avxi0::8". The slash form wins over the dash form even when it
// comes later. The case name becomes part of the test name, so it must be unique and purely
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    testing::Values(
        CommandLineCase{"Empty", "", std::nullopt, false, false},
        CommandLineCase{"ResourceUpperCased", "/a gpib0::9::instr", "GPIB0::9::INSTR", false,
                        false},
        CommandLineCase{"ResourceAfterBlanksUpToNextBlank", "/A    vxi0::8::INSTR /r",
                        "VXI0::8::INSTR", false, true},
        CommandLineCase{"ResourceDirectlyAfterOption", "-avxi0::8", "VXI0::8", false, false},
        CommandLineCase{"SlashAWinsOverDashA", "-a first /a second", "SECOND", false, false},
        CommandLineCase{"OptionWithoutResource", "/a", "", false, false},
        CommandLineCase{"AcceptAllEitherForm", "-N", std::nullopt, true, false},
        CommandLineCase{"ResetAndAcceptAll", "/n /R", std::nullopt, true, true},
        CommandLineCase{"OptionsInsideAWordCountForNothing", "x/nx-rx", std::nullopt, false, false},
        CommandLineCase{"HostNameWithDashR", "/a TCPIP0::k2260-rack::5025::SOCKET",
                        "TCPIP0::K2260-RACK::5025::SOCKET", false, false},
        CommandLineCase{"HostNameWithDashNAndDashA", "-a tcpip0::lab-node-a::5025::socket",
                        "TCPIP0::LAB-NODE-A::5025::SOCKET", false, false},
        CommandLineCase{"DashAInsideAResourceIsNoOption", "/a tcpip0::x-a::1::socket",
                        "TCPIP0::X-A::1::SOCKET", false, false},
        CommandLineCase{"OptionsBeforeTheResource", "/R -n /a gpib0::9::instr", "GPIB0::9::INSTR",
                        true, true},
        CommandLineCase{"OptionsAfterTabs", "\t-r\t/N", std::nullopt, true, true},
        CommandLineCase{"SwitchFollowedByMoreIsNoSwitch", "/rx -nn", std::nullopt, false, false},
        CommandLineCase{"TabEndsTheResource", "/a tcpip0::h::5025::socket\t/n",
                        "TCPIP0::H::5025::SOCKET", true, false}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST(TakeProgramOptions, JoinsTheRestWithSingleBlanksWithoutProgramName) {
    const char* argv[] = {"k2260-sfp", "/a", "VXI0::8::INSTR", "/r"};
    EXPECT_EQ(TakeProgramOptions(4, argv).commandLine, "/a VXI0::8::INSTR /r");
    // With the program name alone there is nothing to join, and the line is empty.
    EXPECT_EQ(TakeProgramOptions(1, argv).commandLine, "");
    EXPECT_FALSE(TakeProgramOptions(4, argv).traceFile.has_value());
}

TEST(TakeProgramOptions, TakesTheTraceFileWherever) {
    const char* argv[] = {"k2260-sfp", "/a", "VXI0::8::INSTR", "--trace", "/tmp/io.log", "/r"};
    const ProgramOptions options = TakeProgramOptions(6, argv);
    EXPECT_EQ(options.traceFile, "/tmp/io.log");
    // Both the option and its file name are gone, and no double blank is left in their place.
    EXPECT_EQ(options.commandLine, "/a VXI0::8::INSTR /r");

    // Without a file name after it, --trace is not taken out but stays in the line as an ordinary
    // argument.
    const char* dangling[] = {"k2260-sfp", "--trace"};
    EXPECT_EQ(TakeProgramOptions(2, dangling).commandLine, "--trace");
}

} // namespace
