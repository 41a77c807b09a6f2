#include "ResourceName.h"

#include "visa.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace k2260::visa {
namespace {

// Splits at "::", except inside a bracketed IPv6 address such as "[::1]".
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t from = 0;
        // The search starts at the closing bracket when the rest begins with one: in
        // "[::1]::5025::SOCKET" it starts at index 4 and finds the separator at 5, so the first
        // field is "[::1]". Without a closing bracket the text is split like any other. There is
        // always at least one field, possibly empty, so callers may use front() and back().
        if (!text.empty() && text.front() == '[') {
            from = text.find(']');
            from = from == std::string_view::npos ? 0 : from;
        }
        const auto at = text.find("::", from);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return fields;
        }
        text.remove_prefix(at + 2);
    }
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: toupper is undefined for negative values, which a plain char above 127
        // can be.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Decimal digits only, since from_chars takes no sign for an unsigned type. Five digits at most
// cannot overflow, and leading zeros count towards the five: "00009" is 9, "000009" is refused.
std::optional<unsigned> ParseNumber(std::string_view text, unsigned max) {
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

struct Interface {
    ResourceKind kind;
    unsigned board;
};

// "GPIB-VXI" is tried before "GPIB" so that its hyphen is not taken for a board number.
std::optional<Interface> ParseInterface(std::string_view field) {
    static constexpr struct {
        std::string_view keyword;
        ResourceKind kind;
    } kKeywords[] = {{"GPIB-VXI", ResourceKind::GpibVxiInstr},
                     {"GPIB", ResourceKind::GpibInstr},
                     {"VXI", ResourceKind::VxiInstr},
                     {"TCPIP", ResourceKind::TcpipSocket}};
    for (const auto& entry : kKeywords) {
        // The first keyword that fits settles the matter: whatever follows it must be a board
        // number up to 999 or nothing, which means board 0. "GPIB-VXI2" gives board 2; "GPIBX" is
        // refused and not tried against the later keywords.
        if (field.size() >= entry.keyword.size() &&
            EqualsNoCase(field.substr(0, entry.keyword.size()), entry.keyword)) {
            const auto digits = field.substr(entry.keyword.size());
            if (digits.empty()) {
                return Interface{entry.kind, 0};
            }
            const auto board = ParseNumber(digits, 999);
            if (!board) {
                return std::nullopt;
            }
            return Interface{entry.kind, *board};
        }
    }
    return std::nullopt;
}

const char* Keyword(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::GpibInstr:
        return "GPIB";
    case ResourceKind::VxiInstr:
        return "VXI";
    case ResourceKind::GpibVxiInstr:
        return "GPIB-VXI";
    case ResourceKind::TcpipSocket:
    case ResourceKind::TcpipInstr:
        return "TCPIP";
    }
    return "";
}

bool IsHostNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// VXI-11 device names as instruments and gateways give them: "inst0", "gpib0,9", "gpib0,9,2".
// They start with a letter, so that "host::5025::INSTR", a SOCKET name gone wrong, is refused.
bool IsDeviceName(std::string_view text) {
    // The comma separates the parts of a gateway device such as "gpib0,9". Colons and blanks are
    // refused, so a device name cannot break the "::" fields or the blank-separated fields of a
    // map line.
    return !text.empty() && text.size() <= 64 &&
           std::isalpha(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return IsHostNameChar(c) || c == ','; });
}

} // namespace

// Checks length and characters only; it neither resolves the name nor parses the address. "[::1]"
// gives "::1", while "::1" without brackets is refused, because a colon is no host name character.
std::optional<std::string> ParseHost(std::string_view text) {
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        const auto inner = text.substr(1, text.size() - 2);
        if (inner.empty() || inner.size() > 45) {
            return std::nullopt;
        }
        for (const char c : inner) {
            // Hex digits, separators and a zone id such as "%eth0".
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != ':' && c != '.' && c != '%') {
                return std::nullopt;
            }
        }
        return std::string(inner);
    }
    if (text.empty() || text.size() > 253 || text.front() == '-' || text.front() == '.') {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!IsHostNameChar(c)) {
            return std::nullopt;
        }
    }
    return std::string(text);
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    const auto port = ParseNumber(text, 65535);
    if (!port || *port == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*port);
}

namespace {

// Expects three or four fields with "INSTR" last, as ParseFields has checked, and a `name` whose
// canonical string already holds the keyword and board.
std::optional<ResourceName> ParseTcpipInstr(const std::vector<std::string_view>& fields,
                                            ResourceName name) {
    auto host = ParseHost(fields[1]);
    // With three fields the device was left out, and the canonical name spells out the default:
    // "TCPIP::scope::INSTR" becomes "TCPIP0::scope::inst0::INSTR", the same as when it is given.
    const std::string_view device = fields.size() == 4 ? fields[2] : "inst0";
    if (!host || !IsDeviceName(device)) {
        return std::nullopt;
    }
    name.kind = ResourceKind::TcpipInstr;
    name.host = std::move(*host);
    // Lower case, as devices and gateways spell their names ("inst0", "gpib0,9"): a program
    // that upper-cases its resource names still reaches them and their map lines.
    name.device = std::string(device);
    std::transform(name.device.begin(), name.device.end(), name.device.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Uses the host field, not name.host: the brackets of an IPv6 address must stay in the
    // canonical name, or it could not be split again.
    name.canonical += "::" + std::string(fields[1]) + "::" + name.device + "::INSTR";
    return name;
}

std::optional<ResourceName> ParseFields(std::string_view text) {
    const auto fields = SplitFields(text);
    const auto interface = ParseInterface(fields.front());
    if (!interface) {
        return std::nullopt;
    }
    ResourceName name;
    name.kind = interface->kind;
    name.board = static_cast<std::uint16_t>(interface->board);
    name.canonical = Keyword(interface->kind) + std::to_string(interface->board);
    const auto& last = fields.back();
    switch (interface->kind) {
    case ResourceKind::GpibInstr: {
        if ((fields.size() != 3 && fields.size() != 4) || !EqualsNoCase(last, "INSTR")) {
            return std::nullopt;
        }
        for (std::size_t i = 1; i + 1 < fields.size(); ++i) {
            const auto address = ParseNumber(fields[i], 30);
            if (!address) {
                return std::nullopt;
            }
            name.canonical += "::" + std::to_string(*address);
        }
        name.canonical += "::INSTR";
        return name;
    }
    case ResourceKind::VxiInstr:
    case ResourceKind::GpibVxiInstr: {
        if (fields.size() != 3 || !EqualsNoCase(last, "INSTR")) {
            return std::nullopt;
        }
        const auto logicalAddress = ParseNumber(fields[1], 255);
        if (!logicalAddress) {
            return std::nullopt;
        }
        name.canonical += "::" + std::to_string(*logicalAddress) + "::INSTR";
        return name;
    }
    case ResourceKind::TcpipSocket:
    case ResourceKind::TcpipInstr: {
        if ((fields.size() == 3 || fields.size() == 4) && EqualsNoCase(last, "INSTR")) {
            return ParseTcpipInstr(fields, std::move(name));
        }
        if (fields.size() != 4 || !EqualsNoCase(last, "SOCKET")) {
            return std::nullopt;
        }
        auto host = ParseHost(fields[1]);
        const auto port = ParsePort(fields[2]);
        if (!host || !port) {
            return std::nullopt;
        }
        name.host = std::move(*host);
        name.port = *port;
        name.canonical += "::" + std::string(fields[1]) + "::" + std::to_string(*port) + "::SOCKET";
        return name;
    }
    }
    return std::nullopt;
}

} // namespace

std::optional<ResourceName> ParseResourceName(std::string_view text) {
    // The canonical spelling may be longer than the given one (board number added), and both
    // must fit the VI_FIND_BUFLEN buffers of viFindRsrc and VI_ATTR_RSRC_NAME.
    if (text.size() >= VI_FIND_BUFLEN) {
        return std::nullopt;
    }
    // The second length check needs the finished name: "GPIB" grows by a digit and an omitted
    // device adds "::inst0". Stopping one short of VI_FIND_BUFLEN leaves room for the terminating
    // zero.
    auto name = ParseFields(text);
    if (!name || name->canonical.size() >= VI_FIND_BUFLEN) {
        return std::nullopt;
    }
    return name;
}

std::uint16_t InterfaceType(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::GpibInstr:
        return VI_INTF_GPIB;
    case ResourceKind::VxiInstr:
        return VI_INTF_VXI;
    case ResourceKind::GpibVxiInstr:
        return VI_INTF_GPIB_VXI;
    case ResourceKind::TcpipSocket:
    case ResourceKind::TcpipInstr:
        return VI_INTF_TCPIP;
    }
    return 0;
}

const char* ResourceClass(ResourceKind kind) {
    return kind == ResourceKind::TcpipSocket ? "SOCKET" : "INSTR";
}

} // namespace k2260::visa
