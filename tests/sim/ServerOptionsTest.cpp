// The command line of k2260-sim.
#include "options/ServerOptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace k2260sim {
namespace {

// Puts a program name in slot 0, because ParseCommandLine takes its arguments in the form main
// gets them; Parse({}) therefore passes a count of 1. The result holds either the filled
// CommandLine or a string for a refused command line. A std::get for the alternative that is not
// held throws std::bad_variant_access, which fails the test.
std::variant<CommandLine, std::string> Parse(const std::vector<const char*>& args) {
    std::vector<const char*> argv{"k2260-sim"};
    argv.insert(argv.end(), args.begin(), args.end());
    // No null pointer follows the last argument here, unlike in main's argv, so the count is the
    // only bound the parser may rely on.
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// An empty command line must be accepted, so these are the values a user gets without asking. The
// two fault switches checked must both be off.
TEST(ServerOptionsTest, DefaultsListenOnLoopbackPort5025WithCompanion) {
    const auto line = std::get<CommandLine>(Parse({}));
    EXPECT_EQ(line.server.bindAddress, "127.0.0.1");
    EXPECT_EQ(line.server.port, 5025);
    EXPECT_TRUE(line.device.companion);
    EXPECT_EQ(line.device.identity, "CORVENA-SYSTEMS,K2260A,0,A.02.00");
    EXPECT_FALSE(line.server.faults.dropAfter);
    EXPECT_FALSE(line.server.faults.noReply);
}

// One command line sets many options at once, so a value stored in the wrong field shows up.
// Options given more than once follow two rules: those that name a header add to a list in the
// order given, while --drop-after keeps one number. --idle-timeout has its own test below.
TEST(ServerOptionsTest, ReadsEveryOption) {
    const auto line = std::get<CommandLine>(Parse({"--bind",
                                                   "::1",
                                                   "--port",
                                                   "0",
                                                   "--no-companion",
                                                   "--log",
                                                   "/tmp/x",
                                                   "--idn",
                                                   "A,B,C,D",
                                                   "--reply-delay",
                                                   "250",
                                                   "--no-reply",
                                                   "--drop-after",
                                                   "3",
                                                   "--drop-on",
                                                   "*IDN?",
                                                   "--no-reply-on",
                                                   "OUTP2:STAT:ACT?",
                                                   "--no-reply-on",
                                                   "*OPC?",
                                                   "--drop-after",
                                                   "2",
                                                   "--drop-after",
                                                   "5",
                                                   "--reply-delay-on",
                                                   "SYST:ERR?=1500",
                                                   "--reply-delay-on",
                                                   "*IDN?=0",
                                                   "--no-line-end-on",
                                                   "*IDN?",
                                                   "--garbage-on",
                                                   "*OPT?",
                                                   "--nan-on",
                                                   "FREQ?",
                                                   "--nan-on",
                                                   "VOLT?",
                                                   "--max-connections",
                                                   "4",
                                                   "--self-test-result",
                                                   "-1"}));
    EXPECT_EQ(line.server.bindAddress, "::1");
    // Port 0 is a valid value and must not be replaced by the default 5025.
    EXPECT_EQ(line.server.port, 0);
    EXPECT_FALSE(line.device.companion);
    EXPECT_EQ(line.server.logFile, "/tmp/x");
    EXPECT_EQ(line.device.identity, "A,B,C,D");
    const FaultSwitches& faults = line.server.faults;
    EXPECT_EQ(faults.replyDelayMs, 250);
    EXPECT_TRUE(faults.noReply);
    // The counts come as 3, 2, 5. Keeping the first would give 3 and keeping the last would give
    // 5, so only a true minimum passes.
    EXPECT_EQ(faults.dropAfter, 2) << "the smallest count given";
    EXPECT_EQ(faults.dropOn, std::vector<std::string>{"*IDN?"});
    EXPECT_EQ(faults.noReplyOn, (std::vector<std::string>{"OUTP2:STAT:ACT?", "*OPC?"}));
    // Each argument is split at the equals sign: "SYST:ERR?=1500" becomes the header "SYST:ERR?"
    // and 1500 ms. A delay of 0 is kept as an entry, and the general delay of 250 above stays
    // separate.
    EXPECT_EQ(faults.replyDelayOn,
              (std::vector<std::pair<std::string, int>>{{"SYST:ERR?", 1500}, {"*IDN?", 0}}));
    EXPECT_EQ(faults.noLineEndOn, std::vector<std::string>{"*IDN?"});
    EXPECT_EQ(faults.garbageOn, std::vector<std::string>{"*OPT?"});
    EXPECT_EQ(faults.nanOn, (std::vector<std::string>{"FREQ?", "VOLT?"}));
    EXPECT_EQ(line.server.maxConnections, 4u);
    // The "-1" must be read as the value of the option before it, not as another option. Negative
    // numbers are fine here, though --reply-delay refuses them.
    EXPECT_EQ(line.device.selfTestResult, -1);
}

// Each row is a whole command line with one thing wrong: a missing or empty value, a number out of
// range, text that is not a whole number, or an unknown option.
TEST(ServerOptionsTest, RefusesBadValues) {
    // "5x" must not be read as 5, and 65536 is one more than a 16-bit port can hold. The identity
    // "a\nb" would break the *IDN? reply in two, since a line feed ends a reply. For
    // --reply-delay-on both sides of the equals sign are needed: "*IDN?" lacks the delay, "=100"
    // the header.
    const std::vector<std::vector<const char*>> cases = {{"--port"},
                                                         {"--port", "65536"},
                                                         {"--port", "5x"},
                                                         {"--reply-delay", "-1"},
                                                         {"--max-connections", "0"},
                                                         {"--drop-after", "many"},
                                                         {"--idn", "a\nb"},
                                                         {"--frobnicate"},
                                                         {"--log", ""},
                                                         {"--no-reply-on"},
                                                         {"--no-reply-on", ""},
                                                         {"--reply-delay-on", "*IDN?"},
                                                         {"--reply-delay-on", "=100"},
                                                         {"--reply-delay-on", "*IDN?=-1"},
                                                         {"--reply-delay-on", "*IDN?=600001"},
                                                         {"--garbage-on"},
                                                         {"--nan-on", ""},
                                                         {"--no-line-end-on"},
                                                         {"--idle-timeout"},
                                                         {"--idle-timeout", "-1"},
                                                         {"--idle-timeout", "86401"},
                                                         {"--idle-timeout", "1.5"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        // Only the kind of result is checked, not the wording of the error.
        EXPECT_TRUE(std::holds_alternative<std::string>(Parse(args)));
    }
}

// The option is given in whole seconds but held as a duration, so the checks compare across units.
// Zero must stay zero and not fall back to the default of 60 seconds.
TEST(ServerOptionsTest, IdleTimeoutIsInSecondsSixtyUnlessGivenZeroForNever) {
    EXPECT_EQ(std::get<CommandLine>(Parse({})).server.idleTimeout, std::chrono::seconds(60));
    const struct {
        const char* value;
        // Seconds and hours convert to milliseconds without loss, so 86400 on the command line
        // equals 24 hours. That is also the largest value taken: 86401 is among the refused ones
        // above.
        std::chrono::milliseconds expected;
    } cases[] = {{"0", std::chrono::milliseconds(0)},
                 {"5", std::chrono::seconds(5)},
                 {"86400", std::chrono::hours(24)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto parsed = Parse({"--idle-timeout", c.value});
        // Stops at a refused value with the trace naming it, before std::get would throw.
        ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
        EXPECT_EQ(std::get<CommandLine>(parsed).server.idleTimeout, c.expected);
    }
}

} // namespace
} // namespace k2260sim
