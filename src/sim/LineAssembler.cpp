/*
 * Splits a byte stream into lines at LF, carrying an unfinished tail over to the next call. A line
 * that outgrows the limit is thrown away as it arrives, and its LF then yields one empty entry
 * marked overlong.
 */
#include "LineAssembler.h"

namespace k2260sim {

void LineAssembler::Feed(std::string_view bytes, std::vector<AssembledLine>& lines) {
    while (!bytes.empty()) {
        const size_t lf = bytes.find('\n');
        const std::string_view chunk = bytes.substr(0, lf);
        if (!discarding_) {
            if (partial_.size() + chunk.size() > maxLineLength_) {
                discarding_ = true;
                partial_.clear();
                partial_.shrink_to_fit();
            } else {
                partial_.append(chunk);
            }
        }
        if (lf == std::string_view::npos) {
            return;
        }
        bytes.remove_prefix(lf + 1);
        if (discarding_) {
            lines.push_back({{}, true});
            discarding_ = false;
            continue;
        }
        // The CR still counted toward the length limit, which was checked above.
        if (!partial_.empty() && partial_.back() == '\r') {
            partial_.pop_back();
        }
        lines.push_back({std::move(partial_), false});
        partial_.clear();
    }
}

} // namespace k2260sim
