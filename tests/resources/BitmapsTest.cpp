/*
 * Checks the pictures handed out by BitmapResource and IconResource: their size, their colours,
 * and what the loaders do with an id they don't have. The first two tests walk the shared
 * kPictures table, and the logo test keeps its own table of visible areas. Nothing here changes a
 * picture, so the tests can run in any order.
 */
#include "resources/Bitmaps.h"

#include "resources/ResourceIds.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

struct PictureCase {
    const char* name;
    // The loader is part of the row because bitmaps and icons are fetched by different functions.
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
        // Guards the pixel loops of the other tests: the maker logo must hold 128 * 39 = 4992
        // pixels.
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
        // Integer division: the 77 x 41 badge has 3157 pixels, so more than 315 must differ from
        // the background.
        EXPECT_GT(inked, bitmap.pixels.size() / 10);
    }
}

// The Main panel's holders show the logos unscaled from the top-left corner and cut them to
// 84 x 36 and 60 x 36 pixels at the smallest dialog font; whatever lies beyond must be the teal
// of the box they sit on, so the cut edge cannot be seen.
TEST(Bitmaps, LogosKeepTheirInkInsideTheCornerTheMainPanelShows) {
    const struct {
        const char* name;
        int id;
        int shownWidth;
        int shownHeight;
    } logos[] = {
        {"maker logo", 104, 84, 36},
        {"VXIplug&play badge", 105, 60, 36},
    };
    const gui::Color teal{0, 128, 128};
    for (const auto& logo : logos) {
        SCOPED_TRACE(logo.name);
        const gui::Bitmap& bitmap = resources::BitmapResource(logo.id);
        int stray = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const bool shown = x < logo.shownWidth && y < logo.shownHeight;
                // The increment comes last in the condition, so it runs just for hidden pixels
                // that are not teal. The first one is reported with its position, the rest are
                // only counted.
                if (!shown && bitmap.At(x, y) != teal && stray++ == 0) {
                    ADD_FAILURE() << "first hidden pixel drawn on: " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(stray, 0);
    }
}

TEST(Bitmaps, SameObjectOnEveryLoad) {
    // Compares addresses, not pixels: a loader that built a new picture per call would fail.
    EXPECT_EQ(&resources::BitmapResource(104), &resources::BitmapResource(104));
}

TEST(Bitmaps, UnknownIdsThrow) {
    EXPECT_THROW(resources::BitmapResource(103), std::out_of_range);
    // Bitmap and icon ids are separate: 2 is valid for an icon and 104 for a bitmap, but not the
    // other way round.
    EXPECT_THROW(resources::BitmapResource(2), std::out_of_range);
    EXPECT_THROW(resources::IconResource(104), std::out_of_range);
}

} // namespace
