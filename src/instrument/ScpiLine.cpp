/*
 * Cuts a typed or stored SCPI line into its parts and decides whether it may go out as a single
 * message. Trimmed is the base of the rest: Header, Argument, IsCommentOrBlank and the emptiness
 * check in Refusal work on its result. The views handed back point into the caller's text, so they
 * must not outlive it.
 */
#include "instrument/ScpiLine.h"

namespace scpi_line {

namespace {

constexpr std::string_view kBlanks = " \t\r";

bool IsControl(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20 without
    // the cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::optional<std::string> Refusal(std::string_view line) {
    if (Trimmed(line).empty()) {
        return "The line holds no command.";
    }
    // Inside "..." or '...' a ';' is data; a doubled quote closes and reopens the string, so
    // toggling on every quote character reads it right.
    char quote = '\0';
    for (const char c : line) {
        // Tested before the quote state and on the untrimmed line, so a tab is refused even inside
        // quotes or at the end.
        if (IsControl(c)) {
            return "The line holds a line end or another control character; it was not sent.";
        }
        if (quote != '\0') {
            if (c == quote) {
                quote = '\0';
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            return "The line holds more than one command (';' outside a quoted string); it was "
                   "not sent. Send one command per line.";
        }
    }
    return std::nullopt;
}

std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = line.find_last_not_of(kBlanks);
    return line.substr(first, last - first + 1);
}

std::string_view Header(std::string_view line) {
    line = Trimmed(line);
    return line.substr(0, line.find(' '));
}

std::string_view Argument(std::string_view line) {
    line = Trimmed(line);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) {
        return {};
    }
    return Trimmed(line.substr(blank));
}

bool IsQuery(std::string_view line) {
    const std::string_view header = Header(line);
    // Only the header counts: "VOLT? MAX" is a query, a '?' in the argument alone makes none.
    return !header.empty() && header.back() == '?';
}

bool IsCommentOrBlank(std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    return trimmed.empty() || trimmed.front() == '#';
}

} // namespace scpi_line
