#pragma once

#include <cstddef>
#include <string>

// Reading and writing a list file's text, with no user interface.

// A list file is small: each field takes at most 25 bytes with its comma, so a file longer
// than this holds more fields than any list record and is never read further.
inline constexpr std::size_t kMaxListFileBytes = 64 * 1024;

struct ListFileResult {
    bool ok = false;
    // The system's reason when not ok.
    std::string reason;
};

// Reads the file into text, at most kMaxListFileBytes + 1 bytes (so an overlong file shows as
// one). Not ok when it cannot be opened or read; text is then empty.
ListFileResult ReadListFile(const std::string& path, std::string& text);

// The same for a file of any size: at most maxBytes + 1 bytes.
ListFileResult ReadBoundedFile(const std::string& path, std::string& text, std::size_t maxBytes);

// Replaces the file with text so that a failure never destroys what was there: the text goes
// to a new file beside it, is flushed to the disk and only then renamed into place. A file that
// existed keeps its permissions; a link is followed to the file it names.
ListFileResult WriteListFile(const std::string& path, const std::string& text);
