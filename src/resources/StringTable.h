#pragma once

#include <string>

namespace resources {

// The string table: the texts the system loads by id (window titles, panel names, list entries,
// toggle labels, messages). Texts are kept exactly, double blanks and trailing blanks included.
// An id the table does not hold answers the empty string, as loading a missing entry from a
// resource file does; callers that need to tell the two apart use HasString.
std::string LoadString(int id);
bool HasString(int id);

} // namespace resources
