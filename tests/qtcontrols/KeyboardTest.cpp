// The keyboard on the panels' owner-drawn controls: the focus mark, Enter, and the Tab order.
#include "PanelFixture.h"
#include "controls/ValueButton.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace qtctest {
namespace {

namespace ids = resources::ids;
namespace main = resources::ids::main;

using Keyboard = PanelTest;

TEST_F(Keyboard, FocusedValueButtonShowsADottedMarkInsideItsEdges) {
    OpenPanel(ids::kIddMainPanel);
    CValueButton button;
    button.Attach(Panel(), main::kAmplitude);
    button.ShowReal(0.25);
    const QImage unfocused = Grab(main::kAmplitude);
    Panel().Item(main::kAmplitude).SetFocus();
    ASSERT_TRUE(Widget(main::kAmplitude)->hasFocus());
    const QImage focused = Grab(main::kAmplitude);
    SavePicture(focused, "value-button-focused.png");

    // Along the mark's left side, four pixels in: every other pixel is the inverse of the
    // dark grey fill, the rest is the fill; nowhere else does the picture change.
    const QColor fill(64, 64, 64);
    const QColor inverse(255 - 64, 255 - 64, 255 - 64);
    const int h = focused.height();
    ASSERT_GT(h, 12);
    int marked = 0;
    for (int y = 5; y < h - 5; ++y) {
        EXPECT_EQ(unfocused.pixelColor(4, y), fill) << y;
        marked += focused.pixelColor(4, y) == inverse ? 1 : 0;
    }
    EXPECT_GE(marked, (h - 10) / 3);
    EXPECT_EQ(focused.pixelColor(2, h / 2), unfocused.pixelColor(2, h / 2));
    EXPECT_EQ(focused.pixelColor(focused.width() / 2, h / 2),
              unfocused.pixelColor(focused.width() / 2, h / 2));

    Panel().Item(main::kOffset).SetFocus();
    EXPECT_EQ(Grab(main::kAmplitude), unfocused);
}

TEST_F(Keyboard, EnterOnAFocusedValueButtonClicksItAsSpaceDoes) {
    OpenPanel(ids::kIddMainPanel);
    CValueButton button;
    button.Attach(Panel(), main::kAmplitude);
    Panel().Item(main::kAmplitude).SetFocus();
    const std::vector<qttest::Note> clicked{{main::kAmplitude, gui::Notification::Clicked}};
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        Panel().notes.clear();
        QTest::keyClick(Widget(main::kAmplitude), key);
        EXPECT_EQ(Panel().notes, clicked) << key;
        // The dialog's own Enter (its default button) is not reached.
        EXPECT_EQ(Panel().oks, 0) << key;
    }
}

// Tab goes through the controls that stop it in the order the template lists them.
TEST_F(Keyboard, TabOrderFollowsTheTemplate) {
    for (const int templateId : {ids::kIddMainPanel, ids::kIddFreqPanel, ids::kIddModPanel,
                                 ids::kIddOutpAmpPanel, ids::kIddStatusPanel, ids::kIddSegListPanel,
                                 ids::kIddSeqListPanel, ids::kIddFreqListPanel}) {
        SCOPED_TRACE(templateId);
        OpenPanel(templateId);
        std::vector<QWidget*> stops;
        for (const auto& control : Panel().Controls()) {
            QWidget* widget = WidgetOf(*control);
            if (widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0 &&
                control->IsVisible() && control->IsEnabled()) {
                stops.push_back(widget);
            }
        }
        ASSERT_GT(stops.size(), 3u);
        stops.front()->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> visited{QApplication::focusWidget()};
        for (std::size_t k = 1; k < stops.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(visited, stops);
        frame_.DestroyWindow();
    }
}

} // namespace
} // namespace qtctest
