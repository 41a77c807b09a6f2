#include "platform/qt/BusWaitLoop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace qtgui {
namespace {

constexpr std::chrono::milliseconds kQuickAnswer{5};

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The small window that says what is waited for and offers Cancel.
class WaitIndicator final : public QWidget {
public:
    WaitIndicator(QWidget* owner, const gui::BusWait& wait)
        : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint), wait_(wait) {
        setObjectName(gui::kWaitIndicatorName);
        setWindowTitle(gui::kWaitIndicatorTitle);
        auto* layout = new QVBoxLayout(this);
        text_ = new QLabel(this);
        text_->setObjectName(QStringLiteral("busWaitText"));
        layout->addWidget(text_);
        auto* row = new QHBoxLayout;
        row->addStretch();
        cancel_ = new QPushButton(QString::fromUtf8(gui::kWaitCancelText), this);
        cancel_->setObjectName(QStringLiteral("busWaitCancel"));
        cancel_->setEnabled(static_cast<bool>(wait_.cancel));
        row->addWidget(cancel_);
        row->addStretch();
        layout->addLayout(row);
        connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
        Refresh();
    }

    // Shows the header as now known; once cancelled, asks again for the end.
    void Refresh() {
        if (cancelled_) {
            wait_.cancel();
        }
        const std::string header = wait_.header ? wait_.header() : std::string();
        text_->setText(QString::fromStdString(gui::WaitIndicatorText(header)));
    }

    void ShowOverOwner() {
        adjustSize();
        if (QWidget* owner = parentWidget()) {
            const QRect frame = owner->frameGeometry();
            move(frame.center() - rect().center());
        }
        show();
        raise();
    }

protected:
    // The close box ends the wait as Cancel does.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        Cancel();
    }

private:
    void Cancel() {
        if (cancelled_ || !wait_.cancel) {
            return;
        }
        cancelled_ = true;
        cancel_->setEnabled(false);
        wait_.cancel();
    }

    const gui::BusWait& wait_;
    QLabel* text_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelled_ = false;
};

// Drops input to everything but the indicator.
class InputFilter final : public QObject {
public:
    explicit InputFilter(const QPointer<WaitIndicator>& indicator) : indicator_(indicator) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsInput(event->type())) {
            return false;
        }
        if (indicator_ != nullptr && watched->isWidgetType() &&
            (watched == indicator_ || indicator_->isAncestorOf(static_cast<QWidget*>(watched)))) {
            return false;
        }
        if (indicator_ != nullptr && watched->isWindowType()) {
            // The indicator's own window handle passes its input on to the widget.
            if (static_cast<QObject*>(indicator_->windowHandle()) == watched) {
                return false;
            }
        }
        return true;
    }

private:
    const QPointer<WaitIndicator>& indicator_;
};

} // namespace

void RunBusWaitLoop(const gui::BusWait& wait, const std::function<void()>& work, QWidget* owner) {
    QEventLoop loop;
    // The worker wakes the loop through a queued call, which only an event loop delivers: one
    // that comes before exec is found by it at once, and one for a loop that is gone is dropped.
    gui::BusWorker worker(work, [&loop] {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Most answers come at once; no window is the worse for missing a few milliseconds.
    if (worker.WaitFor(kQuickAnswer)) {
        worker.Join();
        return;
    }

    QPointer<WaitIndicator> indicator;
    InputFilter filter(indicator);
    qApp->installEventFilter(&filter);

    bool cursorShown = false;
    QTimer cursor;
    cursor.setSingleShot(true);
    QObject::connect(&cursor, &QTimer::timeout, &loop, [&cursorShown] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        cursorShown = true;
    });
    QTimer refresh;
    QTimer indicating;
    indicating.setSingleShot(true);
    QObject::connect(&indicating, &QTimer::timeout, &loop, [&] {
        indicator = new WaitIndicator(owner, wait);
        indicator->ShowOverOwner();
        refresh.start(static_cast<int>(gui::kCancelRepeatMs));
    });
    QObject::connect(&refresh, &QTimer::timeout, &loop, [&indicator] {
        if (indicator != nullptr) {
            indicator->Refresh();
        }
    });

    cursor.start(static_cast<int>(gui::kWaitCursorDelayMs));
    indicating.start(static_cast<int>(gui::kWaitIndicatorDelayMs));
    // Only the worker's quit ends the loop, and it comes once the work has returned.
    loop.exec();
    cursor.stop();
    indicating.stop();
    refresh.stop();
    // The filter goes first: the indicator's window closes as it is deleted.
    qApp->removeEventFilter(&filter);
    delete indicator.data();
    if (cursorShown) {
        QGuiApplication::restoreOverrideCursor();
    }
    worker.Join();
}

} // namespace qtgui
