/*
 * Checks the resource map's text format line by line, then a whole map given as a string, and last
 * how the map file is found and loaded. A line comes out as an entry, as blank or as invalid, and
 * a map goes on past the last two. The location tests change environment variables, which belong
 * to the whole process, so their fixture clears them first and puts them back afterwards. Tests
 * that load a map point one of these variables at a path and then call Load.
 */
#include "ResourceMap.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace k2260::visa {
namespace {

TEST(ResourceMapLine, ReadsNameEndpointAndAttributes) {
    // Tabs and runs of spaces both separate fields, ids may be hexadecimal or decimal, and a "#"
    // after the fields starts a comment.
    const auto line =
        ParseResourceMapLine("VXI0::8::INSTR\t 127.0.0.1:5026  manf=0x0FB7 model=294 slot=8 # K");
    ASSERT_EQ(line.kind, MapLine::Kind::Entry);
    EXPECT_EQ(line.entry.name.canonical, "VXI0::8::INSTR");
    EXPECT_EQ(line.entry.host, "127.0.0.1");
    EXPECT_EQ(line.entry.port, 5026);
    EXPECT_EQ(line.entry.manufacturerId, 0x0FB7);
    EXPECT_EQ(line.entry.modelCode, 294);
    EXPECT_EQ(line.entry.slot, 8);
}

TEST(ResourceMapLine, OptionalAttributesDefault) {
    // The name is stored in upper case. The brackets set the IPv6 address apart from the port and
    // are not part of the host. The carriage return, as a file with CRLF line ends would leave it,
    // is ignored.
    const auto line = ParseResourceMapLine("gpib0::9::instr [::1]:5025\r");
    ASSERT_EQ(line.kind, MapLine::Kind::Entry);
    EXPECT_EQ(line.entry.name.canonical, "GPIB0::9::INSTR");
    EXPECT_EQ(line.entry.host, "::1");
    EXPECT_FALSE(line.entry.manufacturerId);
    EXPECT_FALSE(line.entry.modelCode);
    // An absent slot reads as -1, whereas the absent ids are empty optionals.
    EXPECT_EQ(line.entry.slot, -1);
}

TEST(ResourceMapLine, SocketLinesTakeEndpointFromTheName) {
    const auto line = ParseResourceMapLine("TCPIP0::localhost::5025::SOCKET");
    ASSERT_EQ(line.kind, MapLine::Kind::Entry);
    EXPECT_EQ(line.entry.host, "localhost");
    EXPECT_EQ(line.entry.port, 5025);
}

TEST(ResourceMapLine, AVxi11LineMayTurnTheReadAheadOff) {
    // The read-ahead is on unless a line says otherwise. The last case shows that a GPIB name
    // reached through a VXI-11 gateway takes the option too.
    const struct {
        const char* text;
        bool pipeline;
    } cases[] = {
        {"TCPIP0::h::inst0::INSTR", true},
        {"TCPIP0::h::inst0::INSTR vxi11-pipeline=on", true},
        {"TCPIP0::h::inst0::INSTR vxi11-port=1024 vxi11-pipeline=off", false},
        {"GPIB0::9::INSTR TCPIP0::gw::gpib0,9::INSTR vxi11-pipeline=off", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto line = ParseResourceMapLine(c.text);
        ASSERT_EQ(line.kind, MapLine::Kind::Entry);
        EXPECT_EQ(line.entry.vxi11Pipeline, c.pipeline);
    }
}

TEST(ResourceMapLine, BlankAndCommentLinesAreNotEntries) {
    for (const char* text : {"", "   \t", "# VXI0::8::INSTR 127.0.0.1:5026", "\r"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseResourceMapLine(text).kind, MapLine::Kind::Blank);
    }
}

TEST(ResourceMapLine, MalformedLinesAreRefused) {
    // Valid but for its length: 30 characters of fields, then 1100 spaces.
    const std::string longLine = "VXI0::8::INSTR 127.0.0.1:5026 " + std::string(1100, ' ');
    // Several cases sit just past a limit: port 0, an id of 0x10000 (one more than 16 bits hold)
    // and slot 256. Others pin down that keys are case-sensitive and may appear only once, that a
    // bare IPv6 address needs brackets, and that a socket name takes no second endpoint.
    const char* cases[] = {
        "VXI0::8::INSTR",
        "VXI0::8::INSTR 127.0.0.1",
        "VXI0::8::INSTR 127.0.0.1:0",
        "VXI0::8::INSTR 127.0.0.1:99999",
        "VXI0::8::INSTR ::1:5025",
        "VXI0::8::INSTR 127.0.0.1:5026 manf=0x10000",
        "VXI0::8::INSTR 127.0.0.1:5026 manf=-1",
        "VXI0::8::INSTR 127.0.0.1:5026 manf=abc",
        "VXI0::8::INSTR 127.0.0.1:5026 manf=1 manf=2",
        "VXI0::8::INSTR 127.0.0.1:5026 slot=256",
        "VXI0::8::INSTR 127.0.0.1:5026 slot=-2",
        "VXI0::8::INSTR 127.0.0.1:5026 colour=red",
        "VXI0::8::INSTR 127.0.0.1:5026 manf",
        "VXI0::8::INSTR 127.0.0.1:5026 MANF=1",
        "VXI0::99999::INSTR 127.0.0.1:5026",
        "TCPIP0::localhost::5025::SOCKET 127.0.0.1:5025",
        "COM1 127.0.0.1:5025",
        "VXI0::8::INSTR 127.0.0.1:5026 vxi11-pipeline=off",
        "TCPIP0::h::inst0::INSTR vxi11-pipeline=no",
        "TCPIP0::h::inst0::INSTR vxi11-pipeline=",
        "TCPIP0::h::inst0::INSTR vxi11-pipeline=on vxi11-pipeline=off",
        longLine.c_str(),
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseResourceMapLine(text).kind, MapLine::Kind::Invalid);
    }
}

TEST(ResourceMap, KeepsFileOrderSkipsBadLinesAndDuplicates) {
    const auto map = ResourceMap::Parse("# lab rack\n"
                                        "VXI0::8::INSTR 127.0.0.1:5026 manf=0x0FB7\n"
                                        "this is not a resource\n"
                                        "GPIB0::9::INSTR 127.0.0.1:5025\n"
                                        "vxi0::8::instr 10.0.0.1:1\n"
                                        "TCPIP0::127.0.0.1::5025::SOCKET");
    // Six lines give three entries. The comment and the prose line are skipped, and
    // "vxi0::8::instr" is a duplicate because names are compared in canonical form. The first one
    // wins, so the host stays 127.0.0.1.
    ASSERT_EQ(map.Entries().size(), 3u);
    EXPECT_EQ(map.Entries()[0].name.canonical, "VXI0::8::INSTR");
    EXPECT_EQ(map.Entries()[0].host, "127.0.0.1");
    EXPECT_EQ(map.Entries()[1].name.canonical, "GPIB0::9::INSTR");
    EXPECT_EQ(map.Entries()[2].name.canonical, "TCPIP0::127.0.0.1::5025::SOCKET");
    EXPECT_NE(map.Find("GPIB0::9::INSTR"), nullptr);
    EXPECT_EQ(map.Find("GPIB0::10::INSTR"), nullptr);
}

class ResourceMapLocation : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"K2260_VISA_RESOURCES", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // nullopt marks a variable that was not set, so that TearDown unsets it rather than
            // leaving it empty.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ResourceMapLocation, EnvironmentThenXdgThenHome) {
    // Each step sets a further variable and keeps the earlier ones, so the result shows which of
    // them takes precedence.
    EXPECT_FALSE(ResourceMap::Location());
    ::setenv("HOME", "/home/op", 1);
    EXPECT_EQ(ResourceMap::Location(), "/home/op/.config/k2260/visa-resources");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // A relative XDG path is ignored, so HOME still decides.
    EXPECT_EQ(ResourceMap::Location(), "/home/op/.config/k2260/visa-resources");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(ResourceMap::Location(), "/cfg/k2260/visa-resources");
    ::setenv("K2260_VISA_RESOURCES", "/etc/rack.map", 1);
    // This variable names the file itself; nothing is appended to it.
    EXPECT_EQ(ResourceMap::Location(), "/etc/rack.map");
}

TEST_F(ResourceMapLocation, LoadsTheNamedFileAndToleratesAMissingOne) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "k2260-map-load.txt";
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before Load opens it.
    std::ofstream(path) << "GPIB0::9::INSTR 127.0.0.1:5025\n";
    ::setenv("K2260_VISA_RESOURCES", path.c_str(), 1);
    EXPECT_EQ(ResourceMap::Load().Entries().size(), 1u);
    std::filesystem::remove(path);
    EXPECT_TRUE(ResourceMap::Load().Entries().empty());
}

// Neither a FIFO nor a device may hold up or flood whoever reads the map (viFindRsrc, viOpen,
// the front panel's start-up); only a regular file is a map.
TEST_F(ResourceMapLocation, OnlyARegularFileIsReadAndNothingElseBlocks) {
    const auto fifo = std::filesystem::path(::testing::TempDir()) / "k2260-map-fifo";
    // A FIFO left by an earlier run would make mkfifo fail.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = std::filesystem::path(::testing::TempDir());
    // Each goes wrong in its own way if simply opened and read: a FIFO blocks until a writer
    // comes, /dev/zero never ends, and a folder opens but cannot be read.
    for (const auto& path : {fifo, std::filesystem::path("/dev/zero"), folder}) {
        SCOPED_TRACE(path.string());
        ::setenv("K2260_VISA_RESOURCES", path.c_str(), 1);
        std::atomic<bool> done{false};
        // Starts at 1 so that the check for 0 passes only if Load has really returned an empty
        // map.
        std::size_t entries = 1;
        // Load runs in its own thread so that a blocked read shows up as a failed check after two
        // seconds.
        std::thread reader([&] {
            entries = ResourceMap::Load().Entries().size();
            done = true;
        });
        const auto start = std::chrono::steady_clock::now();
        while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Must not be an ASSERT: returning here would destroy a thread that has not been joined,
        // which ends the process.
        EXPECT_TRUE(done) << "reading the map blocked";
        if (!done && path == fifo) {
            // Lets a reader blocked in open() go, so the test ends.
            ::close(::open(fifo.c_str(), O_WRONLY));
        }
        reader.join();
        // Read only after the join, which makes the plain variable written by the other thread
        // visible here.
        EXPECT_EQ(entries, 0u);
    }
    std::filesystem::remove(fifo);
}

} // namespace
} // namespace k2260::visa
