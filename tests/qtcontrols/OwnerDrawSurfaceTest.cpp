// What the platform shows of owner-drawn controls: taken from the window's backing store
// (the screen's grab), never from a fresh render of the widget.
#include "PanelFixture.h"
#include "controls/PlotCtrl.h"
#include "controls/WaveformDlg.h"
#include "platform/qt/QtDialogPeer.h"
#include "resources/ResourceIds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <array>

namespace qtctest {
namespace {

namespace ids = resources::ids;

// The widget as its window shows it on the screen.
QImage Shown(QWidget* widget) {
    QWidget* window = widget->window();
    const QImage whole =
        QGuiApplication::primaryScreen()->grabWindow(window->windowHandle()->winId()).toImage();
    return whole.copy(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

using OwnerDrawSurface = PanelTest;

// A focus request reaches the plot while its window is not on screen yet (the dialog takes
// its first focus as it is shown). It must not stand in for the first full drawing.
TEST_F(OwnerDrawSurface, PlotThatTookTheFocusBeforeItsWindowWasShownIsDrawnWhole) {
    OpenPanel(ids::kIddMainPanel);
    CWaveformDlg display(std::make_unique<CPlotCtrl>());
    ASSERT_TRUE(display.Create(frame_));
    const std::array<double, 4> points{0, 1, 0, -1};
    display.UpdateWaveform(points);
    display.Item(ids::waveform::kPlot).FocusChanged(true);
    display.Show(true);
    QWidget* window = dynamic_cast<qtgui::QtDialogPeer*>(display.Peer())->Widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();

    const QImage plot = Shown(WidgetOf(display.Item(ids::waveform::kPlot)));
    SavePicture(plot, "owner-draw-plot-focused-before-shown.png");
    // Inside the bevel, away from grid and trace: the black field.
    EXPECT_EQ(plot.pixelColor(8, plot.height() / 2 + 3), QColor(Qt::black));
    EXPECT_GT(CountPixels(plot, plot.rect().adjusted(6, 6, -6, -6), Qt::black),
              plot.width() * plot.height() / 3);
    EXPECT_GT(CountPixels(plot, plot.rect(), QColor(255, 255, 0)), 10);
}

} // namespace
} // namespace qtctest
