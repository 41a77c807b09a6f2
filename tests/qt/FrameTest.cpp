/*
 * Checks a frame window through the Qt widgets behind it: menu bar, geometry, close handling,
 * timers, and how its destruction ends the event loop. Each test gets its own RecordingFrame from
 * the fixture and drives it through the frame's own calls or through Qt widgets and signals. It
 * then compares what the frame recorded, or what the widgets report, with the expected values. The
 * frame is created hidden, so tests that depend on painting or on a visible window call Show
 * first.
 */
#include "QtFixture.h"
#include "TestTemplates.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace qttest {
namespace {

class Frame : public QtTest {
protected:
    // The rectangle holds left, top, right and bottom, not a size: 50 + 180 and 60 + 180 put the
    // right and bottom edges at 230 and 240.
    Frame() { frame_.Create("Corvena K2260", TestMenu(), {50, 60, 50 + 180, 60 + 180}); }
    ~Frame() override {
        // Some tests have already destroyed the frame through its close box.
        if (frame_.IsCreated()) {
            frame_.DestroyWindow();
        }
    }

    QMenu* Popup(int index) { return PeerOf(frame_).MenuBar()->actions().at(index)->menu(); }

    RecordingFrame frame_;
};

TEST_F(Frame, HasTheTitleAndTheOuterRectangle) {
    QWidget* window = PeerOf(frame_).Window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvena K2260"));
    EXPECT_EQ(frame_.OuterRect(), (gui::Rect{50, 60, 230, 240}));
    EXPECT_FALSE(window->isVisible()); // created hidden
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    // Filtering on the application means events of other widgets pass through as well, so
    // eventFilter has to compare the receiver.
    explicit PaintCounter(QWidget* widget) : widget_(widget) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) {
            ++paints;
        }
        // False lets the event travel on, so the widget still paints what is counted.
        return false;
    }

private:
    QWidget* widget_;
};

TEST_F(Frame, PaintNowDrawsTheShownFrameBeforeItReturns) {
    // The counter is in place before Show, so a paint that comes during Show is counted too.
    PaintCounter counter(PeerOf(frame_).Window());
    frame_.Show();
    gui::Application::Current().PaintNow();
    // windowHandle() is null until the widget has a native window, so this line depends on Show
    // having run.
    EXPECT_TRUE(PeerOf(frame_).Window()->windowHandle()->isExposed());
    // The window system may ask for more than one paint, so only a lower bound is certain.
    EXPECT_GE(counter.paints, 1);
}

TEST_F(Frame, MenuBarIsBuiltWithAccessKeysAndSeparators) {
    const QList<QAction*> popups = PeerOf(frame_).MenuBar()->actions();
    // A fatal check, because the indexing below needs both entries to exist.
    ASSERT_EQ(popups.size(), 2);
    EXPECT_EQ(popups[0]->text(), QStringLiteral("&Systems"));
    EXPECT_EQ(popups[1]->text(), QStringLiteral("&Panels"));
    const QList<QAction*> systems = Popup(0)->actions();
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[0]->text(), QStringLiteral("&Reset"));
    EXPECT_TRUE(systems[1]->isSeparator());
    EXPECT_EQ(systems[2]->text(), QStringLiteral("&Exit"));
    // An item with empty text and a command is an item, not a separator.
    const QList<QAction*> panels = Popup(1)->actions();
    ASSERT_EQ(panels.size(), 3);
    EXPECT_FALSE(panels[2]->isSeparator());
    EXPECT_TRUE(panels[2]->text().isEmpty());
}

TEST_F(Frame, EnablingIsAskedEachTimeAMenuOpens) {
    frame_.disabled = {32785};
    QMenu* panels = Popup(1);
    // Emitting the signal by hand runs the opening step without putting a menu on screen.
    emit panels->aboutToShow();
    // The ids come in item order, and the item with empty text, 32778, is asked about like the
    // others.
    EXPECT_EQ(frame_.asked, (std::vector<int>{33000, 32785, 32778}));
    EXPECT_TRUE(panels->actions()[0]->isEnabled());
    EXPECT_FALSE(panels->actions()[1]->isEnabled());

    frame_.disabled.clear();
    emit panels->aboutToShow();
    EXPECT_TRUE(panels->actions()[1]->isEnabled());
    // Three items on each of two openings make 3 + 3 = 6 questions; answers kept from the first
    // opening would leave 3.
    EXPECT_EQ(frame_.asked.size(), 6u);
}

TEST_F(Frame, ChosenItemsDeliverTheirCommand) {
    // The separator takes index 1, so index 2 is Exit, which sends 32779.
    Popup(0)->actions()[2]->trigger();
    Popup(1)->actions()[2]->trigger();
    EXPECT_EQ(frame_.commands, (std::vector<int>{32779, 32778}));
}

TEST_F(Frame, CannotBeResizedOrMaximized) {
    QWidget* window = PeerOf(frame_).Window();
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    const QSize before = window->size();
    // Equal minimum and maximum sizes make Qt clamp the request, so asking for 50 more in each
    // direction changes nothing.
    window->resize(before + QSize(50, 50));
    EXPECT_EQ(window->size(), before);
}

TEST_F(Frame, ClientAreaLiesBelowTheMenuBar) {
    qtgui::QtFramePeer& peer = PeerOf(frame_);
    EXPECT_EQ(peer.Client()->y(), peer.MenuBar()->height());
    EXPECT_GT(peer.MenuBar()->height(), 0);
    const gui::Size client = frame_.ClientSize();
    EXPECT_EQ(client.width, peer.Window()->width());
    EXPECT_EQ(client.height, peer.Window()->height() - peer.MenuBar()->height());
}

TEST_F(Frame, OuterSizeChangesKeepThePosition) {
    // Tried hidden and then shown, because the window's decorations may only be known once it is
    // on screen. Here 50 + 300 = 350 and 60 + 280 = 340 give the new right and bottom edges.
    frame_.SetOuterSize({300, 280});
    EXPECT_EQ(frame_.OuterRect(), (gui::Rect{50, 60, 350, 340}));
    frame_.Show();
    frame_.SetOuterSize({260, 250});
    const gui::Rect outer = frame_.OuterRect();
    EXPECT_EQ(outer.Width(), 260);
    EXPECT_EQ(outer.Height(), 250);
    EXPECT_EQ(outer.left, 50);
    EXPECT_EQ(outer.top, 60);
}

TEST_F(Frame, CloseBoxAsksTheFrameAndQtDoesNotClose) {
    frame_.Show();
    QWidget* window = PeerOf(frame_).Window();
    // close() returns false when the close event is ignored, which leaves the decision to the
    // frame.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(frame_.closes, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(frame_.IsCreated());

    frame_.closeDestroys = true;
    // The frame is destroyed from within this call, so window is not used after it.
    window->close();
    EXPECT_FALSE(frame_.IsCreated());
}

TEST_F(Frame, TimerTicksUntilStopped) {
    frame_.StartTimer(1, 10);
    // Waiting runs the event loop for up to 2000 ms; two ticks show that the timer repeats.
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame_.ticks.size() >= 2; }, 2000));
    EXPECT_EQ(frame_.ticks.front(), 1);
    frame_.StopTimer(1);
    const size_t ticks = frame_.ticks.size();
    // A stopped timer has nothing due: no Qt timer of the window runs, and what is queued
    // already brings no tick.
    const auto timers = PeerOf(frame_).Window()->findChildren<QTimer*>();
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(timers.isEmpty());
    for (const QTimer* timer : timers) {
        EXPECT_FALSE(timer->isActive());
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame_.ticks.size(), ticks);
}

TEST_F(Frame, RunEndsWhenTheFrameIsDestroyed) {
    frame_.Show();
    frame_.closeDestroys = true;
    // Posted before Run, which blocks, so that the close happens inside the loop and brings it to
    // an end.
    backend_.Post([this] { PeerOf(frame_).Window()->close(); });
    EXPECT_EQ(backend_.Run(), 0);
    EXPECT_FALSE(frame_.IsCreated());
}

TEST_F(Frame, ModelessPopupSitsAtItsTemplatePlaceInTheOwnersClientArea) {
    gui::DialogTemplate templ = EveryKindTemplate(gui::DialogKind::Popup);
    templ.x = 20;
    templ.y = 16;
    RecordingDialog popup(templ);
    frame_.Show();
    ASSERT_TRUE(popup.Create(frame_));
    QWidget* window = WidgetOf(popup.Item(kPush))->window();
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Every Kind"));
    const QPoint client = PeerOf(frame_).Client()->mapToGlobal(QPoint(0, 0));
    // Only the left and top of the mapped rectangle are used, so a rectangle without extent is
    // enough to turn the template position into pixels.
    const gui::Rect offset = popup.MapDialogRect({20, 16, 20, 16});
    EXPECT_EQ(window->pos(), client + QPoint(offset.left, offset.top));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // The popup goes while its owner still exists; the fixture destroys the frame afterwards.
    popup.DestroyWindow();
}

} // namespace
} // namespace qttest
