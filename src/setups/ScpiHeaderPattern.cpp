/*
 * Decides whether a header names a command by parsing both texts on each call and matching them
 * piece by piece. The pattern becomes a list of nodes with their alternative mnemonics, the header
 * a list of words with numeric suffixes, and a recursive walk pairs them off. Nodes and words are
 * views into the two texts, so they last only as long as those do. A text that cannot be parsed
 * matches nothing.
 */
#include "setups/ScpiHeaderPattern.h"

#include <charconv>
#include <optional>
#include <vector>

namespace scpi_header {

namespace {

constexpr char kSeparator = ':';

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Handles ASCII letters only, so the result does not depend on the locale.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) {
            return false;
        }
    }
    return true;
}

// A word split into its letters and its numeric suffix; no suffix counts as 1.
struct Word {
    std::string_view name;
    long suffix = 1;
};

// Digits are taken from the end: "OUTP2" gives OUTP and 2, "VOLT" gives VOLT and 1. Nothing comes
// back for an empty text, for digits alone or for a suffix too large for a long.
std::optional<Word> SplitWord(std::string_view text) {
    std::size_t letters = text.size();
    while (letters > 0 && IsDigit(text[letters - 1])) {
        --letters;
    }
    Word word{text.substr(0, letters), 1};
    if (word.name.empty()) {
        return std::nullopt;
    }
    if (letters < text.size()) {
        const std::string_view digits = text.substr(letters);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), word.suffix);
        if (error != std::errc() || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
    }
    return word;
}

struct Mnemonic {
    std::string_view longForm;
    std::string_view shortForm;
    long suffix;

    // The suffix has to agree too, so "OUTP2" is not taken for OUTPut. A form between the short
    // and the long one, such as "OUTPU", is refused.
    bool Takes(const Word& word) const {
        return word.suffix == suffix && (EqualsIgnoringCase(word.name, shortForm) ||
                                         EqualsIgnoringCase(word.name, longForm));
    }
};

struct Node {
    std::vector<Mnemonic> alternatives;
    bool optional = false;
};

// The short form is the run of capitals at the start: "FSKey" gives FSK, while "MODE" gives one
// word for both forms. A name without a leading capital makes the whole pattern invalid.
std::optional<Mnemonic> ParseMnemonic(std::string_view text) {
    const auto word = SplitWord(text);
    if (!word) {
        return std::nullopt;
    }
    std::size_t capitals = 0;
    while (capitals < word->name.size() && IsUpper(word->name[capitals])) {
        ++capitals;
    }
    if (capitals == 0) {
        return std::nullopt;
    }
    return Mnemonic{word->name, word->name.substr(0, capitals), word->suffix};
}

// The body of one node: mnemonics separated by '|', each with or without its ':'.
std::optional<Node> ParseNode(std::string_view body, bool optional) {
    Node node{{}, optional};
    while (true) {
        const std::size_t bar = body.find('|');
        std::string_view text = body.substr(0, bar);
        // The colon may stand on either side, as in "[SOURce:]" and "[:LEVel]"; left on, it would
        // become part of the name.
        if (!text.empty() && text.front() == kSeparator) {
            text.remove_prefix(1);
        }
        if (!text.empty() && text.back() == kSeparator) {
            text.remove_suffix(1);
        }
        const auto mnemonic = ParseMnemonic(text);
        if (!mnemonic) {
            return std::nullopt;
        }
        node.alternatives.push_back(*mnemonic);
        if (bar == std::string_view::npos) {
            return node;
        }
        body.remove_prefix(bar + 1);
    }
}

// "[SOURce:]PM:UNIT[:ANGLe]" gives four nodes, the first and last optional. A bracket that is
// never closed fails the pattern.
std::optional<std::vector<Node>> ParsePattern(std::string_view pattern) {
    std::vector<Node> nodes;
    std::size_t at = 0;
    while (at < pattern.size()) {
        if (pattern[at] == kSeparator) {
            ++at;
            continue;
        }
        const bool optional = pattern[at] == '[';
        const std::size_t begin = optional ? at + 1 : at;
        const std::size_t end =
            optional ? pattern.find(']', begin) : pattern.find_first_of(":[", begin);
        if (optional && end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
        auto node = ParseNode(pattern.substr(begin, stop - begin), optional);
        if (!node) {
            return std::nullopt;
        }
        nodes.push_back(std::move(*node));
        at = optional ? stop + 1 : stop;
    }
    return nodes;
}

// An empty word fails the header, be it from "VOLT::OFFS", a trailing colon or an empty header.
std::optional<std::vector<Word>> SplitHeader(std::string_view header) {
    if (!header.empty() && header.front() == kSeparator) {
        header.remove_prefix(1);
    }
    std::vector<Word> words;
    while (true) {
        const std::size_t colon = header.find(kSeparator);
        const auto word = SplitWord(header.substr(0, colon));
        if (!word) {
            return std::nullopt;
        }
        words.push_back(*word);
        if (colon == std::string_view::npos) {
            return words;
        }
        header.remove_prefix(colon + 1);
    }
}

// Lets the node take the word first and, if the rest then fails, leaves an optional node out. For
// "OUTP:FILT:STAT" against "OUTPut:FILTer[:LPASs][:STATe]", LPASs does not take STAT and is left
// out, then STATe takes it. Both lists must be used up, so surplus words fail.
bool MatchFrom(const std::vector<Node>& nodes, std::size_t node, const std::vector<Word>& words,
               std::size_t word) {
    if (node == nodes.size()) {
        return word == words.size();
    }
    if (word < words.size()) {
        for (const Mnemonic& mnemonic : nodes[node].alternatives) {
            if (mnemonic.Takes(words[word]) && MatchFrom(nodes, node + 1, words, word + 1)) {
                return true;
            }
        }
    }
    return nodes[node].optional && MatchFrom(nodes, node + 1, words, word);
}

} // namespace

bool Matches(std::string_view pattern, std::string_view header) {
    if (!pattern.empty() && pattern.front() == '*') {
        return EqualsIgnoringCase(pattern, header);
    }
    const auto nodes = ParsePattern(pattern);
    const auto words = SplitHeader(header);
    return nodes && words && !nodes->empty() && MatchFrom(*nodes, 0, *words, 0);
}

} // namespace scpi_header
