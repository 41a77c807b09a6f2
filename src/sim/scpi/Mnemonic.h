// Program mnemonics: the short and long form written in one word ("FREQuency": short "FREQ",
// long "FREQUENCY"), matched case-insensitively on exactly one of the two forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace k2260sim {

class Mnemonic {
public:
    // The leading upper-case letters (and digits) form the short form, the whole word the long.
    explicit Mnemonic(std::string_view pattern);

    bool Matches(std::string_view word) const;
    const std::string& ShortForm() const { return short_; }

private:
    std::string short_;
    std::string long_;
};

// A word of a header or of character data split into its letters and its trailing decimal
// suffix ("LAY1" -> "LAY", 1). The suffix is absent when the word does not end in digits; it
// is -1 when the digits do not fit a 32-bit number.
struct SuffixedWord {
    std::string_view name;
    std::optional<int> suffix;
};
SuffixedWord SplitSuffix(std::string_view word);

std::string ToUpper(std::string_view text);

} // namespace k2260sim
