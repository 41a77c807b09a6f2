// Input: lines, each an expression, a NUL byte, then a resource name (or only a name, matched
// by "?*"). Neither holds a line feed, so one input carries several cases. Each name also goes
// through viParseRsrcEx, which must agree with the parser.
#include "ResourceExpression.h"
#include "ResourceName.h"
#include "visa.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

ViSession ResourceManager() {
    static const ViSession rm = [] {
        // No map: only LAN names resolve, whatever the machine's own map holds.
        ::setenv("K2260_VISA_RESOURCES", "/nonexistent/k2260-fuzz-map", 1);
        ViSession session = VI_NULL;
        if (viOpenDefaultRM(&session) != VI_SUCCESS) {
            std::abort();
        }
        return session;
    }();
    return rm;
}

void CheckParseRsrcEx(std::string_view nameText) {
    std::string name(nameText.substr(0, nameText.find('\0')));
    ViUInt16 type = 0;
    ViUInt16 number = 0;
    std::array<ViChar, VI_FIND_BUFLEN> resourceClass{};
    std::array<ViChar, VI_FIND_BUFLEN> unaliased{};
    std::array<ViChar, VI_FIND_BUFLEN> alias{};
    const ViStatus status = viParseRsrcEx(ResourceManager(), name.data(), &type, &number,
                                          resourceClass.data(), unaliased.data(), alias.data());
    const auto parsed = k2260::visa::ParseResourceName(name);
    const bool lan = parsed && (parsed->kind == k2260::visa::ResourceKind::TcpipSocket ||
                                parsed->kind == k2260::visa::ResourceKind::TcpipInstr);
    if ((status == VI_SUCCESS) != lan) {
        std::abort();
    }
    if (status == VI_SUCCESS &&
        (parsed->canonical != unaliased.data() || type != VI_INTF_TCPIP ||
         number != parsed->board ||
         std::strcmp(resourceClass.data(), k2260::visa::ResourceClass(parsed->kind)) != 0)) {
        std::abort();
    }
    if (status != VI_SUCCESS && status != VI_ERROR_INV_RSRC_NAME &&
        status != VI_ERROR_RSRC_NFOUND) {
        std::abort();
    }
}

void CheckCase(std::string_view input) {
    const auto split = input.find('\0');
    const auto expressionText = split == std::string_view::npos ? "?*" : input.substr(0, split);
    const auto nameText = split == std::string_view::npos ? input : input.substr(split + 1);
    if (const auto name = k2260::visa::ParseResourceName(nameText)) {
        // A canonical name parses again to itself.
        const auto again = k2260::visa::ParseResourceName(name->canonical);
        if (!again || again->canonical != name->canonical) {
            std::abort();
        }
    }
    if (const auto expression = k2260::visa::ResourceExpression::Compile(expressionText)) {
        expression->Matches(nameText);
    }
    CheckParseRsrcEx(nameText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (;;) {
        const auto end = input.find('\n');
        CheckCase(input.substr(0, end));
        if (end == std::string_view::npos) {
            return 0;
        }
        input.remove_prefix(end + 1);
    }
}
