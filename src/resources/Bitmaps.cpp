#include "resources/Bitmaps.h"

#include "resources/Canvas.h"
#include "resources/ResourceIds.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>

namespace resources {

namespace {

using art::Canvas;
using art::PointF;

// The logos sit on the Main panel's teal top box and share its colour, so they blend into it;
// the icon sits on the dialogs' light grey.
constexpr gui::Color kTeal{0, 128, 128};
constexpr gui::Color kDeepTeal{0, 84, 84};
constexpr gui::Color kAqua{150, 226, 220};
constexpr gui::Color kWhite{255, 255, 255};
constexpr gui::Color kAmber{255, 196, 64};
constexpr gui::Color kSlate{22, 44, 70};
constexpr gui::Color kDialogGrey{192, 192, 192};

// One period of a sine across [left, right], centred on y, as a fine polyline.
std::vector<PointF> SineWave(double left, double right, double y, double amplitude) {
    constexpr int kSteps = 48;
    std::vector<PointF> points;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        points.push_back(
            {left + t * (right - left), y - amplitude * std::sin(2 * std::numbers::pi * t)});
    }
    return points;
}

// The Main panel shows each logo unscaled from its top-left corner in a holder smaller than the
// picture (84 x 36 pixels for the maker logo, 60 x 36 for the badge, whatever the dialog font),
// so all ink stays inside that corner and the rest is the teal the holder sits on.
gui::Bitmap DrawMakerLogo() {
    Canvas canvas(128, 39, kTeal);
    // The mark: one period of a sine inside a ring, on its axis.
    const PointF centre{16.5, 18};
    canvas.StrokeCircle(centre, 14.5, 2.2, kWhite);
    canvas.StrokePolyline({{5.5, 18}, {27.5, 18}}, 1, kAqua);
    canvas.StrokePolyline(SineWave(5.5, 27.5, 18, 7), 2.4, kAmber);
    // The wordmark beside it in bold (the font drawn twice, a pixel apart), a rule, and the
    // second word tracked out to the same width under it.
    constexpr int kWordLeft = 35;
    int wordWidth = 0;
    for (const int shift : {0, 1}) {
        wordWidth = shift + canvas.DrawText("Corvena", kWordLeft + shift, 8, 1, 2, kWhite);
    }
    canvas.StrokePolyline({{kWordLeft + 0.5, 18.5}, {kWordLeft + wordWidth - 0.5, 18.5}}, 1, kAqua);
    constexpr int kTracking = 2;
    const int taglineWidth = Canvas::TextWidth("SYSTEMS", 1, kTracking);
    canvas.DrawText("SYSTEMS", kWordLeft + (wordWidth - taglineWidth) / 2, 22, 1, kTracking, kAqua);
    return canvas.Take();
}

gui::Bitmap DrawPlugAndPlayBadge() {
    constexpr double kRight = 59.5;
    constexpr double kBottom = 35.5;
    constexpr int kShownWidth = 60;
    Canvas canvas(77, 41, kTeal);
    canvas.FillRoundedRect(0.5, 0.5, kRight, kBottom, 6, kWhite);
    canvas.StrokeRoundedRect(0.5, 0.5, kRight, kBottom, 6, 1, kDeepTeal);
    const int vxiWidth = Canvas::TextWidth("VXI", 3, 4);
    canvas.DrawText("VXI", (kShownWidth - vxiWidth) / 2, 3, 3, 4, kSlate);
    const int plugWidth = Canvas::TextWidth("plug&play", 1, 1);
    canvas.DrawText("plug&play", (kShownWidth - plugWidth) / 2, 25, 1, 1, kTeal);
    return canvas.Take();
}

gui::Bitmap DrawApplicationIcon() {
    Canvas canvas(32, 32, kDialogGrey);
    canvas.FillRoundedRect(1, 1, 31, 31, 6, kTeal);
    canvas.StrokeRoundedRect(1, 1, 31, 31, 6, 1.2, kDeepTeal);
    canvas.StrokePolyline({{5, 16}, {27, 16}}, 1, kAqua);
    canvas.StrokePolyline(SineWave(5.5, 26.5, 16, 7.5), 2.6, kWhite);
    return canvas.Take();
}

const gui::Bitmap& Find(const std::map<int, gui::Bitmap>& pictures, int id, const char* what) {
    const auto found = pictures.find(id);
    if (found == pictures.end()) {
        throw std::out_of_range(std::string("no ") + what + " resource " + std::to_string(id));
    }
    return found->second;
}

} // namespace

const gui::Bitmap& BitmapResource(int id) {
    static const std::map<int, gui::Bitmap> bitmaps = {
        {ids::kIdbMakerLogo, DrawMakerLogo()},
        {ids::kIdbPlugAndPlayLogo, DrawPlugAndPlayBadge()},
    };
    return Find(bitmaps, id, "bitmap");
}

const gui::Bitmap& IconResource(int id) {
    static const std::map<int, gui::Bitmap> icons = {
        {ids::kIdiApplication, DrawApplicationIcon()},
    };
    return Find(icons, id, "icon");
}

} // namespace resources
