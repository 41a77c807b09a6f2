// Input: lines, each an expression, a NUL byte, then a resource name (or only a name, matched
// by "?*"). Neither holds a line feed, so one input carries several cases.
#include "ResourceExpression.h"
#include "ResourceName.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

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
