#include "ScpiText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace k2260::driver {
namespace {

constexpr std::size_t kScanBlock = 1024;

constexpr std::uint8_t Mask(bool set) {
    return static_cast<std::uint8_t>(-static_cast<int>(set));
}

// Without an early exit and in byte masks, so that the compiler tests 16 or 32 bytes at once:
// a list text of a million values is checked in about a millisecond, not ten.
bool IsSafeBlock(std::string_view block) {
    std::uint8_t unsafe = 0;
    for (const char c : block) {
        const auto byte = static_cast<std::uint8_t>(c);
        unsafe |= Mask(byte < 0x20) | Mask(byte == 0x7F) | Mask(byte == ';') | Mask(byte == '"') |
                  Mask(byte == '\'') | Mask(byte == '#');
    }
    return unsafe == 0;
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
    std::string& end = inPlace ? message.tail : message.head;
    message.head.reserve(header.size() + 1 + (inPlace ? 0 : argument.size() + chained.size() + 1));
    message.head += header;
    if (!argument.empty()) {
        message.head += ' ';
    }
    if (inPlace) {
        message.body = argument;
    } else {
        message.head += argument;
    }
    end += chained;
    end += '\n';
    return message;
}

std::string FormatInteger(long long value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::optional<std::string> FormatReal(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // std::to_chars never consults the locale, unlike printf under a "de_DE" user.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace k2260::driver
