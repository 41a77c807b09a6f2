/*
 * Translates between the positions in the setting tables and what goes over the bus: tokens out,
 * text or numeric replies in. A lookup that fails gives nullptr or -1, which callers must test
 * before use.
 */
#include "instrument/TokenTables.h"

#include <algorithm>
#include <string_view>

namespace tokens {

const char* SendToken(TokenList sendTokens, int16_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sendTokens.size()) {
        return nullptr;
    }
    return sendTokens[static_cast<std::size_t>(index)];
}

int16_t LookupReply(TokenList replies, const char* buffer, std::size_t bufferSize) {
    if (buffer == nullptr) {
        return -1;
    }
    // The driver may fill the whole buffer without a terminator; never read past it.
    const char* end = std::find(buffer, buffer + bufferSize, '\0');
    std::string_view reply(buffer, static_cast<std::size_t>(end - buffer));
    // The limit counts the line feed too, since that is removed only afterwards.
    if (reply.size() > kReplyBufferSize - 1) {
        return -1;
    }
    // One line feed goes, so "SIN\n" matches "SIN"; a CR before it would stay and prevent a match.
    if (!reply.empty() && reply.back() == '\n') {
        reply.remove_suffix(1);
    }
    for (std::size_t i = 0; i < replies.size(); ++i) {
        if (reply == replies[i]) {
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}

int16_t LookupNumber(NumberList answers, double answer) {
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // No tolerance: 50.0001 does not match 50, and NaN matches nothing.
        if (answers[i] == answer) {
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}

} // namespace tokens
