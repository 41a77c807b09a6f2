#pragma once

#include <optional>
#include <string>
#include <string_view>

// Replaces the file's content as one step: the text is written to a file beside it, flushed,
// and renamed over it, so a save that fails anywhere leaves the old file byte for byte. The
// reason it failed, or nothing when the file now holds the text.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text);
