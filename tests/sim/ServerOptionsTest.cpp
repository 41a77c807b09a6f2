// The command line of k2260-sim.
#include "ServerOptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace k2260sim {
namespace {

std::variant<CommandLine, std::string> Parse(const std::vector<const char*>& args) {
    std::vector<const char*> argv{"k2260-sim"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(ServerOptionsTest, DefaultsListenOnLoopbackPort5025WithCompanion) {
    const auto line = std::get<CommandLine>(Parse({}));
    EXPECT_EQ(line.server.bindAddress, "127.0.0.1");
    EXPECT_EQ(line.server.port, 5025);
    EXPECT_TRUE(line.device.companion);
    EXPECT_EQ(line.device.identity, "CORVENA-SYSTEMS,K2260A,0,A.02.00");
    EXPECT_FALSE(line.server.dropAfter);
    EXPECT_FALSE(line.server.noReply);
}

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
                                                   "--max-connections",
                                                   "4",
                                                   "--self-test-result",
                                                   "-1"}));
    EXPECT_EQ(line.server.bindAddress, "::1");
    EXPECT_EQ(line.server.port, 0);
    EXPECT_FALSE(line.device.companion);
    EXPECT_EQ(line.server.logFile, "/tmp/x");
    EXPECT_EQ(line.device.identity, "A,B,C,D");
    EXPECT_EQ(line.server.replyDelayMs, 250);
    EXPECT_TRUE(line.server.noReply);
    EXPECT_EQ(line.server.dropAfter, 3);
    EXPECT_EQ(line.server.dropOnHeader, "*IDN?");
    EXPECT_EQ(line.server.noReplyOnHeader, "OUTP2:STAT:ACT?");
    EXPECT_EQ(line.server.maxConnections, 4u);
    EXPECT_EQ(line.device.selfTestResult, -1);
}

TEST(ServerOptionsTest, RefusesBadValues) {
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
                                                         {"--no-reply-on", ""}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        EXPECT_TRUE(std::holds_alternative<std::string>(Parse(args)));
    }
}

} // namespace
} // namespace k2260sim
