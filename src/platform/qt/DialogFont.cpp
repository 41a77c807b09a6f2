#include "platform/qt/DialogFont.h"

#include "platform/qt/Conversions.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextFit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qtgui {
namespace {

// MS Sans Serif 8 pt at 96 dpi, the font the dialog templates were laid out with.
constexpr gui::Size kTemplateUnits{6, 13};
constexpr int kTemplatePointSize = 8;

struct Substitute {
    QString family;
    int pixelSize = 11;
    int spacing = 100; // letter spacing, per cent of the face's own
    QFont font;
    gui::Size baseUnits;
};

QFont MakeFont(const Substitute& substitute, int pixelSize) {
    QFont font(substitute.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setLetterSpacing(QFont::PercentageSpacing, substitute.spacing);
    return font;
}

double AverageLetterWidth(const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                "abcdefghijklmnopqrstuvwxyz")) /
           52.0;
}

QString ChooseFamily() {
    const QStringList families = QFontDatabase::families();
    for (const auto* preferred : {"Liberation Sans", "DejaVu Sans"}) {
        if (families.contains(QLatin1String(preferred))) {
            return QLatin1String(preferred);
        }
    }
    QFont generic;
    generic.setStyleHint(QFont::SansSerif);
    return generic.defaultFamily();
}

// The pixel size whose base units are nearest the template's; on a tie the one whose letters
// are narrowest for their base unit, so that texts fit where they fitted.
int ChoosePixelSize(const Substitute& substitute) {
    int best = substitute.pixelSize;
    int bestDistance = std::numeric_limits<int>::max();
    double bestRatio = std::numeric_limits<double>::max();
    for (int pixels = 8; pixels <= 16; ++pixels) {
        const QFont font = MakeFont(substitute, pixels);
        const gui::Size units = MeasureBaseUnits(font);
        const int distance = std::abs(units.width - kTemplateUnits.width) +
                             std::abs(units.height - kTemplateUnits.height);
        const double average = AverageLetterWidth(font);
        const double ratio = units.width > 0 ? average / units.width : bestRatio;
        if (distance < bestDistance || (distance == bestDistance && ratio < bestRatio)) {
            best = pixels;
            bestDistance = distance;
            bestRatio = ratio;
        }
    }
    return best;
}

// The templates' texts were fitted to letters whose average width is the base unit; the
// substitute's are wider at the size whose base units match (Liberation Sans by about 7 %),
// so its letters are set closer until they are no wider, within the limit that keeps them
// apart. Closer spacing, unlike a narrower stretch, keeps the strokes on whole pixels.
int ChooseSpacing(const Substitute& substitute) {
    const QFont font = MakeFont(substitute, substitute.pixelSize);
    const int units = MeasureBaseUnits(font).width;
    const double average = AverageLetterWidth(font);
    if (units <= 0 || average <= units) {
        return 100;
    }
    return std::max(kClosestSpacing, static_cast<int>(100.0 * units / average));
}

// Chosen and measured once: every dialog, control and painter of the process shares it.
const Substitute& DialogSubstitute() {
    static const Substitute chosen = [] {
        Substitute substitute;
        substitute.family = ChooseFamily();
        substitute.pixelSize = ChoosePixelSize(substitute);
        substitute.spacing = ChooseSpacing(substitute);
        substitute.font = MakeFont(substitute, substitute.pixelSize);
        substitute.baseUnits = MeasureBaseUnits(substitute.font);
        return substitute;
    }();
    return chosen;
}

} // namespace

const QFont& DialogFont() {
    return DialogSubstitute().font;
}

gui::Size DialogBaseUnits() {
    return DialogSubstitute().baseUnits;
}

QFont PainterFont(const std::string& family, int pointSize, bool bold) {
    QFont font;
    if (family.empty() || family == "MS Sans Serif") {
        const Substitute& substitute = DialogSubstitute();
        font =
            MakeFont(substitute, gui::MulDiv(substitute.pixelSize, pointSize, kTemplatePointSize));
    } else {
        font = QFont(ToQString(family));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(gui::MulDiv(pointSize, 96, 72));
    }
    font.setBold(bold);
    return font;
}

} // namespace qtgui
