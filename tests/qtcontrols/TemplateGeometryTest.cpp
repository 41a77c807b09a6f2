#include "PanelFixture.h"
#include "platform/qt/DialogFont.h"
#include "resources/ResourceIds.h"

#include <QFontMetrics>
#include <QWidget>

namespace qtctest {
namespace {

namespace main = resources::ids::main;

struct Placed {
    int id;
    int x, y, width, height; // dialog units, as the Main panel's layout gives them
};

// Value buttons, the check box with its text on the left, a push button and a toggle: each
// kind of widget the Main panel is built from.
constexpr Placed kMainPanelControls[] = {
    {main::kFixedFreq, 55, 95, 44, 12},  {main::kAmplitude, 55, 108, 44, 11},
    {main::kApplyLoad, 108, 80, 47, 10}, {main::kInit, 12, 157, 56, 14},
    {main::kOutput, 70, 157, 47, 14},    {main::kActiveLamp, 148, 46, 16, 12},
    {main::kTopBox, 4, 5, 172, 34},
};

using MainPanelGeometry = PanelTest;

TEST_F(MainPanelGeometry, WidgetsSitAtTheirTemplatePlaceInPixels) {
    PanelDialog& panel = OpenPanel(resources::ids::kIddMainPanel);
    // A panel is the frame's client area from its origin, 180 × 180 units.
    const QWidget* surface = Widget(main::kFixedFreq)->parentWidget();
    EXPECT_EQ(surface->geometry(), DialogUnitsToPixels(0, 0, 180, 180));
    EXPECT_EQ(surface->parentWidget(), PeerOf(frame_).Client());
    EXPECT_EQ(PeerOf(frame_).Client()->size(), surface->size());

    for (const Placed& c : kMainPanelControls) {
        SCOPED_TRACE(c.id);
        const QWidget* widget = Widget(c.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), surface);
        EXPECT_EQ(widget->geometry(), DialogUnitsToPixels(c.x, c.y, c.width, c.height));
        EXPECT_TRUE(widget->isVisible());
        // What the control objects draw in is the widget.
        const gui::Rect client = panel.Item(c.id).ClientRect();
        EXPECT_EQ(QSize(client.Width(), client.Height()), widget->size());
    }
}

// A drop-down list's template height is the box with its list dropped; closed, the box is one
// line of the dialog font with its frame, at the template's place and width.
TEST_F(MainPanelGeometry, DropDownListKeepsPlaceAndWidthAndClosesToOneLine) {
    OpenPanel(resources::ids::kIddMainPanel);
    const QRect dropped = DialogUnitsToPixels(55, 66, 44, 64);
    const QRect closed = Widget(main::kFunction)->geometry();
    EXPECT_EQ(closed.topLeft(), dropped.topLeft());
    EXPECT_EQ(closed.width(), dropped.width());
    EXPECT_GE(closed.height(), QFontMetrics(qtgui::DialogFont()).height());
    EXPECT_LT(closed.height(), dropped.height() / 2);
    // It stays above the Freq Mode list 14 units below.
    EXPECT_LE(closed.bottom(), DialogUnitsToPixels(55, 80, 44, 64).top());
}

} // namespace
} // namespace qtctest
