#pragma once

#include <string>
#include <string_view>

// A list panel keeps a name exactly as its box shows it, so the name sent is the name kept and
// the name INIT:IMMediate selects; the instrument judges its length. It keeps its names in
// upper case: only ASCII letters change, whatever the locale.
std::string NameAsTheInstrumentKeepsIt(std::string_view text);
