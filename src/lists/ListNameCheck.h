#pragma once

#include <optional>
#include <string>
#include <string_view>

// Segment and sequence names travel inside SCPI messages. A character that ends or chains a
// message (";", a line end, any other control character), separates list items (",": it would
// split the instrument's list and shift every later field of a sequence file) or opens a string
// or block ('"', "'", "#") would let a name from a file change what the instrument is told, and
// an unterminated string would leave the chained error check waiting for the whole time-out.
// Such names are refused before anything is sent.

// The first character of the name that may not be sent, if any.
std::optional<char> FindForbiddenNameCharacter(std::string_view name);

// The message that refuses the name for that character, naming it.
std::string ForbiddenNameMessage(char forbidden);

// True when the name may be sent; otherwise shows why in a message box and answers false.
bool CheckListName(std::string_view name);
