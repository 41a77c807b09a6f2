/*
 * Puts a panel dialog into a real frame window, sizes the frame to it and hands tests the live
 * widgets and pictures of them. OpenPanel comes first: it creates the frame, then the dialog
 * inside it, and waits for activation; Widget and Grab need the panel it leaves behind. The free
 * functions turn template units and colours into Qt values and count or save pixels, so that a
 * test can compare a grabbed picture with its template.
 */
#include "PanelFixture.h"

#include "controls/Palette.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/DialogUnits.h"
#include "resources/DialogTemplates.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"

#include <QDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>

namespace qtctest {
namespace {

// value × unit / divisor, rounded half up: the conversion for the positive places of templates.
int Scale(int value, int unit, int divisor) {
    // Doubling both sides keeps the half in whole numbers: 5 × 7 / 4 is 8.75, and (70 + 4) / 8
    // gives 9.
    return (2 * value * unit + divisor) / (2 * divisor);
}

} // namespace

void PanelDialog::OnPaint(gui::Painter& painter) {
    const gui::Size size = ClientSize();
    painter.FillRect({0, 0, size.width, size.height}, GetPaletteColor(palette::kDarkGrey));
}

PanelTest::~PanelTest() {
    // A test may have destroyed the frame already. The members still exist here, so the window
    // goes before panel_ does.
    if (frame_.IsCreated()) {
        frame_.DestroyWindow();
    }
}

PanelDialog& PanelTest::OpenPanel(int templateId) {
    return OpenPanel(resources::DialogResource(templateId));
}

PanelDialog& PanelTest::OpenPanel(const gui::DialogTemplate& templ) {
    frame_.Create("Corvena K2260 Soft Front Panel",
                  resources::MenuResource(resources::ids::kIdrMainMenu), {20, 20, 420, 420});
    // Replaces the dialog of an earlier call, so references to that one end here.
    panel_ = std::make_unique<PanelDialog>(templ);
    EXPECT_TRUE(panel_->Create(frame_));
    const gui::Size size = panel_->ClientSize();
    const gui::Rect outer = frame_.OuterRect();
    // Outer less client size is what surrounds the client area: with 420 outside, 400 inside and a
    // panel of 300, the frame becomes 320.
    frame_.SetOuterSize({outer.Width() - frame_.ClientSize().width + size.width,
                         outer.Height() - frame_.ClientSize().height + size.height});
    frame_.Show();
    QWidget* window = PeerOf(frame_).Window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return *panel_;
}

QWidget* PanelTest::Widget(int id) const {
    return WidgetOf(panel_->Item(id));
}

QImage PanelTest::Grab(int id) const {
    return Widget(id)->grab().toImage();
}

QImage PanelTest::GrabFrame() const {
    return PeerOf(frame_).Window()->grab().toImage();
}

QRect DialogUnitsToPixels(int x, int y, int width, int height) {
    const gui::Size units = qtgui::MeasureBaseUnits(qtgui::DialogFont());
    return QRect(Scale(x, units.width, 4), Scale(y, units.height, 8), Scale(width, units.width, 4),
                 Scale(height, units.height, 8));
}

QColor ToQColor(gui::Color color) {
    return QColor(color.red, color.green, color.blue);
}

int CountPixels(const QImage& image, const QRect& area, const QColor& color) {
    return CountPixelsNear(image, area, color, 0);
}

int CountPixelsNear(const QImage& image, const QRect& area, const QColor& color, int tolerance) {
    int count = 0;
    // Clipping keeps pixelColor inside the image; with no overlap the loops don't run and the
    // count is 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool near = std::abs(pixel.red() - color.red()) <= tolerance &&
                              std::abs(pixel.green() - color.green()) <= tolerance &&
                              std::abs(pixel.blue() - color.blue()) <= tolerance;
            count += near ? 1 : 0;
        }
    }
    return count;
}

bool SavePicture(const QImage& picture, const char* fileName) {
    const QString folder = QStringLiteral(K2260_PICTURES_DIR);
    // mkpath also succeeds when the folder exists; save takes the format from the name's suffix.
    return QDir().mkpath(folder) && picture.save(folder + QLatin1Char('/') + fileName);
}

} // namespace qtctest
