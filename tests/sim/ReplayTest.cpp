// k2260-sim --replay: a script run against the simulated instrument, its answers written out,
// the first error reported with its line number.
#include "replay/Replay.h"

#include "commands/Device.h"
#include "options/ServerOptions.h"
#include "replay/ScriptFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace k2260sim {
namespace {

// That is 65536 bytes, so the lines with 70000 digits used below are certain to exceed it.
constexpr size_t kMaxLineLength = 64 * 1024;

struct ReplayRun {
    int exitCode;
    std::string output;
};

// The device is passed by reference, so a test can ask it afterwards which commands took effect.
ReplayRun Replayed(Device& device, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    const int code = Replay(device, in, out, kMaxLineLength);
    return {code, out.str()};
}

TEST(ReplayTest, RunsEveryCommandSkipsCommentsAndWritesTheAnswers) {
    Device device(DeviceConfig{});
    // Blank lines, comments and both kinds of line end are mixed on purpose. SOUR:FUNC? is the one
    // query, so its answer must be the whole output.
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
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning and leaves the rest of the error text open.
    EXPECT_EQ(run.output.rfind("line 2: -222,", 0), 0u) << run.output;
}

TEST(ReplayTest, OverlongLineIsAnInputOverrun) {
    Device device(DeviceConfig{});
    const ReplayRun run = Replayed(device, "VOLT " + std::string(70000, '1') + "\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.rfind("line 1: -363,", 0), 0u) << run.output.substr(0, 80);
}

TEST(ReplayTest, LastLineWithoutItsLineEndRunsToo) {
    const struct {
        const char* what;
        std::string script;
        int exitCode;
        std::string outputStart;
    } cases[] = {
        {"a query", "SOUR:FUNC SQU\nSOUR:FUNC?", 0, "SQU\n"},
        {"a query with CR", "SOUR:FUNC TRI\r\nSOUR:FUNC?\r", 0, "TRI\n"},
        {"an overlong line", "*CLS\nVOLT " + std::string(70000, '1'), 1, "line 2: -363,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Device device(DeviceConfig{});
        const ReplayRun run = Replayed(device, c.script);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.output.rfind(c.outputStart, 0), 0u) << run.output.substr(0, 80);
        EXPECT_LE(run.output.size(), 300u) << "the offending line is quoted, not copied";
    }
}

// Gives its text, then fails the next read as a disk or a network file system can.
class FailingAfter : public std::streambuf {
public:
    explicit FailingAfter(std::string text) : text_(std::move(text)) {
        // The get area points into the member, not the parameter, whose text has been moved away.
        // It covers the whole text, so underflow() is reached only once everything has been read.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // The istream reading functions catch this and set badbit, whereas an ordinary end of input
    // would set eofbit. That difference lets a reader tell a failure from the end of the script.
    int_type underflow() override { throw std::runtime_error("Input/output error"); }

private:
    std::string text_;
};

TEST(ReplayTest, AReadFailureIsAnErrorNotTheEndOfTheScript) {
    Device device(DeviceConfig{});
    // The text breaks off inside a command. Taken for the end of the script, "SOUR:FU" would run
    // as a last line without its line end.
    FailingAfter source("SOUR:FUNC SQU\nSOUR:FUNC?\nSOUR:FU");
    std::istream script(&source);
    std::ostringstream out;
    EXPECT_EQ(Replay(device, script, out, kMaxLineLength), kReplayUnreadable);
    // The complete lines before the failure have been carried out and are not undone.
    EXPECT_EQ(device.Execute("SOUR:FUNC?"), "SQU");
}

TEST(ScriptFileTest, OnlyARegularFileIsTaken) {
    const std::string folder = ::testing::TempDir() + "script-file-test";
    ::mkdir(folder.c_str(), 0700);
    const std::string regular = folder + "/setup.scpi";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // ScriptFile opens it.
    std::ofstream(regular) << "SOUR:FUNC SQU\nSOUR:FUNC?\n";
    const std::string fifo = folder + "/fifo";
    ::unlink(fifo.c_str());
    // mkfifo fails if the name exists, so a FIFO left by an earlier run has to be removed first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::string path;
        std::string error;
    } cases[] = {
        {"a regular file", regular, ""},
        {"an endless device", "/dev/zero", "not a regular file"},
        {"a FIFO without a writer, which would block", fifo, "not a regular file"},
        {"a folder", folder, "not a regular file"},
        {"nothing", folder + "/missing", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto script = ScriptFile::Open(c.path, error);
        EXPECT_EQ(error, c.error);
        // A script is returned exactly when the error text is empty, never both or neither.
        EXPECT_EQ(script != nullptr, c.error.empty());
        if (script) {
            Device device(DeviceConfig{});
            std::ostringstream out;
            EXPECT_EQ(Replay(device, script->Stream(), out, kMaxLineLength), 0);
            EXPECT_EQ(out.str(), "SQU\n");
            EXPECT_EQ(script->Error(), "");
        }
    }
    ::unlink(fifo.c_str());
    ::unlink(regular.c_str());
    ::rmdir(folder.c_str());
}

TEST(ReplayTest, CommandLineTakesTheScript) {
    const char* argv[] = {"k2260-sim", "--replay", "setup.scpi"};
    const auto parsed = ParseCommandLine(3, argv);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    EXPECT_EQ(std::get<CommandLine>(parsed).replayFile, "setup.scpi");
    const char* bare[] = {"k2260-sim", "--replay"};
    // With the file name missing, the result holds a string in place of a CommandLine.
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseCommandLine(2, bare)));
}

} // namespace
} // namespace k2260sim
