/*
 * Checks drawing through QtPainter pixel by pixel. Paint hands a lambda to a PaintedWidget, grabs
 * the widget and returns the picture, and ExpectPixels compares chosen points with exact colours.
 * Probes sit in pairs on both sides of an edge, so that an error of one pixel shows. Text has
 * smoothed edges, so it is judged by the darkest pixel of its box with a small tolerance instead.
 */
#include "platform/qt/DialogFont.h"
#include "platform/qt/QtPainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr gui::Color kWhite{255, 255, 255};
constexpr gui::Color kRed{255, 0, 0};
constexpr gui::Color kBlue{0, 0, 255};
constexpr gui::Color kGreen{0, 160, 0};
constexpr gui::Color kGray{128, 128, 128};

// A widget that paints with a QtPainter in its paint event, as owner-drawn controls do.
class PaintedWidget : public QWidget {
public:
    explicit PaintedWidget(std::function<void(gui::Painter&)> paint) : paint_(std::move(paint)) {
        resize(64, 48);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        qtgui::QtPainter adapter(painter, kGray);
        // White everywhere first, so that a probe of an untouched pixel has a known value whatever
        // the widget's own background is.
        adapter.FillRect({0, 0, width(), height()}, kWhite);
        paint_(adapter);
    }

private:
    std::function<void(gui::Painter&)> paint_;
};

// The grab calls the paint event before it returns, without the widget being shown, so lambdas may
// capture locals by reference and fill them in. Probe coordinates match image pixels at a device
// pixel ratio of 1.
QImage Paint(std::function<void(gui::Painter&)> paint) {
    PaintedWidget widget(std::move(paint));
    return widget.grab().toImage();
}

gui::Color At(const QImage& image, int x, int y) {
    const QColor color = image.pixelColor(x, y);
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

struct Probe {
    int x;
    int y;
    gui::Color expected;
};

void ExpectPixels(const QImage& image, std::initializer_list<Probe> probes) {
    for (const auto& probe : probes) {
        SCOPED_TRACE(testing::Message() << "pixel " << probe.x << "," << probe.y);
        const gui::Color actual = At(image, probe.x, probe.y);
        // The channels are cast to int because 8-bit values would be streamed as characters.
        EXPECT_EQ(actual, probe.expected)
            << "is " << int(actual.red) << "," << int(actual.green) << "," << int(actual.blue);
    }
}

TEST(QtPainter, FillRectCoversLeftTopUpToRightBottomExclusive) {
    // The rectangle is left, top, right, bottom: 2 to 12 covers columns 2 to 11, and 3 to 11
    // covers rows 3 to 10.
    const QImage image = Paint([](gui::Painter& p) { p.FillRect({2, 3, 12, 11}, kRed); });
    ExpectPixels(image, {{2, 3, kRed},
                         {11, 10, kRed},
                         {12, 10, kWhite},
                         {11, 11, kWhite},
                         {1, 3, kWhite},
                         {2, 2, kWhite}});
}

TEST(QtPainter, TwoPixelPenDrawsTwoPixelEdges) {
    // The edge of a frame: up the left side and along the top.
    const QImage image = Paint([](gui::Painter& p) {
        // A pen of width 2 covers the coordinate and the pixel before it: the line at x = 2
        // colours columns 1 and 2, the one at y = 2 rows 1 and 2. The joined corner therefore
        // reaches back to (1, 1).
        p.SetPen(kBlue, 2);
        p.MoveTo({2, 30});
        p.LineTo({2, 2});
        p.LineTo({30, 2});
    });
    ExpectPixels(image, {{1, 15, kBlue},
                         {2, 15, kBlue},
                         {0, 15, kWhite},
                         {3, 15, kWhite},
                         {15, 1, kBlue},
                         {15, 2, kBlue},
                         {15, 0, kWhite},
                         {15, 3, kWhite},
                         {1, 1, kBlue}});
}

TEST(QtPainter, ThinLineLeavesOutItsEndPoint) {
    const QImage image = Paint([](gui::Painter& p) {
        p.SetPen(kRed, 0);
        p.MoveTo({4, 5});
        // This line stops at x = 9. Pixel (10, 5) is coloured all the same, because the next line
        // starts there; (10, 9) ends the path and stays white.
        p.LineTo({10, 5});
        p.LineTo({10, 9});
    });
    ExpectPixels(image, {{4, 5, kRed},
                         {9, 5, kRed},
                         {10, 5, kRed},
                         {10, 8, kRed},
                         {10, 9, kWhite},
                         {3, 5, kWhite},
                         {4, 6, kWhite}});
}

TEST(QtPainter, EllipseIsOutlinedWithThePenAndFilledWithTheBrush) {
    const QImage image = Paint([](gui::Painter& p) {
        p.SetPen(kBlue, 1);
        p.SetBrush(kGreen);
        // The right and bottom bounds are exclusive, so the outline touches columns 10 and 39.
        // (11, 11) lies within the bounding box but outside the curve, which shows that the brush
        // does not fill the corners.
        p.Ellipse({10, 10, 40, 40});
    });
    ExpectPixels(image, {{25, 25, kGreen},
                         {10, 25, kBlue},
                         {39, 25, kBlue},
                         {25, 10, kBlue},
                         {25, 39, kBlue},
                         {9, 25, kWhite},
                         {40, 25, kWhite},
                         {11, 11, kWhite}});
}

TEST(QtPainter, RectangleWithAndWithoutPen) {
    const QImage image = Paint([](gui::Painter& p) {
        p.SetPen(kBlue, 1);
        p.SetBrush(kGreen);
        p.Rectangle({2, 2, 12, 12});
        // Without a pen the rectangle loses one more column and row: 20 to 30 fills columns 20 to
        // 28, whereas 2 to 12 with a pen reaches column 11.
        p.SetNullPen();
        p.SetBrush(kRed);
        p.Rectangle({20, 2, 30, 12});
    });
    ExpectPixels(image, {{2, 2, kBlue},
                         {11, 11, kBlue},
                         {12, 11, kWhite},
                         {6, 6, kGreen},
                         {20, 2, kRed},
                         {28, 10, kRed},
                         {29, 10, kWhite},
                         {28, 11, kWhite}});
}

TEST(QtPainter, ArcRunsAnticlockwiseFromStartRayToEndRay) {
    // Lower-left to upper-right anticlockwise: the lower right half of the rim.
    const QImage image = Paint([](gui::Painter& p) {
        p.SetPen(kBlue, 1);
        // The two points only give directions from the centre (20, 20) and need not lie on the
        // rim. From lower left the arc passes the bottom (20, 39) and the right (39, 20) before it
        // ends at upper right, leaving top and left white.
        p.Arc({0, 0, 40, 40}, {5, 34}, {34, 5});
    });
    ExpectPixels(
        image,
        {{20, 39, kBlue}, {39, 20, kBlue}, {20, 0, kWhite}, {0, 20, kWhite}, {20, 20, kWhite}});
}

TEST(QtPainter, EqualRaysDrawTheWholeEllipse) {
    const QImage image = Paint([](gui::Painter& p) {
        p.SetPen(kBlue, 1);
        // Start and end fall together, which could also be read as an arc of no length; the four
        // probes at the extremes require the full turn.
        p.Arc({0, 0, 40, 40}, {40, 20}, {40, 20});
    });
    ExpectPixels(image, {{20, 39, kBlue}, {39, 20, kBlue}, {20, 0, kBlue}, {0, 20, kBlue}});
}

// The darkest pixel of a region: the colour where glyphs cover whole pixels.
gui::Color Darkest(const QImage& image, QRect region) {
    gui::Color darkest = kWhite;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const gui::Color c = At(image, x, y);
            // Compares the sum of the channels: white is 765, kGray 384, pure red 255 and black 0.
            // A red background therefore counts as darker than gray text, which the gray text test
            // makes use of.
            if (c.red + c.green + c.blue < darkest.red + darkest.green + darkest.blue) {
                darkest = c;
            }
        }
    }
    return darkest;
}

// Glyph edges are smoothed; a fully covered pixel may still be off by a few levels.
void ExpectNear(gui::Color actual, gui::Color expected) {
    // Each channel may differ by up to 8, so black text passes with 8, 8, 8 but not with a channel
    // of 9.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
    EXPECT_TRUE(near(actual.red, expected.red) && near(actual.green, expected.green) &&
                near(actual.blue, expected.blue))
        << "is " << int(actual.red) << "," << int(actual.green) << "," << int(actual.blue);
}

TEST(QtPainter, TextIsOpaqueOnlyInOpaqueMode) {
    gui::Size size;
    const QImage image = Paint([&size](gui::Painter& p) {
        // Measured with the same painter and font that draw the text, so the probes below can be
        // placed relative to the real text box.
        size = p.MeasureText("IIII");
        p.SetTextColor({0, 0, 0});
        p.SetBackgroundColor(kRed);
        p.SetBackgroundMode(gui::BackgroundMode::Opaque);
        p.DrawText({2, 2}, "IIII");
        p.SetBackgroundMode(gui::BackgroundMode::Transparent);
        p.DrawText({2, 24}, "IIII");
    });
    // An empty box would make the corner probes and the search for the darkest pixel meaningless,
    // so the test stops here.
    ASSERT_GT(size.width, 0);
    EXPECT_EQ(size.height, QFontMetrics(qtgui::DialogFont()).height());
    // The corner of the text box is background, the glyphs black.
    ExpectPixels(image, {{2, 2, kRed},
                         {2 + size.width - 1, 2 + size.height - 1, kRed},
                         {2, 24, kWhite},
                         {2 + size.width, 2, kWhite}});
    // Black is darker than the red behind it, so the search finds the glyphs in the opaque box as
    // well as in the transparent one.
    ExpectNear(Darkest(image, QRect(2, 2, size.width, size.height)), {0, 0, 0});
    ExpectNear(Darkest(image, QRect(2, 24, size.width, size.height)), {0, 0, 0});
}

TEST(QtPainter, GrayTextIsDrawnInTheGrayColourAndTransparently) {
    gui::Size size;
    const QImage image = Paint([&size](gui::Painter& p) {
        size = p.MeasureText("IIII");
        p.SetTextColor({0, 0, 0});
        // Opaque mode and red are set on purpose: gray text has to ignore both, along with the
        // black text colour. Any red pixel in the box would be the darkest found and fail the
        // comparison with kGray.
        p.SetBackgroundMode(gui::BackgroundMode::Opaque);
        p.SetBackgroundColor(kRed);
        p.DrawGrayText({2, 2}, "IIII");
    });
    ExpectNear(Darkest(image, QRect(2, 2, size.width, size.height)), kGray);
    ExpectPixels(image, {{2, 2, kWhite}});
}

TEST(QtPainter, ClipCutsOffDrawingUntilCleared) {
    const QImage image = Paint([](gui::Painter& p) {
        // The fill asks for 30 by 30 pixels but may colour only columns and rows 0 to 9. The blue
        // square lies outside the clip, so it appears only if ClearClip really lifts it.
        p.SetClip({0, 0, 10, 10});
        p.FillRect({0, 0, 30, 30}, kRed);
        p.ClearClip();
        p.FillRect({20, 20, 22, 22}, kBlue);
    });
    ExpectPixels(image, {{5, 5, kRed},
                         {9, 9, kRed},
                         {10, 9, kWhite},
                         {15, 15, kWhite},
                         {20, 20, kBlue},
                         {21, 21, kBlue}});
}

TEST(QtPainter, BitmapIsCopiedUnscaledAtTheOrigin) {
    // Pixels are stored row by row from the top: index 2, the blue one, is the first pixel of the
    // second row and lands on (30, 5).
    gui::Bitmap bitmap{2, 2, {kRed, kGreen, kBlue, kGray}};
    const QImage image = Paint([&bitmap](gui::Painter& p) { p.DrawBitmap({30, 4}, bitmap); });
    ExpectPixels(image, {{30, 4, kRed},
                         {31, 4, kGreen},
                         {30, 5, kBlue},
                         {31, 5, kGray},
                         {32, 4, kWhite},
                         {30, 6, kWhite}});
}

TEST(QtPainter, BitmapWithTooFewPixelsIsNotDrawn) {
    // Two by two needs four pixels and one is given. Nothing at all may be drawn, not even the
    // pixel that exists.
    gui::Bitmap bitmap{2, 2, {kRed}};
    const QImage image = Paint([&bitmap](gui::Painter& p) { p.DrawBitmap({30, 4}, bitmap); });
    ExpectPixels(image, {{30, 4, kWhite}});
}

TEST(QtPainter, FontsFollowFamilySizeAndWeight) {
    gui::Size normal, large, bold, kept;
    Paint([&](gui::Painter& p) {
        normal = p.MeasureText("Wide text");
        p.SetFont("MS Sans Serif", 16, false);
        large = p.MeasureText("Wide text");
        // Must come after the call with 16: a size of 0 keeps the size in force and changes the
        // weight alone.
        p.SetFont("MS Sans Serif", 0, true);
        kept = p.MeasureText("Wide text");
        p.SetFont("MS Sans Serif", 8, true);
        bold = p.MeasureText("Wide text");
    });
    // The factor leaves room for rounding in the font metrics. With a normal height of 13 the
    // limit is 19 in integer arithmetic, so the large text has to be at least 20 high.
    EXPECT_GT(large.height, normal.height * 3 / 2);
    EXPECT_GT(kept.height, normal.height * 3 / 2); // size 0 kept the 16 points
    EXPECT_EQ(bold.height, normal.height);
    EXPECT_GT(bold.width, normal.width);
}

} // namespace
