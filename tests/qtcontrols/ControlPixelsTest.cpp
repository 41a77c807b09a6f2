/*
 * Attaches the custom-drawn controls to real panels, grabs them as images and compares pixels with
 * the palette. Fills and edges have exact colours and are probed at single points, mostly at half
 * height or half width to stay clear of the corners. Text is smoothed, so it is found by counting
 * pixels within a tolerance of its colour. A grab shows the state of that moment, so each test
 * opens the panel, attaches the control and sets its state before grabbing.
 */
#include "PanelFixture.h"
#include "controls/BitmapStatic.h"
#include "controls/FrameStatic.h"
#include "controls/LedIndicator.h"
#include "controls/Palette.h"
#include "controls/ToggleButton.h"
#include "controls/ValueButton.h"
#include "resources/Bitmaps.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

#include <QTest>
#include <QWidget>

namespace qtctest {
namespace {

namespace ids = resources::ids;
namespace main = resources::ids::main;

// How far the ink of smoothed text may lie from its colour: no grey of the palette comes as
// close to white or black.
constexpr int kInk = 40;

// Converts the entry to Qt's colour type so that it can be compared with a grabbed pixel.
QColor Palette(int index) {
    return ToQColor(GetPaletteColor(index));
}

using ControlPixels = PanelTest;

TEST_F(ControlPixels, ValueButtonShowsWhiteTextOnDarkGreyInSunkenEdges) {
    OpenPanel(ids::kIddMainPanel);
    CValueButton button;
    button.Attach(Panel(), main::kFixedFreq);
    // The value shown next is the upper end of this range: 6e7 is 60 times a million, hence the
    // text "60 M".
    button.SetRealRange(1e-6, 6e7);
    button.ShowReal(6e7);
    ASSERT_EQ(button.Text(), "60 M");
    const QImage image = Grab(main::kFixedFreq);
    const int w = image.width();
    const int h = image.height();
    // Leaves out the two edge pixels on each side, so the counts see only fill and text. A 60 by
    // 20 image gives 56 by 16, or 896 pixels, of which more than 448 must be fill.
    const QRect inside(2, 2, w - 4, h - 4);
    const QColor darkGrey(64, 64, 64);
    // Left of the centred text only the fill.
    EXPECT_EQ(image.pixelColor(4, h / 2), darkGrey);
    EXPECT_GT(CountPixels(image, inside, darkGrey), inside.width() * inside.height() / 2);
    // Smoothing leaves few pixels of pure white, so those within kInk of it count as text.
    EXPECT_GT(CountPixelsNear(image, inside, Qt::white, kInk), 10);
    // Sunken: shadow on the top and left, highlight on the bottom and right.
    EXPECT_EQ(image.pixelColor(1, h / 2), Palette(palette::kButtonShadow));
    EXPECT_EQ(image.pixelColor(w / 2, 1), Palette(palette::kButtonShadow));
    // Mirrors the probe at column 1: in an image 60 wide, w - 2 is column 58, the second from the
    // right.
    EXPECT_EQ(image.pixelColor(w - 2, h / 2), Palette(palette::kButtonHighlight));
    EXPECT_EQ(image.pixelColor(w / 2, h - 2), Palette(palette::kButtonHighlight));
}

TEST_F(ControlPixels, ToggleLooksPressedInStateOneAndRaisedInStateZero) {
    OpenPanel(ids::kIddMainPanel);
    CToggleButton toggle(ids::str::kOutputOff, ids::str::kOutputOn);
    toggle.Attach(Panel(), main::kOutput);
    const QColor shadow = Palette(palette::kButtonShadow);
    const QColor highlight = Palette(palette::kButtonHighlight);
    // The colours expected on the two lit sides for one state; pressed and raised differ only in
    // which side gets which.
    struct Case {
        int state;
        QColor topLeft;
        QColor bottomRight;
    };
    // The same control goes from 1 to 0, so the second round also shows that the picture follows a
    // change of state.
    for (const Case& c : {Case{1, shadow, highlight}, Case{0, highlight, shadow}}) {
        SCOPED_TRACE(c.state);
        toggle.SetState(c.state);
        const QImage image = Grab(main::kOutput);
        const int w = image.width();
        const int h = image.height();
        // The black outline, then the 2-pixel edges inside it.
        EXPECT_EQ(image.pixelColor(0, h / 2), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(w - 1, h / 2), QColor(Qt::black));
        // Column 0 is the outline and columns 1 and 2 are the edge, so this is the edge's inner
        // pixel. On the right the outline is at w - 1, and w - 2 is the edge's outer pixel.
        EXPECT_EQ(image.pixelColor(2, h / 2), c.topLeft);
        EXPECT_EQ(image.pixelColor(w / 2, 2), c.topLeft);
        EXPECT_EQ(image.pixelColor(w - 2, h / 2), c.bottomRight);
        EXPECT_EQ(image.pixelColor(w / 2, h - 2), c.bottomRight);
        // Column 4 is just past the outline and the edge, where only the face shows.
        EXPECT_EQ(image.pixelColor(4, h / 2), Palette(palette::kButtonFace));
        // Its label in black.
        EXPECT_GT(CountPixelsNear(image, QRect(3, 3, w - 6, h - 6), Qt::black, kInk), 10);
    }
}

TEST_F(ControlPixels, DisabledToggleDrawsItsLabelGreyed) {
    OpenPanel(ids::kIddMainPanel);
    CToggleButton toggle(ids::str::kPolarityPositive, ids::str::kPolarityNegative);
    toggle.Attach(Panel(), main::kPolarity);
    // Disabled through the panel's item and not through the toggle, so the drawing has to take the
    // state from the item.
    Panel().Item(main::kPolarity).Enable(false);
    const QImage image = Grab(main::kPolarity);
    // Leaves out three pixels on each side, one of outline and two of edge. Otherwise the black
    // outline would count as ink in the first check and the shadow edge as label in the second.
    const QRect label(3, 3, image.width() - 6, image.height() - 6);
    EXPECT_EQ(CountPixelsNear(image, label, Qt::black, kInk), 0);
    // A grey has lighter and darker shades near it, so the tolerance is halved to 20 to keep them
    // from counting as label.
    EXPECT_GT(CountPixelsNear(image, label, Palette(palette::kButtonShadow), kInk / 2), 10);
}

TEST_F(ControlPixels, ValueButtonLooksTheSameWhilePressed) {
    OpenPanel(ids::kIddMainPanel);
    CValueButton button;
    button.Attach(Panel(), main::kAmplitude);
    button.ShowReal(0.25);
    // Focused in both pictures: the press takes the focus, and its mark is no pressed look.
    Panel().Item(main::kAmplitude).SetFocus();
    ASSERT_TRUE(Widget(main::kAmplitude)->hasFocus());
    const QImage released = Grab(main::kAmplitude);
    // Press and release are sent separately so that a picture can be taken while the button is
    // held.
    QTest::mousePress(Widget(main::kAmplitude), Qt::LeftButton);
    // Without this the test would compare two released pictures and pass for nothing.
    ASSERT_TRUE(Panel().Item(main::kAmplitude).IsPressed());
    const QImage pressed = Grab(main::kAmplitude);
    // The button goes up before the comparison, so the panel is not left with a held mouse button.
    QTest::mouseRelease(Widget(main::kAmplitude), Qt::LeftButton);
    EXPECT_EQ(pressed, released);
}

TEST_F(ControlPixels, LampShowsItsColourAtTheCentreOnItsBackground) {
    OpenPanel(ids::kIddMainPanel);
    const QColor background = Palette(palette::kLightGrey);
    // One bright and one dark lamp, so that the centre is seen to follow the colour given and not
    // a fixed one.
    for (const gui::Color lamp : {gui::Color{0, 255, 0}, GetPaletteColor(palette::kDarkGrey)}) {
        SCOPED_TRACE(ToQColor(lamp).name().toStdString());
        CLedIndicator led(lamp, GetPaletteColor(palette::kLightGrey));
        led.Attach(Panel(), main::kActiveLamp);
        const QImage image = Grab(main::kActiveLamp);
        const int w = image.width();
        const int h = image.height();
        EXPECT_EQ(image.pixelColor(w / 2, h / 2), ToQColor(lamp));
        // The corners lie outside the lamp's shape, so they must keep the background; w - 1 and h
        // - 1 are the last valid column and row.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
            EXPECT_EQ(image.pixelColor(corner), background);
        }
        // The rim: its lit upper left and shaded lower right.
        EXPECT_GT(CountPixels(image, image.rect(), Palette(palette::kButtonHighlight)), 0);
        EXPECT_GT(CountPixels(image, image.rect(), Palette(palette::kButtonShadow)), 0);
    }
}

TEST_F(ControlPixels, TitleStripIsTealWithBlackText) {
    OpenPanel(ids::kIddFreqPanel);
    // As the checks below show, the first colour fills the strip, the second draws the text, the
    // third is the left edge and the fourth the right.
    CFrameStatic title(GetPaletteColor(palette::kTeal), GetPaletteColor(palette::kBlack),
                       GetPaletteColor(palette::kButtonShadow),
                       GetPaletteColor(palette::kButtonHighlight));
    title.Attach(Panel(), ids::freq::kTitle);
    title.SetText(resources::LoadString(ids::str::kFreqPanelName));
    const QImage image = Grab(ids::freq::kTitle);
    const int w = image.width();
    const int h = image.height();
    const QColor teal(0, 128, 128);
    // Three pixels are left out on each side, so the edges do not enter the counts of fill and
    // text.
    const QRect fill(3, 3, w - 6, h - 6);
    EXPECT_EQ(image.pixelColor(4, h / 2), teal);
    EXPECT_GT(CountPixels(image, fill, teal), fill.width() * fill.height() / 2);
    EXPECT_GT(CountPixelsNear(image, fill, Qt::black, kInk), 10);
    EXPECT_EQ(image.pixelColor(2, h / 2), Palette(palette::kButtonShadow));
    // The counterpart of column 2 on the left: in an image 100 wide, w - 3 is column 97, the third
    // from the right.
    EXPECT_EQ(image.pixelColor(w - 3, h / 2), Palette(palette::kButtonHighlight));
}

TEST_F(ControlPixels, BitmapHoldersShowTheBitmapsFromTheirTopLeftCorner) {
    OpenPanel(ids::kIddMainPanel);
    struct Case {
        int holder;
        int bitmapId;
    };
    for (const Case& c : {Case{main::kMakerLogo, ids::kIdbMakerLogo},
                          Case{main::kPlugAndPlayLogo, ids::kIdbPlugAndPlayLogo}}) {
        SCOPED_TRACE(c.holder);
        CBitmapStatic holder(c.bitmapId);
        holder.Attach(Panel(), c.holder);
        const QImage image = Grab(c.holder);
        const gui::Bitmap& bitmap = resources::BitmapResource(c.bitmapId);
        // Holder and bitmap may differ in size, so only the part they share is compared, starting
        // at the top left. A 20 by 10 holder with a 30 by 8 bitmap gives 20 by 8, or 160 pixels.
        const int w = std::min(image.width(), bitmap.width);
        const int h = std::min(image.height(), bitmap.height);
        // With nothing in common the loops would not run, and zero differences would look like a
        // match.
        ASSERT_GT(w * h, 0);
        // Differences are counted and reported once, instead of one failure message for each wrong
        // pixel.
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                differing += image.pixelColor(x, y) == ToQColor(bitmap.At(x, y)) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0) << "of " << w * h << " pixels";
    }
}

} // namespace
} // namespace qtctest
