// The start-up's step timer: with K2260_STARTUP_TRACE=1 the program writes each step of its
// start-up on standard error, in the order the steps run; without it, nothing.
#include "ChildProcess.h"
#include "ScratchDirectory.h"
#include "Simulator.h"

#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace e2e {
namespace {

using std::chrono::seconds;

constexpr const char* kStepPrefix = "k2260-sfp start-up: ";
constexpr const char* kMainPanelDone = "OUTP:FILT:LPAS:STAT?;*ESR?";

// The program in Live mode with its standard error on the pipe the test reads; the switch is
// set for it alone.
std::unique_ptr<ChildProcess> StartTraced(const Simulator& simulator, const char* trace) {
    return std::make_unique<ChildProcess>(
        "/bin/sh",
        std::vector<std::string>{"-c", "K2260_STARTUP_TRACE=$1 exec \"$0\" /a \"$2\" 2>&1",
                                 K2260_SFP_PROGRAM, trace, simulator.SocketResource()});
}

// The step names of the trace lines until the last step, or until the output ends.
std::vector<std::string> StepsUntilMainPanel(ChildProcess& program) {
    std::vector<std::string> steps;
    while (const auto line = program.ReadLine(seconds(30))) {
        if (!line->starts_with(kStepPrefix)) {
            continue;
        }
        std::string name = line->substr(std::string(kStepPrefix).size());
        name = name.substr(0, name.find("  "));
        steps.push_back(name);
        EXPECT_NE(line->find(" ms  at "), std::string::npos) << *line;
        EXPECT_NE(line->find(" MiB"), std::string::npos) << *line;
        if (name == "Main panel") {
            break;
        }
    }
    return steps;
}

class StartupTraceTest : public testing::Test {
protected:
    StartupTraceTest() {
        ::setenv("K2260_VISA_RESOURCES", scratch_.Write("visa-resources", "").c_str(), 1);
    }

    ScratchDirectory scratch_;
    Simulator simulator_{scratch_.Path(), "sim"};
};

TEST_F(StartupTraceTest, WritesEveryStepInTheOrderItRuns) {
    const auto program = StartTraced(simulator_, "1");
    const std::vector<std::string> expected{"main",
                                            "Qt application",
                                            "application icon",
                                            "application object",
                                            "main frame created",
                                            "first frame",
                                            "connection",
                                            "companion probe",
                                            "panels, waveform display",
                                            "Main panel"};
    EXPECT_EQ(StepsUntilMainPanel(*program), expected);
}

TEST_F(StartupTraceTest, WritesNothingWithoutTheSwitch) {
    const auto program = StartTraced(simulator_, "0");
    ASSERT_TRUE(simulator_.WaitForMessage(kMainPanelDone, seconds(30)));
    program->Signal(SIGTERM);
    // Whatever the program wrote up to its end is in the pipe now.
    std::vector<std::string> traced;
    while (const auto line = program->ReadLine(seconds(10))) {
        if (line->starts_with(kStepPrefix)) {
            traced.push_back(*line);
        }
    }
    EXPECT_TRUE(traced.empty()) << traced.front();
}

} // namespace
} // namespace e2e
