// The VISA resource names our library serves, parsed strictly and spelled canonically.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace k2260::visa {

enum class ResourceKind { GpibInstr, VxiInstr, GpibVxiInstr, TcpipSocket, TcpipInstr };

struct ResourceName {
    ResourceKind kind = ResourceKind::TcpipSocket;
    // Upper-case keywords, board number always present, numbers without leading zeros:
    // "gpib::09::instr" becomes "GPIB0::9::INSTR". Hosts keep the user's spelling.
    std::string canonical;
    std::uint16_t board = 0; // the interface number, 0 when the name gives none
    std::string host;        // TCPIP SOCKET and INSTR only
    std::uint16_t port = 0;
    std::string device; // TCPIP INSTR only: the VXI-11 device name, "inst0" when omitted
};

// Accepts GPIB[n]::primary[::secondary]::INSTR, VXI[n]::la::INSTR, GPIB-VXI[n]::la::INSTR and
// TCPIP[n]::host::port::SOCKET and TCPIP[n]::host[::device]::INSTR (host a name, a dotted
// address or a bracketed IPv6 address; device a VXI-11 device name such as "inst0" or
// "gpib0,9"), keywords in any case. Anything else, or a name longer than VI_FIND_BUFLEN - 1, is
// refused.
std::optional<ResourceName> ParseResourceName(std::string_view text);

// A host as it may appear in a SOCKET name or a resource-map endpoint; brackets of an IPv6
// address are kept in `text` and stripped in the returned value.
std::optional<std::string> ParseHost(std::string_view text);

// 1..65535, decimal digits only.
std::optional<std::uint16_t> ParsePort(std::string_view text);

// The VISA interface type code (VI_INTF_*) of a resource kind.
std::uint16_t InterfaceType(ResourceKind kind);

// VI_ATTR_RSRC_CLASS: "INSTR" or "SOCKET".
const char* ResourceClass(ResourceKind kind);

} // namespace k2260::visa
