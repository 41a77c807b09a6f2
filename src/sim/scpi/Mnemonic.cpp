/*
 * Compares command words with their short and long forms and separates numeric suffixes from
 * names. All case folding goes through one character helper, so stored forms and received words
 * are treated alike.
 */
#include "scpi/Mnemonic.h"

#include <cctype>
#include <charconv>

namespace k2260sim {

namespace {

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = Upper(c);
    }
    return out;
}

// The short form stops at the first lower-case letter: "FREQuency" gives n = 4 and "FREQ". A
// pattern without lower-case letters has two equal forms.
Mnemonic::Mnemonic(std::string_view pattern) : long_(ToUpper(pattern)) {
    size_t n = 0;
    while (n < pattern.size() && !std::islower(static_cast<unsigned char>(pattern[n]))) {
        ++n;
    }
    short_ = std::string(pattern.substr(0, n));
}

// "freq" and "Frequency" match, but "FREQU" equals neither form and is refused.
bool Mnemonic::Matches(std::string_view word) const {
    return EqualsIgnoringCase(word, short_) || EqualsIgnoringCase(word, long_);
}

SuffixedWord SplitSuffix(std::string_view word) {
    size_t n = word.size();
    while (n > 0 && std::isdigit(static_cast<unsigned char>(word[n - 1]))) {
        --n;
    }
    if (n == word.size()) {
        return {word, std::nullopt};
    }
    std::string_view digits = word.substr(n);
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Only digits reach from_chars here, so its one possible failure is a value too large for int.
    if (result.ec != std::errc()) {
        value = -1;
    }
    return {word.substr(0, n), value};
}

} // namespace k2260sim
