// Reads a small configuration file without ever waiting on it: a FIFO, a device or a folder
// named where a file is expected is refused at once instead of blocking the caller or feeding
// it for ever.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace k2260::visa {

// The first `maxBytes` bytes of the regular file at `path` (whatever lies beyond is ignored, as
// if the file ended there); nothing when it cannot be opened or is no regular file.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace k2260::visa
