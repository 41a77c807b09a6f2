// Input: an expression, a NUL byte, then a resource name (or only a name, matched by "?*").
#include "ResourceExpression.h"
#include "ResourceName.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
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
    return 0;
}
