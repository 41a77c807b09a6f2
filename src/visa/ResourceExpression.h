// VISA resource expressions ("?*INSTR", "GPIB?*INSTR", "(VXI|GPIB)[0-9]*::?*"), matched against
// whole resource names, case-insensitively.
//   ?        any one character          \c     the character c itself
//   [list]   one character of the list  [^list] one character not in it (ranges a-z allowed)
//   x*  x+   zero or more / one or more of the preceding character or group
//   a|b      either whole side          (exp)  grouping
// A "*" or "+" with nothing before it (at the start, after "(" or "|") stands for any run of
// characters, so the glob "*" also works. The attribute part "{...}" is not supported.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace k2260::visa {

class ResourceExpression {
public:
    // nullptr when the expression is malformed (unbalanced brackets or parentheses, a trailing
    // backslash, an empty class, an attribute part) or longer than 1024 characters.
    static std::unique_ptr<ResourceExpression> Compile(std::string_view expression);

    ~ResourceExpression();
    ResourceExpression(const ResourceExpression&) = delete;
    ResourceExpression& operator=(const ResourceExpression&) = delete;

    bool Matches(std::string_view name) const;

    struct State;

private:
    ResourceExpression() = default;

    std::vector<State> states_;
    int start_ = 0;
};

} // namespace k2260::visa
