/*
 * Checks what the custom controls draw, call by call. A test attaches a control object to an item
 * of the fixture's panel, changes its state or asks for a repaint, and compares the calls the
 * headless backend recorded with an exact list. The coordinates follow from the item's pixel size
 * and from text 6 pixels wide a character and 13 high. A changed drawing order therefore fails a
 * test even if the picture would look the same. The palette lookup and the records tied to list
 * entries are checked by value.
 */
#include "ControlsFixture.h"
#include "controls/BitmapStatic.h"
#include "controls/ChoiceRecord.h"
#include "controls/FrameStatic.h"
#include "controls/LedIndicator.h"
#include "controls/Palette.h"
#include "controls/ToggleButton.h"
#include "controls/ValueButton.h"
#include "resources/ResourceIds.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace controlstest {
namespace {

using Lines = std::vector<std::string>;

// The headless backend's system colours: face 192, shadow 128, highlight 255.
TEST_F(ControlsTest, PaletteHoldsStockAndSystemColours) {
    struct Case {
        int index;
        gui::Color color;
    };
    // Index -1 answers white instead of failing, so a caller gets a usable colour even from a
    // negative index.
    const Case cases[] = {
        {0, {255, 255, 255}}, {1, {0, 0, 0}},       {2, {128, 128, 128}},  {3, {255, 255, 255}},
        {4, {64, 64, 64}},    {5, {128, 128, 128}}, {6, {192, 192, 192}},  {7, {192, 192, 192}},
        {8, {0, 128, 128}},   {9, {255, 255, 255}}, {-1, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetPaletteColor(c.index), c.color);
    }
}

TEST_F(ControlsTest, TitleStripPaintsSunkenEdgesFillAndCentredText) {
    CFrameStatic title(GetPaletteColor(palette::kTeal), GetPaletteColor(palette::kBlack),
                       GetPaletteColor(palette::kButtonShadow),
                       GetPaletteColor(palette::kButtonHighlight));
    title.Attach(panel, kFrame);
    ASSERT_EQ(panel.Item(kFrame).ClientRect(), (gui::Rect{0, 0, 120, 26}));
    title.SetText("Main Panel");
    EXPECT_EQ(title.Text(), "Main Panel");
    // The shadow pen draws the left and top edges and the highlight pen the right and bottom ones,
    // which makes the strip look sunken. The text is 10 × 6 = 60 pixels wide, so it starts at (120
    // - 60) / 2 = 30, and at (26 - 13) / 2 = 6 down, rounded down.
    const Lines expected{
        "SetPen 128,128,128 width 2",
        "MoveTo 2,24",
        "LineTo 2,2",
        "LineTo 118,2",
        "SetPen 255,255,255 width 2",
        "LineTo 118,24",
        "LineTo 2,24",
        "FillRect 3,3-117,23 0,128,128",
        "MeasureText \"Main Panel\"",
        "SetTextColor 0,0,0",
        "SetBackgroundMode Transparent",
        "SetClip 2,2-118,24",
        "DrawText 30,6 \"Main Panel\"",
        "ClearClip",
    };
    EXPECT_EQ(LastPaint(panel.Item(kFrame)), expected);
}

TEST_F(ControlsTest, BorderlessFrameDrawsOnlyTextInItsFonts) {
    // The false argument turns the border off: no pen, edge or fill step may appear in the list
    // below.
    CFrameStatic text(GetPaletteColor(palette::kWhite), GetPaletteColor(palette::kBlack),
                      GetPaletteColor(palette::kButtonShadow),
                      GetPaletteColor(palette::kButtonHighlight), false,
                      FontSpec{"Arial", 10, true}, &panel);
    text.Attach(panel, kFrame);
    // Wider than the frame: starts at the left edge.
    text.SetText(std::string(30, 'x'));
    // At 6 pixels a character the text is 180 wide, and centring it in 120 would start it at -30.
    // It starts at 2 instead, the left edge of the clip, so the beginning stays readable and the
    // end is cut off.
    const Lines expected{
        "SetFont \"MS Sans Serif\" 8",
        "SetFont \"Arial\" 10 bold",
        "MeasureText \"" + std::string(30, 'x') + "\"",
        "SetTextColor 0,0,0",
        "SetBackgroundMode Transparent",
        "SetClip 2,2-118,24",
        "DrawText 2,6 \"" + std::string(30, 'x') + "\"",
        "ClearClip",
    };
    EXPECT_EQ(LastPaint(panel.Item(kFrame)), expected);
}

TEST_F(ControlsTest, LedDrawsRimShadeAndLampInTheCentredSquare) {
    struct Case {
        int id;
        gui::Rect client;
        Lines steps;
    };
    // The lamp is a circle in the largest centred square. In 30 by 26 the side is 26 and the left
    // margin (30 - 26) / 2 = 2; in 18 by 39 the side is 18 and the top margin (39 - 18) / 2 = 10,
    // rounded down. The coloured centre is inset by 5 and by 3, a fifth of the side rounded down.
    // The arc ends at the lower left and upper right of the rim and is drawn over the highlight
    // circle, so the shade covers part of it.
    const Case cases[] = {
        {kWideLed,
         {0, 0, 30, 26},
         {"SetPen 192,192,192 width 1", "SetBrush 192,192,192", "Rectangle 0,0-30,26",
          "SetPen 255,255,255 width 1", "SetBrush 192,192,192", "Ellipse 2,0-28,26",
          "SetPen 128,128,128 width 1", "Arc 2,0-28,26 from 5,22 to 24,3",
          "SetPen 192,192,192 width 1", "SetBrush 0,255,0", "Ellipse 7,5-23,21"}},
        {kTallLed,
         {0, 0, 18, 39},
         {"SetPen 192,192,192 width 1", "SetBrush 192,192,192", "Rectangle 0,0-18,39",
          "SetPen 255,255,255 width 1", "SetBrush 192,192,192", "Ellipse 0,10-18,28",
          "SetPen 128,128,128 width 1", "Arc 0,10-18,28 from 2,25 to 15,12",
          "SetPen 192,192,192 width 1", "SetBrush 0,255,0", "Ellipse 3,13-15,25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CLedIndicator led({0, 255, 0}, GetPaletteColor(palette::kLightGrey));
        led.Attach(panel, c.id);
        gui::Control& control = panel.Item(c.id);
        ASSERT_EQ(control.ClientRect(), c.client);
        // Nothing after attaching changes the lamp, so the paint has to be asked for.
        control.RepaintNow();
        EXPECT_EQ(LastPaint(control), c.steps);
    }
}

TEST_F(ControlsTest, ValueButtonIsWhiteOnDarkGreyAndLooksTheSamePressed) {
    CValueButton button;
    button.Attach(panel, kValueButton);
    gui::Control& control = panel.Item(kValueButton);
    ASSERT_EQ(control.ClientRect(), (gui::Rect{0, 0, 90, 23}));
    button.ShowReal(6e7);
    const Lines released = LastPaint(control);
    // "60 M" is 4 × 6 = 24 pixels wide, which puts it at (90 - 24) / 2 = 33.
    const Lines expected{
        "SetPen 128,128,128 width 2",
        "MoveTo 1,22",
        "LineTo 1,1",
        "LineTo 89,1",
        "SetPen 255,255,255 width 2",
        "LineTo 89,22",
        "LineTo 1,22",
        "FillRect 2,2-88,21 64,64,64",
        "SetFont \"MS Sans Serif\" 8",
        "MeasureText \"60 M\"",
        "SetTextColor 255,255,255",
        "SetBackgroundMode Transparent",
        "SetClip 2,2-88,21",
        "DrawText 33,5 \"60 M\"",
        "ClearClip",
    };
    EXPECT_EQ(released, expected);
    control.OperatorMouseDown({5, 5});
    // Without this check the comparison below would also pass if the mouse press had never reached
    // the button.
    ASSERT_TRUE(control.IsPressed());
    EXPECT_EQ(LastPaint(control), released);
}

// The base constructor has created the panel by the time the toggle attaches to it, and the toggle
// is destroyed before the base destructor takes the windows down.
class ToggleLookTest : public ControlsTest {
protected:
    ToggleLookTest() { toggle.Attach(panel, kToggle); }

    CToggleButton toggle{resources::ids::str::kOutputOff, resources::ids::str::kOutputOn};
};

TEST_F(ToggleLookTest, StateOneLooksPressedWithItsLabelOnButtonFace) {
    ASSERT_EQ(panel.Item(kToggle).ClientRect(), (gui::Rect{0, 0, 75, 23}));
    toggle.SetState(1);
    // Shadow at the top left and highlight at the bottom right give the pressed look. The label
    // comes from the string resource for state 1, not from the item's own "Window text"; its 54
    // pixels start at (75 - 54) / 2 = 10, rounded down.
    const Lines expected{
        "SetFont \"MS Sans Serif\" 8",
        "SetPen 0,0,0 width 1",
        "SetBrush 192,192,192",
        "Rectangle 0,0-75,23",
        "SetPen 128,128,128 width 2",
        "MoveTo 2,21",
        "LineTo 2,2",
        "LineTo 73,2",
        "SetPen 255,255,255 width 2",
        "LineTo 73,21",
        "LineTo 2,21",
        "MeasureText \"Output ON\"",
        "SetTextColor 0,0,0",
        "SetBackgroundMode Opaque",
        "SetBackgroundColor 192,192,192",
        "SetClip 3,3-72,20",
        "DrawText 10,5 \"Output ON\"",
        "ClearClip",
    };
    EXPECT_EQ(LastPaint(panel.Item(kToggle)), expected);
}

TEST_F(ToggleLookTest, StateZeroLooksRaised) {
    toggle.SetState(0);
    const Lines steps = LastPaint(panel.Item(kToggle));
    // Eleven steps reach the end of the frame drawing, so the two indexes below exist. They are
    // the pens of the top-left and bottom-right edges, swapped against state 1.
    ASSERT_GE(steps.size(), 11u);
    EXPECT_EQ(steps[4], "SetPen 255,255,255 width 2");
    EXPECT_EQ(steps[8], "SetPen 128,128,128 width 2");
}

TEST_F(ToggleLookTest, DisabledToggleDrawsItsLabelGreyedAtTheTop) {
    panel.Item(kToggle).Enable(false);
    toggle.SetState(0);
    const Lines steps = LastPaint(panel.Item(kToggle));
    ASSERT_FALSE(steps.empty());
    // The label is still centred across, (75 - 60) / 2 = 7 rounded down, but sits at 3 instead of
    // the 5 of an enabled toggle.
    EXPECT_EQ(steps.back(), "DrawGrayText 7,3 \"Output OFF\"");
    // "DrawGrayText" does not begin with "DrawText", so the greyed label passes while a normal
    // label drawn as well would fail.
    for (const auto& step : steps) {
        EXPECT_NE(step.rfind("DrawText", 0), 0u) << step;
    }
}

TEST_F(ControlsTest, BitmapStaticCopiesItsBitmapToTheTopLeft) {
    CBitmapStatic logo(resources::ids::kIdbMakerLogo);
    logo.Attach(panel, kPicture);
    panel.Item(kPicture).RepaintNow();
    // The bitmap keeps its own size and is not stretched to the item, which is 135 pixels wide.
    EXPECT_EQ(LastPaint(panel.Item(kPicture)), Lines{"DrawBitmap 0,0 128x39"});
    // An unknown bitmap id fails at construction, not at the first paint.
    EXPECT_THROW(CBitmapStatic(999), std::out_of_range);
}

TEST_F(ControlsTest, ChoiceRecordsTravelWithTheirEntries) {
    CChoiceRecord sine{0};
    CChoiceRecord user{5};
    gui::Control& list = panel.Item(kList);
    EXPECT_EQ(AddChoice(list, "SINusoid", sine), 0);
    // A plain entry takes index 1 but has no record, so the next choice lands at 2, and looking up
    // 1 gives null, as does an index past the end.
    list.AddString("no record");
    EXPECT_EQ(AddChoice(list, "USER", user), 2);
    ASSERT_NE(ChoiceAt(list, 2), nullptr);
    EXPECT_EQ(ChoiceAt(list, 2)->code, 5);
    EXPECT_EQ(ChoiceAt(list, 0)->code, 0);
    EXPECT_EQ(ChoiceAt(list, 1), nullptr);
    EXPECT_EQ(ChoiceAt(list, 7), nullptr);
}

} // namespace
} // namespace controlstest
