/*
 * Turns an X window dump into a bitmap of 8-bit red, green and blue, and measures or saves such
 * bitmaps. The reader loads the whole file, decodes the header into an array indexed by Field, and
 * rejects unexpected kinds and short files before it touches a pixel. The two measuring functions
 * then read colours from the bitmap, and the last one writes it out as a PNG. The functions share
 * no state, so they can be called in any order on any picture.
 */
#include "Picture.h"

#include "resources/PngWriter.h"

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace screen {
namespace {

// The header fields of an X window dump, in the order the file holds them (big-endian words).
enum Field {
    kHeaderSize,
    kFileVersion,
    kPixmapFormat,
    kPixmapDepth,
    kPixmapWidth,
    kPixmapHeight,
    kXOffset,
    kByteOrder,
    kBitmapUnit,
    kBitmapBitOrder,
    kBitmapPad,
    kBitsPerPixel,
    kBytesPerLine,
    kVisualClass,
    kRedMask,
    kGreenMask,
    kBlueMask,
    kBitsPerRgb,
    kColormapEntries,
    kColorCount,
    // The position of each name is its word index, so the order must not change. The names end at
    // index 19; words 20 to 24 are read but not used, and they make the header 100 bytes long.
    kFieldCount = 25
};
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kTrueColor = 4;
constexpr std::uint32_t kDirectColor = 5;
constexpr std::size_t kColorEntrySize = 12;

// Reads four bytes from the given offset without a bounds check, so the caller has to make sure
// that at + 3 is inside the data.
std::uint32_t BigEndianWord(const std::vector<std::uint8_t>& data, std::size_t at) {
    return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
           std::uint32_t{data[at + 2]} << 8 | std::uint32_t{data[at + 3]};
}

// Moves the masked bits down to bit 0, then scales them to 8 bits. With mask 0xF800 (5 bits, shift
// 11) a full channel is 31 and becomes 31 << 3 = 248; a 10-bit channel loses its two lowest bits
// instead.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // An empty mask has no lowest set bit: countr_zero would give 32, and shifting a 32-bit value
    // that far is undefined.
    if (mask == 0) {
        return 0;
    }
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const int bits = std::popcount(mask);
    return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

} // namespace

gui::Bitmap ReadWindowDump(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    // A file that cannot be opened leaves the data empty and ends here too. Past this check all 25
    // header words can be read.
    if (data.size() < kFieldCount * 4) {
        throw std::runtime_error("no window dump in " + file.string());
    }
    std::array<std::uint32_t, kFieldCount> h{};
    for (std::size_t k = 0; k < h.size(); ++k) {
        h[k] = BigEndianWord(data, 4 * k);
    }
    const std::uint32_t bytesPerPixel = h[kBitsPerPixel] / 8;
    if (h[kFileVersion] != 7 || h[kPixmapFormat] != kZPixmap ||
        (h[kVisualClass] != kTrueColor && h[kVisualClass] != kDirectColor) ||
        (h[kBitsPerPixel] != 24 && h[kBitsPerPixel] != 32)) {
        throw std::runtime_error("window dump of an unexpected kind: " + file.string());
    }
    // The pixels follow the header, whose stated size may exceed 100 bytes, and the 12-byte colour
    // entries. A header of 107 bytes with 256 entries puts them at 107 + 3072 = 3179.
    const std::size_t start =
        std::size_t{h[kHeaderSize]} + std::size_t{h[kColorCount]} * kColorEntrySize;
    const std::size_t width = h[kPixmapWidth];
    const std::size_t height = h[kPixmapHeight];
    // These two checks keep every index in the loops below inside the data. A line may be longer
    // than its pixels need: 5 pixels of 3 bytes take 15 bytes, often padded to 16.
    if (start + height * h[kBytesPerLine] > data.size() ||
        width * bytesPerPixel > h[kBytesPerLine]) {
        throw std::runtime_error("window dump cut short: " + file.string());
    }
    gui::Bitmap picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.reserve(width * height);
    const bool mostSignificantFirst = h[kByteOrder] == 1;
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t row = start + y * h[kBytesPerLine];
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            for (std::size_t b = 0; b < bytesPerPixel; ++b) {
                const std::uint32_t byte = data[row + x * bytesPerPixel + b];
                // The bytes 12 34 56 (hex) become 0x123456 when the most significant comes first,
                // otherwise 0x563412. The channel masks apply to this assembled value.
                pixel |=
                    mostSignificantFirst ? byte << (8 * (bytesPerPixel - 1 - b)) : byte << (8 * b);
            }
            picture.pixels.push_back({Channel(pixel, h[kRedMask]), Channel(pixel, h[kGreenMask]),
                                      Channel(pixel, h[kBlueMask])});
        }
    }
    return picture;
}

// The area is clipped to the picture first, so it may reach over the edges; an area that is empty
// or wholly outside counts 0.
int CountColor(const gui::Bitmap& picture, gui::Rect area, gui::Color color) {
    int count = 0;
    for (int y = std::max(0, area.top); y < std::min(picture.height, area.bottom); ++y) {
        for (int x = std::max(0, area.left); x < std::min(picture.width, area.right); ++x) {
            count += picture.At(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

// Compares one pixel near each edge in the middle column. Since bottom is exclusive, a toggle from
// 10 to 30 is sampled at rows 12 and 27, each two rows in from its edge. Nothing is clipped here,
// so the toggle has to lie inside the picture.
std::optional<int> ToggleState(const gui::Bitmap& picture, gui::Rect toggle) {
    const auto lightness = [](gui::Color c) { return c.red + c.green + c.blue; };
    const int x = (toggle.left + toggle.right) / 2;
    const int top = lightness(picture.At(x, toggle.top + 2));
    const int bottom = lightness(picture.At(x, toggle.bottom - 3));
    if (top == bottom) {
        return std::nullopt;
    }
    return top < bottom ? 1 : 0;
}

std::filesystem::path SavePicture(const gui::Bitmap& picture, const std::string& fileName) {
    const std::filesystem::path folder = K2260_PICTURES_DIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / fileName;
    if (!png::Write(picture, path.string())) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

} // namespace screen
