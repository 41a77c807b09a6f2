#pragma once

#include <optional>
#include <string>
#include <string_view>

// The three options of the program's command line.
struct CommandLineOptions {
    // "/a" or "-a": the resource to use without searching, upper case.
    std::optional<std::string> resource;
    // "/n" or "-n": accept every resource found and always let the operator choose.
    bool acceptAll = false;
    // "/r" or "-r": reset the instrument when the driver session is opened.
    bool reset = false;
};

// The line is matched without regard to case: an option is present when its two characters
// occur anywhere in it. The resource is the text after "/a" (or after "-a" when "/a" is
// absent) from the first non-blank character up to the next blank.
CommandLineOptions ParseCommandLine(std::string_view line);

// The program's arguments joined with single blanks, as one command line.
std::string JoinArguments(int argc, const char* const* argv);
