#pragma once

#include <string>
#include <string_view>

// What a list panel keeps of a name typed into one of its boxes; the box itself always shows
// the whole text. While typing, a text longer than 12 characters is kept as its first 8; on
// leaving the box, a text longer than 8.
std::string NameKeptWhileTyping(std::string_view text);
std::string NameKeptOnLeaving(std::string_view text);
// The instrument keeps its names in upper case; only ASCII letters change, whatever the locale.
std::string NameAsTheInstrumentKeepsIt(std::string_view text);
