/*
 * Table-driven checks of ParseResourceName and InterfaceType. The parser is called on plain text
 * and answers an optional name holding the kind, the canonical spelling and, for sockets, host and
 * port, so a refusal is an empty optional. One table holds spellings that must parse, another
 * holds near misses that must not, and the two meet at the edges of the numeric ranges.
 */
#include "ResourceName.h"

#include <gtest/gtest.h>
#include <string>

namespace k2260::visa {
namespace {

// The canonical form upper-cases the keywords, fills in a missing board number as 0 and drops
// leading zeros, so "gpib::09::instr" becomes "GPIB0::9::INSTR". A host keeps its case, as
// "Lab-Gen.local" shows.
TEST(ResourceName, AcceptsTheServedFormsAndSpellsThemCanonically) {
    const struct {
        const char* text;
        ResourceKind kind;
        const char* canonical;
    } cases[] = {
        {"GPIB0::9::INSTR", ResourceKind::GpibInstr, "GPIB0::9::INSTR"},
        {"gpib::09::instr", ResourceKind::GpibInstr, "GPIB0::9::INSTR"},
        {"GPIB1::9::3::INSTR", ResourceKind::GpibInstr, "GPIB1::9::3::INSTR"},
        {"VXI0::8::INSTR", ResourceKind::VxiInstr, "VXI0::8::INSTR"},
        {"vxi::255::Instr", ResourceKind::VxiInstr, "VXI0::255::INSTR"},
        {"GPIB-VXI0::16::INSTR", ResourceKind::GpibVxiInstr, "GPIB-VXI0::16::INSTR"},
        {"TCPIP0::127.0.0.1::5025::SOCKET", ResourceKind::TcpipSocket,
         "TCPIP0::127.0.0.1::5025::SOCKET"},
        {"tcpip::Lab-Gen.local::5025::socket", ResourceKind::TcpipSocket,
         "TCPIP0::Lab-Gen.local::5025::SOCKET"},
        {"TCPIP0::[::1]::5025::SOCKET", ResourceKind::TcpipSocket, "TCPIP0::[::1]::5025::SOCKET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto name = ParseResourceName(c.text);
        // Must be an ASSERT, since the next lines dereference the optional; a failing row
        // therefore ends the whole test.
        ASSERT_TRUE(name);
        EXPECT_EQ(name->kind, c.kind);
        EXPECT_EQ(name->canonical, c.canonical);
    }
}

// The host loses the brackets that its canonical spelling keeps, while the zone suffix "%eth0"
// stays. 65535 is the highest port accepted.
TEST(ResourceName, SocketNamesCarryHostAndPort) {
    const auto name = ParseResourceName("TCPIP0::[fe80::1%eth0]::65535::SOCKET");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->host, "fe80::1%eth0");
    EXPECT_EQ(name->port, 65535);
}

TEST(ResourceName, RefusesMalformedNames) {
    // 8 + 240 + 14 = 262 characters, well formed but for the length. The string is a named local
    // because the table keeps only its c_str() pointer.
    const std::string tooLong = "TCPIP0::" + std::string(240, 'h') + "::5025::SOCKET";
    // Several rows sit one step past a limit: VXI address 256 where 255 parses, port 65536 where
    // 65535 parses, and port 0. Signs, outer blanks and a trailing "::" are refused, not trimmed.
    const char* cases[] = {
        "",
        "GPIB0",
        "GPIB0::9",
        "GPIB0::31::INSTR",
        "GPIB0::9::9::9::INSTR",
        "GPIB0::-1::INSTR",
        "GPIB0::+9::INSTR",
        "GPIBX::9::INSTR",
        "GPIB0::9::INSTR::",
        "GPIB0::::INSTR",
        "VXI0::256::INSTR",
        "VXI0::8::SOCKET",
        "TCPIP0::127.0.0.1::0::SOCKET",
        "TCPIP0::127.0.0.1::65536::SOCKET",
        "TCPIP0::127.0.0.1::5025::INSTR",
        "TCPIP0::bad host::5025::SOCKET",
        "TCPIP0::-host::5025::SOCKET",
        "TCPIP0::host;rm::5025::SOCKET",
        "ASRL1::INSTR",
        "USB0::0x1234::0x5678::SN::INSTR",
        " GPIB0::9::INSTR",
        tooLong.c_str(),
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseResourceName(text));
    }
}

// Plain numbers, so that reordering ResourceKind cannot shift the codes unnoticed.
TEST(ResourceName, InterfaceTypesAreTheVisaCodes) {
    EXPECT_EQ(InterfaceType(ResourceKind::GpibInstr), 1);
    EXPECT_EQ(InterfaceType(ResourceKind::VxiInstr), 2);
    EXPECT_EQ(InterfaceType(ResourceKind::GpibVxiInstr), 3);
    EXPECT_EQ(InterfaceType(ResourceKind::TcpipSocket), 6);
}

} // namespace
} // namespace k2260::visa
