// Command header patterns in the usual SCPI notation: "[SOURce:]FREQuency[:CW|:FIXed]",
// "OUTPut#:IMPedance", "SYSTem:ERRor[:NEXT]?". Square brackets mark an optional node, '|'
// separates alternatives, '#' marks the one node whose numeric suffix the command uses, a
// trailing '?' marks a query-only pattern. A node without '#' takes no suffix other than 1.
#pragma once

#include "scpi/Mnemonic.h"
#include "scpi/ProgramMessage.h"

#include <optional>
#include <string_view>
#include <vector>

namespace k2260sim {

enum class HeaderMatch {
    kNone,             // the nodes are not this pattern's
    kSuffixOutOfRange, // the nodes are this pattern's, but a suffix is not allowed
    kMatch,
};

struct HeaderMatchResult {
    HeaderMatch match = HeaderMatch::kNone;
    int suffix = 1; // the suffix of the '#' node (1 when omitted or when there is none)
};

class HeaderPattern {
public:
    explicit HeaderPattern(std::string_view pattern);

    // Matches header nodes; the '#' node's suffix must lie in [suffixMin, suffixMax].
    HeaderMatchResult Match(const std::vector<HeaderNode>& nodes, int suffixMin,
                            int suffixMax) const;
    bool QueryOnly() const { return queryOnly_; }

private:
    struct Alternative {
        Mnemonic mnemonic;
        bool takesSuffix;
    };
    struct Node {
        std::vector<Alternative> alternatives;
        bool optional;
    };

    void Walk(size_t patternIndex, size_t nodeIndex, const std::vector<HeaderNode>& nodes,
              int suffixMin, int suffixMax, std::optional<int> suffix, bool suffixOk,
              HeaderMatchResult& best) const;

    std::vector<Node> nodes_;
    bool queryOnly_ = false;
};

} // namespace k2260sim
