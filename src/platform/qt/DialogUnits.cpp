/*
 * Measures a font's base units and scales template coordinates to pixels by them.
 */
#include "platform/qt/DialogUnits.h"

#include <QFontMetrics>

namespace qtgui {

gui::Size MeasureBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving after adding one rounds the average: an advance of 390 gives 15, then 16 / 2 = 8.
    return {(width / 26 + 1) / 2, metrics.height()};
}

QRect ControlRect(gui::Size baseUnits, int x, int y, int width, int height) {
    return QRect(gui::MulDiv(x, baseUnits.width, 4), gui::MulDiv(y, baseUnits.height, 8),
                 gui::MulDiv(width, baseUnits.width, 4), gui::MulDiv(height, baseUnits.height, 8));
}

} // namespace qtgui
