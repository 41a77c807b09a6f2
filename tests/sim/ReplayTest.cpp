// k2260-sim --replay: a script run against the simulated instrument, its answers written out,
// the first error reported with its line number.
#include "replay/Replay.h"

#include "device/Device.h"
#include "options/ServerOptions.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace k2260sim {
namespace {

constexpr size_t kMaxLineLength = 64 * 1024;

struct ReplayRun {
    int exitCode;
    std::string output;
};

ReplayRun Replayed(Device& device, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    const int code = Replay(device, in, out, kMaxLineLength);
    return {code, out.str()};
}

TEST(ReplayTest, RunsEveryCommandSkipsCommentsAndWritesTheAnswers) {
    Device device(DeviceConfig{});
    const ReplayRun run =
        Replayed(device, "# exported\r\n\r\n  # indented comment\nSOUR:FUNC SQU\r\nSOUR:FUNC?\n"
                         "VOLT:UNIT V\nVOLT 1.5\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "SQU\n");
    EXPECT_EQ(device.Execute("VOLT?"), "+1.50000000E+000");
}

TEST(ReplayTest, StopsAtTheFirstErrorAndNamesItsLine) {
    Device device(DeviceConfig{});
    const ReplayRun run = Replayed(device, "SOUR:FUNC SQU\n# note\nSOUR:BOGUS 1\nSOUR:FUNC TRI\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "line 3: -113,\"Undefined header\" in: SOUR:BOGUS 1\n");
    EXPECT_EQ(device.Execute("SOUR:FUNC?"), "SQU"); // nothing after it ran
}

TEST(ReplayTest, ValueOutOfRangeIsTheInstrumentsError) {
    Device device(DeviceConfig{});
    const ReplayRun run = Replayed(device, "VOLT:UNIT V\nVOLT 1000\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.rfind("line 2: -222,", 0), 0u) << run.output;
}

TEST(ReplayTest, OverlongLineIsAnInputOverrun) {
    Device device(DeviceConfig{});
    const ReplayRun run = Replayed(device, "VOLT " + std::string(70000, '1') + "\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.rfind("line 1: -363,", 0), 0u) << run.output.substr(0, 80);
}

TEST(ReplayTest, CommandLineTakesTheScript) {
    const char* argv[] = {"k2260-sim", "--replay", "setup.scpi"};
    const auto parsed = ParseCommandLine(3, argv);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    EXPECT_EQ(std::get<CommandLine>(parsed).replayFile, "setup.scpi");
    const char* bare[] = {"k2260-sim", "--replay"};
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseCommandLine(2, bare)));
}

} // namespace
} // namespace k2260sim
