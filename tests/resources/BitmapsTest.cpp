#include "resources/Bitmaps.h"

#include "resources/ResourceIds.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

struct PictureCase {
    const char* name;
    const gui::Bitmap& (*load)(int);
    int id;
    int width;
    int height;
    gui::Color background;
};

const PictureCase kPictures[] = {
    {"maker logo", &resources::BitmapResource, 104, 128, 39, {0, 128, 128}},
    {"VXIplug&play badge", &resources::BitmapResource, 105, 77, 41, {0, 128, 128}},
    {"application icon", &resources::IconResource, 2, 32, 32, {192, 192, 192}},
};

TEST(Bitmaps, EachPictureHasItsSizeAndFullPixels) {
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const gui::Bitmap& bitmap = picture.load(picture.id);
        EXPECT_EQ(bitmap.width, picture.width);
        EXPECT_EQ(bitmap.height, picture.height);
        EXPECT_EQ(bitmap.pixels.size(), static_cast<size_t>(picture.width * picture.height));
    }
}

TEST(Bitmaps, PicturesAreDrawnAndBlendIntoWhatTheySitOn) {
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const gui::Bitmap& bitmap = picture.load(picture.id);
        // The top-left corner shows what the picture sits on.
        EXPECT_EQ(bitmap.At(0, 0), picture.background);
        std::set<std::tuple<int, int, int>> colours;
        size_t inked = 0;
        for (const auto& pixel : bitmap.pixels) {
            colours.insert({pixel.red, pixel.green, pixel.blue});
            inked += pixel == picture.background ? 0 : 1;
        }
        EXPECT_GE(colours.size(), 4u);
        EXPECT_GT(inked, bitmap.pixels.size() / 10);
    }
}

TEST(Bitmaps, SameObjectOnEveryLoad) {
    EXPECT_EQ(&resources::BitmapResource(104), &resources::BitmapResource(104));
}

TEST(Bitmaps, UnknownIdsThrow) {
    EXPECT_THROW(resources::BitmapResource(103), std::out_of_range);
    EXPECT_THROW(resources::BitmapResource(2), std::out_of_range);
    EXPECT_THROW(resources::IconResource(104), std::out_of_range);
}

} // namespace
