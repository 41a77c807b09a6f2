#include "ResponseExpected.h"

#include <cstring>

namespace k2260::visa {

bool ExpectsResponse(std::span<const std::uint8_t> message) {
    // Most messages hold no '?' at all: that costs one scan and no parsing.
    if (message.empty() || !std::memchr(message.data(), '?', message.size())) {
        return false;
    }
    const std::size_t size = message.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t c = message[i];
        if (c == '?') {
            return true;
        }
        if (c == '"' || c == '\'') {
            // A doubled quote stands for the quote itself and leaves the string open.
            for (++i; i < size; ++i) {
                if (message[i] == c && (i + 1 == size || message[i + 1] != c)) {
                    break;
                }
                if (message[i] == c) {
                    ++i;
                }
            }
        } else if (c == '#' && i + 1 < size) {
            const std::uint8_t digits = message[i + 1];
            if (digits == '0') {
                return false; // an indefinite block runs to the message's end
            }
            if (digits < '1' || digits > '9') {
                continue;
            }
            const std::size_t count = digits - '0';
            std::size_t length = 0;
            std::size_t at = i + 2;
            for (; at < size && at < i + 2 + count; ++at) {
                if (message[at] < '0' || message[at] > '9') {
                    return false; // no block after all, and no header to read on in
                }
                length = length * 10 + (message[at] - '0');
            }
            if (at - (i + 2) < count || length >= size - at) {
                return false; // the block reaches the end of the message
            }
            i = at + length - 1;
        }
    }
    return false;
}

} // namespace k2260::visa
