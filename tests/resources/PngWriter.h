#pragma once

#include "platform/gui/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace png {

// A minimal PNG encoder for looking at pictures: 8-bit RGB, no filtering, the image data in
// stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> Encode(const gui::Bitmap& bitmap);
bool Write(const gui::Bitmap& bitmap, const std::string& path);

std::uint32_t Crc32(const std::uint8_t* data, size_t size);
std::uint32_t Adler32(const std::uint8_t* data, size_t size);

} // namespace png
