// A window's pixels as the X server holds them, read from an X window dump.
#pragma once

#include "platform/gui/Bitmap.h"

#include <filesystem>
#include <optional>
#include <string>

namespace screen {

// Reads a dump of xwd's format (a TrueColor or DirectColor visual, 24 or 32 bits a pixel, either
// byte order); throws std::runtime_error for anything else.
gui::Bitmap ReadWindowDump(const std::filesystem::path& file);

// How many pixels inside [left, right) x [top, bottom) have the colour.
int CountColor(const gui::Bitmap& picture, gui::Rect area, gui::Color color);

// A toggle's state as its edges show it, from the toggle's place in the picture: 1 when sunken
// (the top edge darker than the bottom one), 0 when raised, nothing when neither.
std::optional<int> ToggleState(const gui::Bitmap& picture, gui::Rect toggle);

// Writes the picture as a PNG into the build's pictures folder; answers its path.
std::filesystem::path SavePicture(const gui::Bitmap& picture, const std::string& fileName);

} // namespace screen
