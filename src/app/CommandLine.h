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

// The program's own options, which come before the front panel's command line is read.
struct ProgramOptions {
    // "--trace FILE": every entry of the I/O trace is also written to the file as it happens.
    std::optional<std::string> traceFile;
    // The front panel's command line: the other arguments joined with single blanks.
    std::string commandLine;
};

// Takes the program's own options out of its arguments (argv[0] is the program); the rest
// becomes the command line. "--trace" without a file name is left in the command line.
ProgramOptions TakeProgramOptions(int argc, const char* const* argv);
