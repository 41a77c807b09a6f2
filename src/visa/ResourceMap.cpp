#include "ResourceMap.h"

#include "RegularFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <iterator>

namespace k2260::visa {
namespace {

// The fields are views into `text`, which must outlive them. Runs of blanks count as one
// separator, so no field is ever empty; ParseEndpoint relies on that when it calls front().
std::vector<std::string_view> SplitBlanks(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto start = text.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) {
            break;
        }
        auto end = text.find_first_of(" \t", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        fields.push_back(text.substr(start, end - start));
        pos = end;
    }
    return fields;
}

// The whole text must be a number within min..max. "0x0FB7" loses its prefix and is read in base
// 16, giving 4023; a bare "0x" is too short for that branch, is read in base 10, stops at the "x"
// and is refused. A leading zero does not mean octal: "010" is ten.
std::optional<long> ParseInteger(std::string_view text, long min, long max) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        return std::nullopt;
    }
    return value;
}

// A VXI-11 resource as an endpoint: a LAN instrument or the gateway in front of the bus.
bool ParseVxi11Endpoint(std::string_view text, MappedResource& entry) {
    auto name = ParseResourceName(text);
    if (!name || name->kind != ResourceKind::TcpipInstr) {
        return false;
    }
    // The port is not touched: it stays 0 unless a vxi11-port attribute sets it later.
    entry.host = std::move(name->host);
    entry.vxi11Device = std::move(name->device);
    return true;
}

bool ParseEndpoint(std::string_view text, MappedResource& entry) {
    // A "::" marks a full resource name, except in a bracketed address such as "[::1]:5025", which
    // has to go on to the host and port branch.
    if (text.front() != '[' && text.find("::") != std::string_view::npos) {
        return ParseVxi11Endpoint(text, entry);
    }
    // The last colon is the one before the port: "[::1]:5025" splits into "[::1]" and "5025".
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const auto hostText = text.substr(0, colon);
    // An IPv6 address needs its brackets here, or its own colons would hide the port.
    if (hostText.find(':') != std::string_view::npos && hostText.front() != '[') {
        return false;
    }
    auto host = ParseHost(hostText);
    const auto port = ParsePort(text.substr(colon + 1));
    if (!host || !port) {
        return false;
    }
    entry.host = std::move(*host);
    entry.port = *port;
    return true;
}

bool ParseAttribute(std::string_view text, MappedResource& entry, unsigned& seen) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const auto key = text.substr(0, equals);
    const auto value = text.substr(equals + 1);
    static constexpr std::string_view kKeys[] = {"manf", "model", "slot", "vxi11-port",
                                                 "vxi11-pipeline"};
    for (unsigned i = 0; i < std::size(kKeys); ++i) {
        if (key != kKeys[i]) {
            continue;
        }
        if (seen & (1u << i)) {
            return false;
        }
        seen |= 1u << i;
        if (i == 4) {
            entry.vxi11Pipeline = value == "on";
            return value == "on" || value == "off";
        }
        const auto number = i == 2   ? ParseInteger(value, -1, 255)
                            : i == 3 ? ParseInteger(value, 1, 0xFFFF)
                                     : ParseInteger(value, 0, 0xFFFF);
        if (!number) {
            return false;
        }
        if (i == 3) {
            entry.port = static_cast<std::uint16_t>(*number);
        } else if (i == 0) {
            entry.manufacturerId = static_cast<std::uint16_t>(*number);
        } else if (i == 1) {
            entry.modelCode = static_cast<std::uint16_t>(*number);
        } else {
            entry.slot = static_cast<std::int16_t>(*number);
        }
        return true;
    }
    return false;
}

} // namespace

MapLine ParseResourceMapLine(std::string_view line) {
    MapLine result;
    if (line.size() > ResourceMap::kMaxLine) {
        result.kind = MapLine::Kind::Invalid;
        return result;
    }
    line = line.substr(0, line.find('#'));
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const auto fields = SplitBlanks(line);
    if (fields.empty()) {
        return result;
    }
    result.kind = MapLine::Kind::Invalid;
    auto name = ParseResourceName(fields[0]);
    if (!name) {
        return result;
    }
    MappedResource& entry = result.entry;
    std::size_t firstAttribute = 1;
    if (name->kind == ResourceKind::TcpipSocket) {
        if (fields.size() != 1) {
            return result;
        }
        entry.host = name->host;
        entry.port = name->port;
    } else if (name->kind == ResourceKind::TcpipInstr) {
        entry.host = name->host;
        entry.vxi11Device = name->device;
    } else {
        if (fields.size() < 2 || !ParseEndpoint(fields[1], entry)) {
            return result;
        }
        firstAttribute = 2;
    }
    unsigned seen = 0;
    for (std::size_t i = firstAttribute; i < fields.size(); ++i) {
        if (!ParseAttribute(fields[i], entry, seen)) {
            return result;
        }
    }
    // The VXI-11 options belong to a VXI-11 endpoint only.
    if (constexpr unsigned kVxi11Options = 3u << 3;
        (seen & kVxi11Options) && entry.vxi11Device.empty()) {
        return result;
    }
    entry.name = std::move(*name);
    result.kind = MapLine::Kind::Entry;
    return result;
}

ResourceMap ResourceMap::Parse(std::string_view text) {
    ResourceMap map;
    while (!text.empty() && map.entries_.size() < kMaxEntries) {
        const auto end = text.find('\n');
        const auto line = text.substr(0, end);
        // Moving past the line before parsing it guarantees progress. The last line needs no
        // newline.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        auto parsed = ParseResourceMapLine(line);
        // The first line for a name wins. The comparison uses canonical names, so
        // "gpib::09::instr" repeats "GPIB0::9::INSTR".
        if (parsed.kind == MapLine::Kind::Entry && !map.Find(parsed.entry.name.canonical)) {
            map.entries_.push_back(std::move(parsed.entry));
        }
    }
    return map;
}

// Picks the path by environment alone and does not look whether the file exists. An empty variable
// counts as unset.
std::optional<std::filesystem::path> ResourceMap::Location() {
    if (const char* path = std::getenv("K2260_VISA_RESOURCES"); path && *path) {
        return std::filesystem::path(path);
    }
    // The XDG base-directory rule: a relative XDG_CONFIG_HOME is ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        return std::filesystem::path(config) / "k2260" / "visa-resources";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::filesystem::path(home) / ".config" / "k2260" / "visa-resources";
    }
    return std::nullopt;
}

ResourceMap ResourceMap::Load() {
    const auto path = Location();
    if (!path) {
        return {};
    }
    const auto text = ReadRegularFile(*path, kMaxFileSize);
    return text ? Parse(*text) : ResourceMap{};
}

// Ignores case but does not canonicalize: "gpib0::9::instr" is found, "GPIB::9::INSTR" is not, as
// its board number is missing. The pointer leads into entries_ and is valid only as long as the
// map lives and is not changed.
const MappedResource* ResourceMap::Find(std::string_view canonicalName) const {
    // Host names are case-insensitive, so resource names are too.
    const auto sameName = [&](const std::string& canonical) {
        return std::equal(
            canonical.begin(), canonical.end(), canonicalName.begin(), canonicalName.end(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    };
    for (const auto& entry : entries_) {
        if (sameName(entry.name.canonical)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace k2260::visa
