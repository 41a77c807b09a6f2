// VXI-11 resource names and resource-map lines: TCPIP INSTR names with and without a device,
// GPIB and VXI names mapped onto a VXI-11 device, and the vxi11-port attribute.
#include "ResourceMap.h"
#include "ResourceName.h"

#include <gtest/gtest.h>

namespace k2260::visa {
namespace {

// The canonical form fills in what a name omits and evens out case: tcpip becomes TCPIP0, a
// missing device becomes inst0, and GPIB0,9 becomes gpib0,9. The host keeps its case, as GW shows.
// An IPv6 host keeps its brackets in the canonical name but loses them in host, so [::1] gives
// ::1.
TEST(Vxi11ResourceName, TcpipInstrNamesCarryHostAndDevice) {
    const struct {
        const char* text;
        const char* canonical;
        const char* host;
        const char* device;
    } cases[] = {
        {"TCPIP0::192.168.0.5::inst0::INSTR", "TCPIP0::192.168.0.5::inst0::INSTR", "192.168.0.5",
         "inst0"},
        {"tcpip::gw.example::INSTR", "TCPIP0::gw.example::inst0::INSTR", "gw.example", "inst0"},
        {"TCPIP1::GW::GPIB0,9::INSTR", "TCPIP1::GW::gpib0,9::INSTR", "GW", "gpib0,9"},
        {"TCPIP0::[::1]::gpib0,9,2::instr", "TCPIP0::[::1]::gpib0,9,2::INSTR", "::1", "gpib0,9,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto name = ParseResourceName(c.text);
        // Stops the whole test on a failed parse, since the checks below dereference the result.
        ASSERT_TRUE(name);
        EXPECT_EQ(name->kind, ResourceKind::TcpipInstr);
        EXPECT_EQ(name->canonical, c.canonical);
        EXPECT_EQ(name->host, c.host);
        EXPECT_EQ(name->device, c.device);
        EXPECT_EQ(InterfaceType(name->kind), 6); // VI_INTF_TCPIP
    }
    // Refused here are a device that starts with a digit or holds a space or semicolon, an empty
    // or absent host, and one field too many.
    for (const char* text : {"TCPIP0::host::9inst::INSTR", "TCPIP0::host::inst 0::INSTR",
                             "TCPIP0::host::inst0;x::INSTR", "TCPIP0::::INSTR", "TCPIP0::INSTR",
                             "TCPIP0::host::a::b::INSTR"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseResourceName(text));
    }
}

// A line with a single name uses it both as the name to look up and as the target. With two, the
// first is the name and the second supplies host and device: GPIB0::9::INSTR followed by
// TCPIP::[::1]::gpib0,9::INSTR is found under the GPIB name and leads to host ::1, device gpib0,9.
TEST(Vxi11ResourceMap, LinesReachVxi11DevicesWithOrWithoutThePortmapper) {
    const struct {
        const char* line;
        const char* name;
        const char* host;
        const char* device;
        std::uint16_t port; // 0: the portmapper tells
        // Stays -1 when the line has no slot attribute.
        std::int16_t slot;
    } cases[] = {
        {"TCPIP0::10.0.0.7::inst0::INSTR", "TCPIP0::10.0.0.7::inst0::INSTR", "10.0.0.7", "inst0", 0,
         -1},
        {"TCPIP0::127.0.0.1::INSTR vxi11-port=1024", "TCPIP0::127.0.0.1::inst0::INSTR", "127.0.0.1",
         "inst0", 1024, -1},
        {"VXI0::8::INSTR  TCPIP0::gw::gpib0,9::INSTR  manf=0x0C4B slot=8", "VXI0::8::INSTR", "gw",
         "gpib0,9", 0, 8},
        {"GPIB0::9::INSTR TCPIP::[::1]::gpib0,9::INSTR vxi11-port=40000", "GPIB0::9::INSTR", "::1",
         "gpib0,9", 40000, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = ParseResourceMapLine(c.line);
        ASSERT_EQ(parsed.kind, MapLine::Kind::Entry);
        EXPECT_EQ(parsed.entry.name.canonical, c.name);
        EXPECT_EQ(parsed.entry.host, c.host);
        EXPECT_EQ(parsed.entry.vxi11Device, c.device);
        EXPECT_EQ(parsed.entry.port, c.port);
        EXPECT_EQ(parsed.entry.slot, c.slot);
    }
    // The port must lie in 1 to 65535 and be given once; 65536 would wrap to 0 in the 16-bit
    // field, which means asking the portmapper. A VXI name has to map onto a TCPIP INSTR name, not
    // a socket or a GPIB name.
    for (const char* line : {
             "GPIB0::9::INSTR 127.0.0.1:5025 vxi11-port=1024", // a socket has no VXI-11 port
             "TCPIP0::127.0.0.1::5025::SOCKET vxi11-port=1024",
             "TCPIP0::h::INSTR vxi11-port=0",
             "TCPIP0::h::INSTR vxi11-port=65536",
             "TCPIP0::h::INSTR vxi11-port=1 vxi11-port=2",
             "VXI0::8::INSTR TCPIP0::gw::5025::SOCKET",
             "VXI0::8::INSTR GPIB0::9::INSTR",
         }) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseResourceMapLine(line).kind, MapLine::Kind::Invalid);
    }
}

TEST(Vxi11ResourceMap, NamesAreFoundWhateverTheirCase) {
    const auto map = ResourceMap::Parse("TCPIP0::gw.example::gpib0,9::INSTR vxi11-port=1024\n");
    const auto upper = ParseResourceName("TCPIP0::GW.EXAMPLE::GPIB0,9::INSTR");
    ASSERT_TRUE(upper);
    // Parsing lowers the device but not the host, so this looks up
    // TCPIP0::GW.EXAMPLE::gpib0,9::INSTR against a line written with gw.example. The lookup itself
    // must therefore disregard case.
    const MappedResource* found = map.Find(upper->canonical);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->port, 1024);
}

} // namespace
} // namespace k2260::visa
