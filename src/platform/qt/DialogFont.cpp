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

struct Candidate {
    int pixels = 0;
    int distance = std::numeric_limits<int>::max();
    double ratio = std::numeric_limits<double>::max(); // average letter width per base unit
};

Candidate Measure(const Substitute& substitute, int pixels) {
    const QFont font = MakeFont(substitute, pixels);
    const gui::Size units = MeasureBaseUnits(font);
    Candidate candidate{pixels};
    candidate.distance = std::abs(units.width - kTemplateUnits.width) +
                         std::abs(units.height - kTemplateUnits.height);
    if (units.width > 0) {
        candidate.ratio = AverageLetterWidth(font) / units.width;
    }
    return candidate;
}

// Nearer the template's base units; on a tie, letters narrower for their base unit, so that
// texts fit where they fitted.
bool Better(const Candidate& a, const Candidate& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.ratio < b.ratio);
}

// The pixel size whose base units are nearest the template's. Base units grow with the size,
// so the distance falls and then rises: the walk starts at 8 pt on a 96-dpi screen and goes
// towards the better neighbour while it improves. Each size measured loads the face at that
// size, which is what the start-up of the first dialog waits for; a walk measures three sizes
// where trying every one measured nine.
int ChoosePixelSize(const Substitute& substitute) {
    constexpr int kSmallest = 8;
    constexpr int kLargest = 16;
    constexpr int kNominal = 11;
    Candidate best = Measure(substitute, kNominal);
    for (const int step : {-1, 1}) {
        bool moved = false;
        for (int pixels = best.pixels + step; pixels >= kSmallest && pixels <= kLargest;
             pixels += step) {
            const Candidate next = Measure(substitute, pixels);
            if (!Better(next, best)) {
                break;
            }
            best = next;
            moved = true;
        }
        if (moved) {
            break;
        }
    }
    return best.pixels;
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
