/*
 * Checks and assembles the text of instrument messages. Callers pass outside text through
 * IsSafeText or MeasureSafeText first, since BuildMessage joins its parts without looking at their
 * characters. Both checks work block by block through IsSafeBlock. BuildMessage copies short
 * arguments and only refers to long ones, and the number formatters supply argument text.
 */
#include "ScpiText.h"

#include "platform/numbers/RealText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace k2260::driver {
namespace {

// Also sets how far a check reads past the first unsafe byte: at most to the end of its block.
constexpr std::size_t kScanBlock = 1024;

constexpr bool IsUnsafe(std::uint8_t byte) {
    return byte < 0x20 || byte == 0x7F || byte == ';' || byte == '"' || byte == '\'' || byte == '#';
}

// Sixteen bytes a step where SSE2 is there, without an early exit, so that a list text of a
// million values is checked in a fraction of the time its write takes.
bool IsSafeBlock(std::string_view block) {
    bool unsafe = false;
    std::size_t at = 0;
#if defined(__SSE2__)
    constexpr std::size_t kStep = 16;
    for (; at + kStep <= block.size(); at += kStep) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.data() + at));
        // SSE2 has no unsigned byte comparison, so the minimum stands in for it: min(b, 0x1F)
        // equals b exactly when b is at most 0x1F. 0x0A stays 0x0A and is flagged; 0x41 becomes
        // 0x1F and is not. Bytes from 0x80 up count as large, not negative, and pass as in
        // IsUnsafe.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
        const __m128i marks =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8(';'))),
                         _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\''))),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('#'))));
        unsafe |= _mm_movemask_epi8(_mm_or_si128(control, marks)) != 0;
    }
#endif
    // Takes what the 16-byte steps leave: of 1000 bytes they cover 992 and this loop checks 8.
    // Without SSE2 it checks the whole block, so both paths must flag the same bytes.
    for (; at < block.size(); ++at) {
        unsafe |= IsUnsafe(static_cast<std::uint8_t>(block[at]));
    }
    return !unsafe;
}

} // namespace

bool IsSafeText(std::string_view text) {
    for (std::size_t start = 0; start < text.size(); start += kScanBlock) {
        if (!IsSafeBlock(text.substr(start, kScanBlock))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string_view> MeasureSafeText(const char* text) {
    // Each block is measured and then checked while it is still in the cache.
    for (std::size_t length = 0;;) {
        const std::size_t block = ::strnlen(text + length, kScanBlock);
        if (!IsSafeBlock(std::string_view(text + length, block))) {
            return std::nullopt;
        }
        length += block;
        // A short block means the NUL was found. A text of exactly 1024 characters fills the first
        // block, and an empty second one ends the loop.
        if (block < kScanBlock) {
            return std::string_view(text, length);
        }
    }
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

Message BuildMessage(std::string_view header, std::string_view argument, std::string_view chained) {
    header = TrimTrailingBlanks(header);
    const bool inPlace = argument.size() > kInPlaceArgument;
    Message message;
    // The chained query and line feed must follow the argument, so they go into the tail when the
    // argument stays outside the head.
    std::string& end = inPlace ? message.tail : message.head;
    message.head.reserve(header.size() + 1 + (inPlace ? 0 : argument.size() + chained.size() + 1));
    message.head += header;
    if (!argument.empty()) {
        message.head += ' ';
    }
    if (inPlace) {
        // Only a view is stored: the caller's argument must outlive the message.
        message.body = argument;
    } else {
        message.head += argument;
    }
    end += chained;
    end += '\n';
    return message;
}

std::string FormatInteger(long long value) {
    // The longest value, the minimum of a 64-bit long long, takes 20 characters. to_chars writes
    // no NUL, so result.ptr marks the end.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::optional<std::string> FormatReal(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // The front panel's own formatter, so its trace and setups show what the driver sends.
    return ::FormatReal(value);
}

} // namespace k2260::driver
