/*
 * Compiles a textual command pattern into a list of nodes once, then compares parsed headers with
 * it by a recursive search. The constructor builds the nodes; Match starts Walk at the first node
 * of both lists and returns the best result found. Walk tries every way of taking or omitting
 * optional nodes, and all branches write to the one shared result.
 */
#include "scpi/HeaderPattern.h"

namespace k2260sim {

namespace {

std::string_view StripColons(std::string_view text) {
    while (!text.empty() && text.front() == ':') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ':') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

// "[SOURce:]FREQuency[:CW|:FIXed]" becomes three nodes: an optional SOURce, a required FREQuency,
// and an optional node with the alternatives CW and FIXed.
HeaderPattern::HeaderPattern(std::string_view pattern) {
    if (!pattern.empty() && pattern.back() == '?') {
        queryOnly_ = true;
        pattern.remove_suffix(1);
    }
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == ':') {
            ++i;
            continue;
        }
        const bool optional = pattern[i] == '[';
        // A bracketed node runs to its ']', colons included, while a plain one ends at the next
        // ':' or '['. A missing end takes the rest of the pattern.
        const size_t end = optional ? pattern.find(']', i) : pattern.find_first_of(":[", i);
        const size_t stop = end == std::string_view::npos ? pattern.size() : end;
        std::string_view body = pattern.substr(optional ? i + 1 : i, stop - (optional ? i + 1 : i));
        i = optional ? stop + 1 : stop;
        Node node{{}, optional};
        while (!body.empty()) {
            const size_t bar = body.find('|');
            std::string_view word = StripColons(body.substr(0, bar));
            body = bar == std::string_view::npos ? std::string_view{} : body.substr(bar + 1);
            const bool takesSuffix = !word.empty() && word.back() == '#';
            if (takesSuffix) {
                word.remove_suffix(1);
            }
            node.alternatives.push_back({Mnemonic(word), takesSuffix});
        }
        nodes_.push_back(std::move(node));
    }
}

HeaderMatchResult HeaderPattern::Match(const std::vector<HeaderNode>& nodes, int suffixMin,
                                       int suffixMax) const {
    HeaderMatchResult best;
    Walk(0, 0, nodes, suffixMin, suffixMax, std::nullopt, true, best);
    return best;
}

void HeaderPattern::Walk(size_t patternIndex, size_t nodeIndex,
                         const std::vector<HeaderNode>& nodes, int suffixMin, int suffixMax,
                         std::optional<int> suffix, bool suffixOk, HeaderMatchResult& best) const {
    // A full match ends the search, but an out-of-range result does not, since another path may
    // still match with allowed suffixes.
    if (best.match == HeaderMatch::kMatch) {
        return;
    }
    if (patternIndex == nodes_.size()) {
        if (nodeIndex == nodes.size()) {
            // Both lists must end together. A bad suffix is carried along to this point instead of
            // ending the path, so that it is reported only when all the names fit.
            best.match = suffixOk ? HeaderMatch::kMatch : HeaderMatch::kSuffixOutOfRange;
            best.suffix = suffix.value_or(1);
        }
        return;
    }
    const Node& pattern = nodes_[patternIndex];
    if (nodeIndex < nodes.size()) {
        const HeaderNode& node = nodes[nodeIndex];
        for (const Alternative& alternative : pattern.alternatives) {
            if (!alternative.mnemonic.Matches(node.name)) {
                continue;
            }
            // An absent suffix reads as 1, so "OUTP" and "OUTP1" are equal. With a range of 1 to
            // 2, "OUTP3" fits OUTPut# by name but clears suffixOk.
            const int given = node.suffix.value_or(1);
            const bool ok =
                alternative.takesSuffix ? given >= suffixMin && given <= suffixMax : given == 1;
            Walk(patternIndex + 1, nodeIndex + 1, nodes, suffixMin, suffixMax,
                 alternative.takesSuffix ? std::optional<int>(given) : suffix, suffixOk && ok,
                 best);
        }
    }
    // Omission is tried even after the node was matched by name, and leaves nodeIndex where it is.
    if (pattern.optional) {
        // An omitted '#' node counts as suffix 1, which must lie in the range as well.
        bool ok = true;
        for (const Alternative& alternative : pattern.alternatives) {
            ok = ok && (!alternative.takesSuffix || (suffixMin <= 1 && 1 <= suffixMax));
        }
        Walk(patternIndex + 1, nodeIndex, nodes, suffixMin, suffixMax, suffix, suffixOk && ok,
             best);
    }
}

} // namespace k2260sim
