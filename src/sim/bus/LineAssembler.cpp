/*
 * Joins the chunks of a byte stream into lines, with partial_ and discarding_ carrying an
 * unfinished line from one Feed to the next.
 */
#include "bus/LineAssembler.h"

namespace k2260sim {

void LineAssembler::Feed(std::string_view bytes, std::vector<AssembledLine>& lines) {
    while (!bytes.empty()) {
        const size_t lf = bytes.find('\n');
        const std::string_view chunk = bytes.substr(0, lf);
        // A CR still counts here: with a limit of 10, ten characters plus CR make 11, which is
        // overlong.
        if (!discarding_ && partial_.size() + chunk.size() > maxLineLength_) {
            discarding_ = true;
            partial_.clear();
            partial_.shrink_to_fit();
        }
        partial_.append(chunk);
        if (discarding_ && partial_.size() > kOverlongTail) {
            partial_.erase(0, partial_.size() - kOverlongTail);
        }
        if (lf == std::string_view::npos) {
            return;
        }
        bytes.remove_prefix(lf + 1);
        if (!partial_.empty() && partial_.back() == '\r') {
            partial_.pop_back();
        }
        lines.push_back({std::move(partial_), discarding_});
        partial_.clear();
        discarding_ = false;
    }
}

void LineAssembler::Finish(std::vector<AssembledLine>& lines) {
    if (!partial_.empty() || discarding_) {
        // Borrows Feed's path, so a trailing CR goes and the state resets.
        Feed("\n", lines);
    }
}

} // namespace k2260sim
