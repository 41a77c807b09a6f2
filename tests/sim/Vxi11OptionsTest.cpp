// The VXI-11 options of k2260-sim's command line.
#include "options/ServerOptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace k2260sim {
namespace {

// Takes the arguments by value because it inserts the program name in front; the caller's table
// keeps its own first argument for the trace.
std::variant<CommandLine, std::string> Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "k2260-sim");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(Vxi11OptionsTest, VxiElevenIsOffUnlessAskedFor) {
    const auto line = std::get<CommandLine>(Parse({}));
    // No port at all means off, which differs from port 0: that switches VXI-11 on with a port the
    // system picks.
    EXPECT_FALSE(line.server.vxi11Port);
    EXPECT_FALSE(line.server.portmapper);
    EXPECT_EQ(line.server.gpibAddress, 9);
}

// --portmapper alone also turns VXI-11 on, but a port given as well still counts, as the last row
// shows with 2000.
TEST(Vxi11OptionsTest, PortsAddressAndPortmapper) {
    const struct {
        std::vector<const char*> args;
        std::optional<uint16_t> port;
        int gpibAddress;
        bool portmapper;
    } cases[] = {
        {{"--vxi11-port", "1024"}, 1024, 9, false},
        {{"--vxi11-port", "0", "--gpib-address", "0"}, 0, 0, false},
        {{"--portmapper"}, 0, 9, true}, // VXI-11 on a free port
        {{"--portmapper", "--vxi11-port", "2000", "--gpib-address", "30"}, 2000, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto line = std::get<CommandLine>(Parse(c.args));
        EXPECT_EQ(line.server.vxi11Port, c.port);
        EXPECT_EQ(line.server.gpibAddress, c.gpibAddress);
        EXPECT_EQ(line.server.portmapper, c.portmapper);
        // None of these options moves the portmapper from its well-known port.
        EXPECT_EQ(line.server.portmapperPort, 111);
    }
}

TEST(Vxi11OptionsTest, RefusesBadValues) {
    // The addresses 31 and -1 lie just outside the range at either end. A missing port and one too
    // large give the same text.
    const struct {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--vxi11-port"}, "--vxi11-port needs a port from 0 to 65535"},
        {{"--vxi11-port", "65536"}, "--vxi11-port needs a port from 0 to 65535"},
        {{"--gpib-address", "31"}, "--gpib-address needs a GPIB address from 0 to 30"},
        {{"--gpib-address", "-1"}, "--gpib-address needs a GPIB address from 0 to 30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const auto parsed = Parse(c.args);
        // Must hold before the text is taken out, or std::get would throw.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), c.error);
    }
}

} // namespace
} // namespace k2260sim
