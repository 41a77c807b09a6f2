/*
 * Turns reply texts into numbers, error queue entries and a firmware field, with std::nullopt for
 * whatever does not fit the form. The number parsers trim the line end, blanks and one plus sign,
 * then demand that std::from_chars uses up all the rest; ParseInteger falls back on ParseReal for
 * integers in a real form. Returned views point into the caller's text, which must outlive them.
 */
#include "ReplyParsing.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace k2260::driver {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// from_chars takes no leading '+', which SCPI's NR1/NR2/NR3 forms carry.
std::string_view WithoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and pass as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return {};
        }
    }
    return text;
}

// SCPI answers 9.91E37 for not-a-number and +/-9.9E37 for infinity: markers, not values. Any
// spelling of them ("+9.91000000E+037", "99.1E36") parses to the same double.
bool IsScpiMarker(double value) {
    return value == 9.91e37 || std::fabs(value) == 9.9e37;
}

} // namespace

// The LF has to go first, because the CR is at the back only after that. At most one of each is
// removed.
std::string_view StripLineEnd(std::string_view reply) {
    if (!reply.empty() && reply.back() == '\n') {
        reply.remove_suffix(1);
    }
    if (!reply.empty() && reply.back() == '\r') {
        reply.remove_suffix(1);
    }
    return reply;
}

std::string_view TrimReply(std::string_view reply) {
    return TrimBlanks(StripLineEnd(reply));
}

std::optional<long long> ParseInteger(std::string_view text, long long min, long long max) {
    text = WithoutPlus(TrimReply(text));
    if (text.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    const char* end = text.data() + text.size();
    // Stopping early is no success: for "1.5E1" the integer parse ends at the point, so the text
    // goes on to the real parse below.
    if (const auto result = std::from_chars(text.data(), end, value);
        result.ec == std::errc() && result.ptr == end) {
        if (value < min || value > max) {
            return std::nullopt;
        }
        return value;
    }
    // An integer sent in a real form, as "+1.00000000E+000".
    const auto real = ParseReal(text);
    // Only whole numbers pass: "1.5E1" gives 15, while "1.5" differs from its truncated value 1
    // and is refused.
    if (!real || *real != std::trunc(*real) || *real < static_cast<double>(min) ||
        *real > static_cast<double>(max)) {
        return std::nullopt;
    }
    return static_cast<long long>(*real);
}

std::optional<double> ParseReal(std::string_view text) {
    text = WithoutPlus(TrimReply(text));
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // std::from_chars also accepts words such as "inf" and "nan", which the finiteness test turns
    // away.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value) ||
        IsScpiMarker(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<ErrorEntry> ParseErrorEntry(std::string_view reply) {
    reply = TrimReply(reply);
    // The first comma ends the code; later ones belong to the quoted text.
    const auto comma = reply.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto code = ParseInteger(reply.substr(0, comma), INT_MIN, INT_MAX);
    auto quoted = TrimBlanks(reply.substr(comma + 1));
    // The length test keeps a single quote mark from serving as both the opening and the closing
    // one.
    if (!code || quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        return std::nullopt;
    }
    quoted = quoted.substr(1, quoted.size() - 2);
    ErrorEntry entry;
    entry.code = static_cast<long>(*code);
    // A quote inside the text must be followed by a second one, and the pair yields one character:
    // `say ""on""` becomes `say "on"`. A lone quote makes the whole entry invalid.
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '"') {
            if (i + 1 >= quoted.size() || quoted[i + 1] != '"') {
                return std::nullopt;
            }
            ++i;
        }
        entry.text += quoted[i];
    }
    return entry;
}

std::optional<std::string_view> FirmwareRevision(std::string_view identity) {
    identity = TrimReply(identity);
    // Each round drops one field with its comma, so after three the fourth is in front. A fifth
    // field is cut off below, and if there is none the fourth runs to the end.
    for (int field = 0; field < 3; ++field) {
        const auto comma = identity.find(',');
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        identity.remove_prefix(comma + 1);
    }
    identity = TrimBlanks(identity.substr(0, identity.find(',')));
    if (identity.empty()) {
        return std::nullopt;
    }
    return identity;
}

bool CopyText(std::string_view text, char* out, std::size_t size) {
    if (size == 0) {
        return !text.empty();
    }
    // The space for the NUL is set aside first. The subtraction cannot wrap, since a size of 0 has
    // already returned.
    const std::size_t copied = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), copied);
    out[copied] = '\0';
    return copied < text.size();
}

} // namespace k2260::driver
