/*
 * Calls the recording painter's operations one after another and compares the resulting text list,
 * which fixes the format that other tests rely on when they check painting. The painter keeps one
 * entry for each call in call order, including state changes and text measurement, not just
 * visible output. Recorded entries can also be picked out by kind.
 */
#include "support/RecordingPainter.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingPainter, ListsEveryCallReadably) {
    headless::RecordingPainter painter;
    // The pixel vector matches the size, 16 × 8 = 128; the log shows only position and size, not
    // pixels.
    gui::Bitmap bitmap{16, 8, std::vector<gui::Color>(128)};
    painter.SetPen({128, 128, 128}, 2);
    painter.SetNullPen();
    painter.SetBrush({0, 128, 128});
    painter.SetNullBrush();
    painter.MoveTo({1, 2});
    painter.LineTo({3, 4});
    painter.FillRect({0, 0, 20, 10}, {64, 64, 64});
    painter.Rectangle({1, 1, 5, 5});
    painter.Ellipse({2, 2, 8, 8});
    painter.Arc({0, 0, 10, 10}, {1, 9}, {9, 1});
    painter.SetTextColor({255, 255, 255});
    painter.SetBackgroundColor({192, 192, 192});
    painter.SetBackgroundMode(gui::BackgroundMode::Transparent);
    painter.SetFont("MS Sans Serif", 8, true);
    // Measuring draws nothing but still appears in the log, so a painting test that measures text
    // must expect the entry.
    const gui::Size size = painter.MeasureText("Output ON");
    painter.DrawText({2, 1}, "Output ON");
    painter.DrawGrayText({0, 0}, "off");
    painter.SetClip({0, 0, 4, 4});
    painter.ClearClip();
    painter.DrawBitmap({3, 0}, bitmap);
    // The nine characters, space included, count 6 pixels each, 9 × 6 = 54, with a line height of
    // 13.
    EXPECT_EQ(size, (gui::Size{54, 13}));
    // Colours are written as three decimal numbers, rectangles as their two corners, and text in
    // quotes. A change in this wording also breaks tests elsewhere that compare Strings(), such as
    // those for dialog and button painting.
    EXPECT_EQ(painter.Strings(), (std::vector<std::string>{"SetPen 128,128,128 width 2",
                                                           "SetNullPen",
                                                           "SetBrush 0,128,128",
                                                           "SetNullBrush",
                                                           "MoveTo 1,2",
                                                           "LineTo 3,4",
                                                           "FillRect 0,0-20,10 64,64,64",
                                                           "Rectangle 1,1-5,5",
                                                           "Ellipse 2,2-8,8",
                                                           "Arc 0,0-10,10 from 1,9 to 9,1",
                                                           "SetTextColor 255,255,255",
                                                           "SetBackgroundColor 192,192,192",
                                                           "SetBackgroundMode Transparent",
                                                           "SetFont \"MS Sans Serif\" 8 bold",
                                                           "MeasureText \"Output ON\"",
                                                           "DrawText 2,1 \"Output ON\"",
                                                           "DrawGrayText 0,0 \"off\"",
                                                           "SetClip 0,0-4,4",
                                                           "ClearClip",
                                                           "DrawBitmap 3,0 16x8"}));
    // Grey text is a kind of its own, so just one entry matches. The ASSERT stops the test before
    // the index below could run past an empty result.
    ASSERT_EQ(painter.OfKind(headless::PaintOp::DrawText).size(), 1u);
    EXPECT_EQ(painter.OfKind(headless::PaintOp::DrawText)[0].text, "Output ON");
}

} // namespace
