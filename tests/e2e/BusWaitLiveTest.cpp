// The window while the bus waits, against the simulator: it keeps painting and its timers run,
// the wait indicator comes after a second and names the header, Cancel ends the wait at once,
// and the next action gets its own answers.
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "app/MainFrame.h"
#include "platform/gui/BusWait.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gmock/gmock.h>
#include <vector>

namespace e2e {
namespace {

namespace main = resources::ids::main;
using namespace std::chrono_literals;

constexpr int kTickMs = 50;

QWidget* FindIndicator() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == gui::kWaitIndicatorName && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// The operator's click as the window system delivers it: through the application's filters.
void Click(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Watches the GUI thread from the start of the program: a timer that ticks every 50 ms, the
// paints of the main window, and steps run at given times.
class Watch : public QObject {
public:
    Watch() {
        clock_.start();
        QObject::connect(&ticker_, &QTimer::timeout, this, [this] { ticks.push_back(Now()); });
        ticker_.start(kTickMs);
        qApp->installEventFilter(this);
    }
    ~Watch() override { qApp->removeEventFilter(this); }

    void At(int milliseconds, std::function<void()> step) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, this, std::move(step));
        timer->start(milliseconds);
    }
    qint64 Now() const { return clock_.elapsed(); }
    void Follow(QWidget* window) { window_ = window; }
    // The longest time between two ticks (or the start and the first) up to the time.
    qint64 LongestGap(qint64 until) const {
        qint64 last = 0;
        qint64 longest = 0;
        for (const qint64 tick : ticks) {
            if (tick > until) {
                break;
            }
            longest = std::max(longest, tick - last);
            last = tick;
        }
        return std::max(longest, until - last);
    }

    std::vector<qint64> ticks;
    std::vector<qint64> paints; // of the followed window

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && window_ != nullptr && watched == window_) {
            paints.push_back(Now());
        }
        return false;
    }

private:
    QElapsedTimer clock_;
    QTimer ticker_;
    QWidget* window_ = nullptr;
};

class BusWaitLiveTest : public FrontPanelTest {
protected:
    // What the steps saw during the wait.
    struct Seen {
        bool frameShown = false;
        bool indicatorEarly = true;
        bool repaintServed = false;
        QString title;
        QString text;
        bool waitCursor = false;
        bool cancelClicked = false;
    };

    // Starts on the simulator (its socket, or its VXI-11 link); during the start-up's wait the
    // steps look at the window, ask a repaint and try to close it, then press the indicator's
    // Cancel at 1.3 s.
    Seen StartAndCancel(const Simulator& simulator, bool overVxi11 = false) {
        Seen seen;
        watch_.At(300, [this, &seen] {
            QWidget* window = TopLevelWindow();
            seen.frameShown = window != nullptr && window->isVisible();
            seen.indicatorEarly = FindIndicator() != nullptr;
            if (window == nullptr) {
                return;
            }
            watch_.Follow(window);
            QCloseEvent close; // the close box: dropped while the bus waits
            QApplication::sendEvent(window, &close);
            window->update();
            const qint64 asked = watch_.Now();
            watch_.At(500, [this, &seen, asked] {
                seen.repaintServed = !watch_.paints.empty() && watch_.paints.back() >= asked;
            });
        });
        // The wait began after the start-up's first reads, so its second has not passed.
        watch_.At(900, [&seen] { seen.indicatorEarly = seen.indicatorEarly || FindIndicator(); });
        watch_.At(1300, [this, &seen] {
            QWidget* indicator = FindIndicator();
            if (indicator == nullptr) {
                return;
            }
            SavePicture("bus-wait-main-window.png");
            QDir().mkpath(QStringLiteral(K2260_PICTURES_DIR));
            indicator->grab().save(QStringLiteral(K2260_PICTURES_DIR "/bus-wait-indicator.png"));
            seen.title = indicator->windowTitle();
            if (auto* label = indicator->findChild<QLabel*>()) {
                seen.text = label->text();
            }
            const QCursor* cursor = QGuiApplication::overrideCursor();
            seen.waitCursor = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
            if (auto* cancel = indicator->findChild<QPushButton*>()) {
                seen.cancelClicked = true;
                Click(cancel);
            }
        });
        if (overVxi11) {
            const std::string resource = "TCPIP0::127.0.0.1::inst0::INSTR";
            SetResourceMap(resource + " vxi11-port=" + std::to_string(simulator.Vxi11Port()) +
                           "\n");
            Start("k2260-sfp /a " + resource);
        } else {
            StartOn(simulator);
        }
        return seen;
    }

    // The next action: the amplitude typed into its dialog reaches the instrument, and the
    // panel shows what the instrument answers to it.
    void ExpectTheNextActionToWork(const Simulator& simulator) {
        backend_.ClearBoxes();
        MainItem(main::kAmplitudeUnit).OperatorSelect(1); // Volts
        ProcessEvents();
        AnswerRealNumber("750m");
        MainItem(main::kAmplitude).OperatorClick();
        ProcessEvents();
        EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
        EXPECT_EQ(CountOf(simulator.Log(), "VOLT 0.75;*ESR?"), 1);
        EXPECT_EQ(simulator.Ask("VOLT?"), "+7.50000000E-001");
        EXPECT_EQ(ButtonText(main::kAmplitude), "750 m");
    }

    Watch watch_;
};

TEST_F(BusWaitLiveTest, AQueryNeverAnsweredKeepsTheWindowServedUntilCancelEndsIt) {
    Simulator simulator(scratch_.Path(), "sim", {"--no-reply-on", "SOUR:FREQ?"});
    const Seen seen = StartAndCancel(simulator);
    const qint64 started = watch_.Now();

    EXPECT_TRUE(seen.frameShown) << "the window is there before the start-up has its answers";
    EXPECT_FALSE(seen.indicatorEarly) << "no indicator before a second has passed";
    EXPECT_TRUE(seen.repaintServed) << "a paint asked during the wait is served";
    EXPECT_LT(watch_.LongestGap(1300), 4 * kTickMs) << "timers run during the wait";
    EXPECT_EQ(seen.title.toStdString(), gui::kWaitIndicatorTitle);
    EXPECT_EQ(seen.text.toStdString(), "Waiting for the instrument to answer SOUR:FREQ?");
    EXPECT_TRUE(seen.waitCursor);
    ASSERT_TRUE(seen.cancelClicked);
    // Cancel ends the wait as a time-out does, long before the driver's 12 s.
    EXPECT_LT(started, 5000);
    EXPECT_THAT(backend_.BoxTexts(), ::testing::Contains("Time Out !"));
    EXPECT_EQ(FindIndicator(), nullptr);
    EXPECT_TRUE(Frame().IsCreated()) << "the close box was not taken during the wait";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    ExpectTheNextActionToWork(simulator);
}

TEST_F(BusWaitLiveTest, AReplyThatComesAfterCancelIsNeverReadAsALaterAnswer) {
    Simulator simulator(scratch_.Path(), "sim", {"--reply-delay-on", "SOUR:FREQ?=2500"});
    const Seen seen = StartAndCancel(simulator);
    ASSERT_TRUE(seen.cancelClicked);
    EXPECT_LT(watch_.Now(), 2400) << "Cancel did not wait for the late reply";
    // The late reply would have arrived by now on the abandoned exchange.
    ProcessEvents(std::chrono::milliseconds(1500));
    ExpectTheNextActionToWork(simulator);
}

// Over VXI-11 Cancel aborts the read on the link's abort channel: the wait ends at once, and
// the same link serves the next action.
TEST_F(BusWaitLiveTest, OverVxi11CancelEndsTheWaitAtOnceAndTheLinkGoesOn) {
    Simulator simulator(scratch_.Path(), "sim",
                        {"--vxi11-port", "0", "--no-reply-on", "SOUR:FREQ?"});
    const Seen seen = StartAndCancel(simulator, /*overVxi11=*/true);
    const qint64 started = watch_.Now();
    ASSERT_TRUE(seen.cancelClicked);
    EXPECT_LT(started, 5000) << "Cancel waited for the time-out";
    EXPECT_THAT(backend_.BoxTexts(), ::testing::Contains("Time Out !"));
    EXPECT_EQ(FindIndicator(), nullptr);
    ExpectTheNextActionToWork(simulator);
}

TEST_F(BusWaitLiveTest, ASlowInstrumentLeavesTheWindowPaintedAndItsTimersRunning) {
    Simulator simulator(scratch_.Path(), "sim", {"--reply-delay", "100"});
    watch_.At(0, [this] { watch_.Follow(TopLevelWindow()); });
    StartOn(simulator);
    const qint64 started = watch_.Now();

    ASSERT_GT(started, 1000) << "the start-up reads each wait 100 ms";
    EXPECT_LT(watch_.LongestGap(started), 6 * kTickMs);
    EXPECT_EQ(FindIndicator(), nullptr);
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
}

} // namespace
} // namespace e2e
