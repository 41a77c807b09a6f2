/*
 * Checks the PNG encoder against known checksum values and a two-pixel picture whose bytes can be
 * located by hand.
 */
#include "PngWriter.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PngWriter, ChecksumsOfKnownData) {
    const std::string iend = "IEND";
    EXPECT_EQ(png::Crc32(reinterpret_cast<const std::uint8_t*>(iend.data()), iend.size()),
              0xAE426082u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(png::Adler32(reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()),
              0x11E60398u);
}

TEST(PngWriter, EncodesHeaderAndStoredPixels) {
    gui::Bitmap bitmap{2, 1, {{1, 2, 3}, {4, 5, 6}}};
    const auto bytes = png::Encode(bitmap);
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13, checksum 4.
    ASSERT_GT(bytes.size(), 8u + 25u);
    EXPECT_EQ(bytes[0], 0x89);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(bytes[19], 2); // width, low byte
    EXPECT_EQ(bytes[23], 1); // height, low byte
    // The one row: filter byte 0, then the six colour bytes, uncompressed.
    const std::vector<std::uint8_t> row = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), row.begin(), row.end()), bytes.end());
    // The closing chunk has no data, so its type sits just before the final four checksum bytes.
    EXPECT_EQ(std::string(bytes.end() - 8, bytes.end() - 4), "IEND");
}

} // namespace
