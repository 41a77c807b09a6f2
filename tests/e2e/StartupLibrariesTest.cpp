// What the program maps by the time its Main panel is up: the waveform builder's sound-file
// library and formula parser come only when the builder first needs them.
#include "ChildProcess.h"
#include "ScratchDirectory.h"
#include "Simulator.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace e2e {
namespace {

using std::chrono::seconds;

std::vector<std::string> MappedFiles(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        if (const auto slash = line.find('/'); slash != std::string::npos) {
            files.push_back(line.substr(slash));
        }
    }
    return files;
}

TEST(StartupLibrariesTest, TheBuildersLibrariesAreNotLoadedWithTheProgram) {
    ScratchDirectory scratch;
    Simulator simulator(scratch.Path(), "sim");
    ::setenv("K2260_VISA_RESOURCES", scratch.Write("visa-resources", "").c_str(), 1);
    ChildProcess program(K2260_SFP_PROGRAM, {"/a", simulator.SocketResource()});
    ASSERT_TRUE(simulator.WaitForMessage("OUTP:FILT:LPAS:STAT?;*ESR?", seconds(30)));

    const auto files = MappedFiles(program.Pid());
    // The program's own libraries are there: the maps were read.
    ASSERT_TRUE(std::any_of(files.begin(), files.end(), [](const std::string& file) {
        return file.find("libQt6Widgets") != std::string::npos;
    }));
    for (const auto& file : files) {
        EXPECT_EQ(file.find("libsndfile"), std::string::npos) << file;
        EXPECT_EQ(file.find("libmuparser"), std::string::npos) << file;
    }
}

} // namespace
} // namespace e2e
