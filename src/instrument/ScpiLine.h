#pragma once

#include <optional>
#include <string>
#include <string_view>

// One line of SCPI typed by the operator or read from a setup file, as the front panel sends
// it: exactly one command or query, never a chain of them, never a line end inside.
namespace scpi_line {

// Why the line cannot go to the instrument as one command, or nothing when it can. A ';'
// outside a quoted string would chain a second command; a line end or another control
// character would end the message early or smuggle in bytes the operator cannot see.
std::optional<std::string> Refusal(std::string_view line);

// The header: the text up to the first blank.
std::string_view Header(std::string_view line);
// The argument: the text after the header and its blanks.
std::string_view Argument(std::string_view line);

// A query is a line whose header ends in '?'.
bool IsQuery(std::string_view line);

// The line without the blanks (and a carriage return) around it.
std::string_view Trimmed(std::string_view line);

// Blank lines and lines whose first non-blank character is '#' carry no command.
bool IsCommentOrBlank(std::string_view line);

} // namespace scpi_line
