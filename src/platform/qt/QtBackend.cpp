/*
 * Implements the GUI library's backend on Qt by creating window peers, running the main and modal
 * event loops, and passing small services such as the cursor, clipboard and system colours to Qt.
 * Frame peers raise and lower a frame count, and the main loop ends when that count falls to zero.
 * Posted tasks travel through Qt's event queue. While a bus wait runs its own event loop, tasks
 * whose turn comes are parked, then posted again once the wait is over.
 */
#include "platform/qt/QtBackend.h"

#include "platform/gui/Application.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/FrameWindow.h"
#include "platform/qt/ActivationKeeper.h"
#include "platform/qt/BitmapImage.h"
#include "platform/qt/BusWaitLoop.h"
#include "platform/qt/Conversions.h"
#include "platform/qt/DialogStyle.h"
#include "platform/qt/QtDialogPeer.h"
#include "platform/qt/QtFramePeer.h"
#include "platform/qt/StandardDialogs.h"
#include "platform/qt/WindowWidgets.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QIcon>
#include <QMetaObject>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <utility>

namespace qtgui {
namespace {

// How long painting the shown windows waits for the display server to expose them, in steps.
constexpr int kExposeWaitMs = 200;
constexpr int kExposeStepMs = 10;

// Null both for a dialog without a peer and for a peer of another kind, so callers must test the
// result.
QtDialogPeer* PeerOf(gui::Dialog& dialog) {
    return dynamic_cast<QtDialogPeer*>(dialog.Peer());
}

} // namespace

QtBackend::QtBackend() {
    // The program ends when its frame is destroyed, not when some window closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    UseDialogStyle();
}

// Must run while the QApplication still exists. Only deferred deletions are delivered here, so
// tasks still queued are not run; they are dropped when postTarget_ is destroyed as a member
// afterwards.
QtBackend::~QtBackend() {
    if (waitCursor_) {
        QGuiApplication::restoreOverrideCursor();
    }
    delete help_.data();
    // Windows taken down since the last event loop ran are deleted now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const gui::Bitmap* QtBackend::Icon(int id) const {
    return iconProvider_ ? iconProvider_(id) : nullptr;
}

void QtBackend::SetApplicationIcon(const gui::Bitmap& icon, const char* desktopEntry) {
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(icon))));
    QGuiApplication::setDesktopFileName(QLatin1String(desktopEntry));
}

std::unique_ptr<gui::FramePeer> QtBackend::CreateFrame(gui::FrameWindow& frame,
                                                       const std::string& title,
                                                       const gui::Menu& menu, gui::Rect outer) {
    return std::make_unique<QtFramePeer>(*this, frame, title, menu, outer);
}

// The modal flag is not needed: the template's kind decides between panel and popup, and
// BeginModal sets the modality when a run starts.
std::unique_ptr<gui::DialogPeer> QtBackend::CreateDialog(gui::Dialog& dialog, gui::Window* parent,
                                                         bool /*modal*/) {
    return std::make_unique<QtDialogPeer>(*this, dialog, parent);
}

int QtBackend::RunModal(gui::Dialog& dialog) {
    QtDialogPeer* peer = PeerOf(dialog);
    if (peer == nullptr) {
        return -1; // no window to run
    }
    // Built before BeginModal activates the dialog and destroyed on return, after FinishModal has
    // hidden it.
    const ActivationKeeper keeper(peer->Widget()->parentWidget());
    ModalRun run;
    run.result = gui::kIdCancel; // the run ends without EndModal only when the program quits
    peer->BeginModal(run);
    run.loop.exec(QEventLoop::DialogExec);
    // The peer's destructor sets peerGone and exits the loop when the dialog is taken down during
    // its run. The peer pointer then dangles, so only run, which lives on this stack, may be read.
    if (!run.peerGone) {
        peer->FinishModal();
    }
    return run.result;
}

// Only records the result and asks the loop to exit. The window stays up until control is back in
// RunModal, and a dialog that is not in a modal run ignores the call.
void QtBackend::EndModal(gui::Dialog& dialog, int result) {
    if (QtDialogPeer* peer = PeerOf(dialog)) {
        peer->EndModal(result);
    }
}

void QtBackend::MessageBox(gui::Window* owner, const std::string& caption,
                           const std::string& text) {
    RunMessageBox(OwnerWidgetOf(owner), caption, text);
}

void QtBackend::Beep() {
    QApplication::beep();
}

void QtBackend::SetWaitCursor(bool shown) {
    // Qt stacks override cursors, so each push needs one pop. Dropping repeated requests keeps at
    // most one on the stack: true, true, false gives one push and one pop.
    if (shown == waitCursor_) {
        return;
    }
    waitCursor_ = shown;
    if (shown) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

std::optional<std::string> QtBackend::ChooseFile(gui::Window* owner,
                                                 const gui::FileDialogOptions& options) {
    return RunFileDialog(OwnerWidgetOf(owner), options);
}

void QtBackend::ShowHelp(gui::Window* owner, const std::string& html) {
    help_ = ShowHelpWindow(help_, OwnerWidgetOf(owner), html);
}

void QtBackend::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

QWidget* QtBackend::HelpWindow() const {
    return help_;
}

gui::Color QtBackend::GetSystemColor(gui::SystemColor which) const {
    const QPalette palette = QApplication::palette();
    const QColor face = palette.color(QPalette::Button);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor highlight = palette.color(QPalette::Light);
    // A palette without a darker shadow and a lighter highlight than the face cannot draw
    // three-dimensional edges: use the classic greys.
    const bool sensible =
        shadow.lightness() < face.lightness() && face.lightness() < highlight.lightness();
    // The three colours switch together. Lightness 160, 240 and 255 for shadow, face and highlight
    // passes, while a face of 255 under a highlight of 255 fails the strict comparison and yields
    // 192, 128 and 255 greys.
    switch (which) {
    case gui::SystemColor::ButtonFace:
        return sensible ? ToColor(face) : gui::Color{192, 192, 192};
    case gui::SystemColor::ButtonShadow:
        return sensible ? ToColor(shadow) : gui::Color{128, 128, 128};
    case gui::SystemColor::ButtonHighlight:
        return sensible ? ToColor(highlight) : gui::Color{255, 255, 255};
    }
    return {192, 192, 192};
}

gui::Size QtBackend::DesktopSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the size is empty, so callers must cope with zero width and height.
    if (screen == nullptr) {
        return {};
    }
    const QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

void QtBackend::Post(std::function<void()> task) {
    // Checked when the task's turn comes, so a task posted before a wait that reaches the wait's
    // event loop is held too: it may well talk to the instrument.
    QMetaObject::invokeMethod(
        &postTarget_,
        [this, task = std::move(task)] {
            if (waitingOnBus_) {
                // Copied, not moved, because the capture is const inside this lambda.
                heldTasks_.push_back(task);
            } else {
                task();
            }
        },
        Qt::QueuedConnection);
}

void QtBackend::RunWaiting(const gui::BusWait& wait, const std::function<void()>& work) {
    QWidget* owner = gui::Application::Exists()
                         ? OwnerWidgetOf(gui::Application::Current().MainWindow())
                         : nullptr;
    waitingOnBus_ = true;
    try {
        RunBusWaitLoop(wait, work, owner);
    } catch (...) {
        // The flag is cleared before the tasks are released on both paths, and a failure of the
        // wait still reaches the caller.
        waitingOnBus_ = false;
        ReleaseHeldTasks();
        throw;
    }
    waitingOnBus_ = false;
    ReleaseHeldTasks();
}

void QtBackend::PaintShownWindows() {
    const auto unexposed = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowHandle() != nullptr &&
                !widget->windowHandle()->isExposed()) {
                return true;
            }
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (unexposed() && waited.elapsed() < kExposeWaitMs) {
        // User input stays queued for later. A step returns early when nothing is pending, so the
        // elapsed time bounds the wait, not the number of steps.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kExposeStepMs);
    }
    // The list is fetched anew because the events just processed may have opened or closed
    // windows. Windows still unexposed after the wait are repainted too, and repaint works at once
    // where update would wait for the event loop.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            widget->repaint();
        }
    }
}

void QtBackend::ReleaseHeldTasks() {
    // Posting again, rather than calling directly, keeps the tasks out of RunWaiting's caller and
    // lets them be held once more if another wait has begun by their turn.
    for (auto& task : std::exchange(heldTasks_, {})) {
        Post(std::move(task));
    }
}

int QtBackend::Run() {
    // With no frame left, nothing would ever call exit, and the loop would not end.
    if (frames_ == 0) {
        return 0;
    }
    running_ = true;
    const int result = QApplication::exec();
    running_ = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

void QtBackend::FrameCreated() {
    ++frames_;
}

void QtBackend::FrameDestroyed() {
    --frames_;
    // Frames destroyed before Run starts need no exit, as Run checks the count itself. Exit also
    // ends nested loops, so an open modal run returns with its preset cancel result.
    if (frames_ == 0 && running_) {
        QCoreApplication::exit(0);
    }
}

} // namespace qtgui
