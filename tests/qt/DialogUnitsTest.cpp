/*
 * Checks the arithmetic that turns dialog template units into pixels and the fonts that arithmetic
 * rests on. A font's letter widths and height give the base units, and a horizontal value is then
 * scaled by width / 4 and a vertical one by height / 8. The first test uses fixed units of 6 by
 * 13, while the others measure fonts on the running system and so allow for some differences.
 */
#include "platform/qt/DialogUnits.h"

#include "platform/qt/DialogFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, ControlsConvertEachFieldOnItsOwn) {
    const gui::Size units{6, 13};
    // The OK button of the Real Number dialog: 15, 98, 50 x 14.
    EXPECT_EQ(qtgui::ControlRect(units, 15, 98, 50, 14), QRect(23, 159, 75, 23));
    // Width rounded on its own: 7 units wide at 7 is 11 pixels, edge by edge only 10.
    EXPECT_EQ(qtgui::ControlRect(units, 7, 3, 7, 3), QRect(11, 5, 11, 5));
    EXPECT_EQ(gui::MapDialogUnits({7, 3, 14, 6}, units), (gui::Rect{11, 5, 21, 10}));
}

TEST(DialogUnits, BaseUnitsAreTheRoundedLetterAverageAndTheHeight) {
    const QFont font = qtgui::DialogFont();
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const gui::Size units = qtgui::MeasureBaseUnits(font);
    // Rounding an average over 52 letters is off by at most half a pixel, which is 26 over all of
    // them. A total of 317 gives 6, and 6 * 52 = 312 is 5 away.
    EXPECT_LE(std::abs(units.width * 52 - letters), 26);
    EXPECT_EQ(units.height, metrics.height());
}

TEST(DialogFont, ComesCloseToTheTemplateFontsBaseUnits) {
    const gui::Size units = qtgui::MeasureBaseUnits(qtgui::DialogFont());
    EXPECT_EQ(units.width, 6);
    EXPECT_NEAR(units.height, 13, 1);
}

TEST(DialogFont, PrefersLiberationSans) {
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
        GTEST_SKIP() << "Liberation Sans is not installed";
    }
    const QFont font = qtgui::DialogFont();
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 11);
}

TEST(DialogFont, PainterFontsScaleFromTheDialogFont) {
    const QFont dialog = qtgui::DialogFont();
    EXPECT_EQ(qtgui::PainterFont("MS Sans Serif", 8, false).pixelSize(), dialog.pixelSize());
    // Twice the dialog font's size, not a fresh conversion from points: with 11 pixels this is 22,
    // where 16 pt at 96 dpi would round to 21.
    EXPECT_EQ(qtgui::PainterFont("", 16, false).pixelSize(), dialog.pixelSize() * 2);
    EXPECT_EQ(qtgui::PainterFont("Arial", 12, true).pixelSize(), 16); // 12 pt at 96 dpi
    EXPECT_TRUE(qtgui::PainterFont("Arial", 12, true).bold());
    EXPECT_EQ(QFontInfo(qtgui::PainterFont("MS Sans Serif", 8, false)).family(),
              QFontInfo(dialog).family());
}

} // namespace
