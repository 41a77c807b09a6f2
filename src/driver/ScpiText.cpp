#include "ScpiText.h"

#include <charconv>
#include <cmath>

namespace k2260::driver {

bool IsSafeText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == ';' || c == '"' || c == '\'' || c == '#') {
            return false;
        }
    }
    return true;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string JoinHeader(std::string_view header, std::string_view argument) {
    std::string message(TrimTrailingBlanks(header));
    if (!argument.empty()) {
        message += ' ';
        message += argument;
    }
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
