// A window's pixels as the X server holds them, read from an X window dump.
#pragma once

#include "platform/gui/Bitmap.h"

#include <filesystem>
#include <string>

namespace screen {

// Reads a dump of xwd's format (a TrueColor or DirectColor visual, 24 or 32 bits a pixel, either
// byte order); throws std::runtime_error for anything else.
gui::Bitmap ReadWindowDump(const std::filesystem::path& file);

// How many pixels inside [left, right) x [top, bottom) have the colour.
int CountColor(const gui::Bitmap& picture, gui::Rect area, gui::Color color);

// Writes the picture as a PNG into the build's pictures folder; answers its path.
std::filesystem::path SavePicture(const gui::Bitmap& picture, const std::string& fileName);

} // namespace screen
