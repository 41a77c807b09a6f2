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

gui::Bitmap DrawMakerLogo() {
    Canvas canvas(128, 39, kTeal);
    // The mark: one period of a sine inside a ring, on its axis.
    const PointF centre{19.5, 19.5};
    canvas.StrokeCircle(centre, 16, 2.2, kWhite);
    canvas.StrokePolyline({{8, 19.5}, {31, 19.5}}, 1, kAqua);
    canvas.StrokePolyline(SineWave(8, 31, 19.5, 8), 2.4, kAmber);
    // The wordmark, with a rule and the tracked-out second word under it.
    constexpr int kWordLeft = 43;
    const int wordWidth = canvas.DrawText("Corvena", kWordLeft, 5, 2, 2, kWhite);
    canvas.StrokePolyline({{kWordLeft + 0.5, 25.5}, {kWordLeft + wordWidth - 0.5, 25.5}}, 1, kAqua);
    constexpr int kTracking = 7;
    const int taglineWidth = Canvas::TextWidth("SYSTEMS", 1, kTracking);
    canvas.DrawText("SYSTEMS", kWordLeft + (wordWidth - taglineWidth) / 2, 29, 1, kTracking, kAqua);
    return canvas.Take();
}

gui::Bitmap DrawPlugAndPlayBadge() {
    Canvas canvas(77, 41, kTeal);
    canvas.FillRoundedRect(0.5, 0.5, 76.5, 40.5, 7, kWhite);
    canvas.StrokeRoundedRect(0.5, 0.5, 76.5, 40.5, 7, 1.6, kDeepTeal);
    const int vxiWidth = Canvas::TextWidth("VXI", 3, 4);
    canvas.DrawText("VXI", (77 - vxiWidth) / 2, 4, 3, 4, kSlate);
    const int plugWidth = Canvas::TextWidth("plug&play", 1, 1);
    canvas.DrawText("plug&play", (77 - plugWidth) / 2, 28, 1, 1, kTeal);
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
