// The resource map: which GPIB and VXI resources exist, the TCP endpoint that stands for each,
// and what VISA reports about them. One resource per line, fields separated by blanks or tabs,
// "#" starts a comment:
//
//   # name            endpoint         attributes (optional, any order)
//   GPIB0::9::INSTR   127.0.0.1:5025
//   VXI0::8::INSTR    127.0.0.1:5026   manf=0x0FB7 model=0x0126 slot=8
//   TCPIP0::127.0.0.1::5025::SOCKET
//   TCPIP0::127.0.0.1::inst0::INSTR  vxi11-port=1024 vxi11-pipeline=off
//   GPIB0::9::INSTR   TCPIP0::gw.example::gpib0,9::INSTR
//
// GPIB, VXI and GPIB-VXI INSTR names need an endpoint: "host:port" (IPv6 as "[addr]:port") for
// a raw SCPI socket, or a TCPIP INSTR name for a VXI-11 device (a LAN instrument or a
// gateway's "gpib0,N"). A VXI-11 resource's core port comes from the host's portmapper unless
// vxi11-port names it (for hosts whose portmapper is out of reach). A query goes to a VXI-11
// device in one round trip, its device_read sent right behind its device_write, unless
// vxi11-pipeline=off (for a server that cannot take a second call before it answered the
// first). manf and model (0..0xFFFF,
// decimal or 0x hex) are reported as VI_ATTR_MANF_ID and VI_ATTR_MODEL_CODE (not supported when
// absent); slot (-1..255) as VI_ATTR_SLOT, -1 when absent. A SOCKET line names only the resource,
// so that a search finds it. A malformed line is skipped; so is a second line for a name already
// given.
//
// Location: the file named by K2260_VISA_RESOURCES; else $XDG_CONFIG_HOME/k2260/visa-resources;
// else ~/.config/k2260/visa-resources. No file means no mapped resources.
#pragma once

#include "ResourceName.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k2260::visa {

struct MappedResource {
    ResourceName name;
    std::string host; // the endpoint; for SOCKET lines the name's own host and port
    std::uint16_t port = 0;
    // The VXI-11 device on `host` (port: its core port, 0 = ask the portmapper); empty for a
    // raw socket endpoint.
    std::string vxi11Device;
    bool vxi11Pipeline = true;
    std::optional<std::uint16_t> manufacturerId;
    std::optional<std::uint16_t> modelCode;
    std::int16_t slot = -1;
};

struct MapLine {
    enum class Kind { Blank, Entry, Invalid } kind = Kind::Blank;
    MappedResource entry;
};

MapLine ParseResourceMapLine(std::string_view line);

class ResourceMap {
public:
    // Entries in file order, duplicates dropped; at most kMaxEntries.
    static ResourceMap Parse(std::string_view text);
    // Reads the file at the configured location; a missing or unreadable file, or one that is
    // no regular file (a FIFO, a device), is an empty map.
    static ResourceMap Load();
    static std::optional<std::filesystem::path> Location();

    const std::vector<MappedResource>& Entries() const { return entries_; }
    const MappedResource* Find(std::string_view canonicalName) const;

    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxFileSize = 1 << 20;
    static constexpr std::size_t kMaxLine = 1024;

private:
    std::vector<MappedResource> entries_;
};

} // namespace k2260::visa
