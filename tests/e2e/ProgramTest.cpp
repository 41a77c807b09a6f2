// The built program as an operator starts it, on the offscreen platform, against the
// simulator; and how it leaves when the session asks it to.
#include "ChildProcess.h"
#include "ScratchDirectory.h"
#include "Simulator.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace e2e {
namespace {

using std::chrono::seconds;

TEST(ProgramTest, StartsInLiveModeReadsTheMainPanelAndLeavesCleanlyOnSigterm) {
    ScratchDirectory scratch;
    Simulator simulator(scratch.Path(), "sim");
    const auto map = scratch.Write("visa-resources", "");
    ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
    ChildProcess program(K2260_SFP_PROGRAM, {"/a", simulator.SocketResource()});

    // The last read of the Main panel as it opens: the window is up and idle.
    ASSERT_TRUE(simulator.WaitForMessage("OUTP:FILT:LPAS:STAT?;*ESR?", seconds(30)));
    // The driver's session opening reads the event status away first.
    const auto log = simulator.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "*ESR?");
    EXPECT_EQ(log[1], "OUTP2:STAT:ACT?;*ESR?");

    program.Signal(SIGTERM);
    const auto status = program.WaitForExit(seconds(10));
    ASSERT_TRUE(status.has_value()) << "the program did not leave on SIGTERM";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// The program must leave on a termination signal whatever it is doing: here it is held in the
// start-up by an instrument that takes every message and answers none.
TEST(ProgramTest, LeavesOnSigtermWhileWaitingForASilentInstrument) {
    ScratchDirectory scratch;
    Simulator simulator(scratch.Path(), "sim", {"--no-reply"});
    const auto map = scratch.Write("visa-resources", "");
    ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
    ChildProcess program(K2260_SFP_PROGRAM, {"/a", simulator.SocketResource()});
    // The driver's first question as the session opens: it waits for the answer now.
    ASSERT_TRUE(simulator.WaitForMessage("*ESR?", seconds(30)));

    program.Signal(SIGTERM);
    const auto status = program.WaitForExit(seconds(2));
    ASSERT_TRUE(status.has_value()) << "the program did not leave on SIGTERM";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST(ProgramTest, LeavesOnSigintWithAMessageBoxOpen) {
    ScratchDirectory scratch;
    const auto map = scratch.Write("visa-resources", "");
    ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
    // No instrument on that port: the start-up shows its message and waits for OK.
    ChildProcess program(K2260_SFP_PROGRAM, {"/a", "TCPIP0::127.0.0.1::1::SOCKET"});
    EXPECT_FALSE(program.WaitForExit(seconds(2)).has_value()) << "the message box did not wait";

    program.Signal(SIGINT);
    const auto status = program.WaitForExit(seconds(2));
    ASSERT_TRUE(status.has_value()) << "the program did not leave on SIGINT";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

} // namespace
} // namespace e2e
