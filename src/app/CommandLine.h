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

// The line is matched without regard to case. Options count only where a word starts (at the
// beginning of the line or after a blank): "/n", "-n", "/r" and "-r" are words of their own;
// the resource is the text after the word-starting "/a" (or "-a" when no word starts with "/a"),
// from the first non-blank character up to the next blank.
CommandLineOptions ParseCommandLine(std::string_view line);

// The program's arguments joined with single blanks, as one command line.
std::string JoinArguments(int argc, const char* const* argv);
