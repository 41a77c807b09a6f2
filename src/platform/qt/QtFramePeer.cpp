#include "platform/qt/QtFramePeer.h"

#include "platform/gui/FrameWindow.h"
#include "platform/qt/Conversions.h"
#include "platform/qt/QtBackend.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

namespace qtgui {

// The window itself. It holds its frame until the peer goes; then it is only waiting for its
// deferred deletion and forwards nothing.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(gui::FrameWindow& frame)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
          frame_(&frame), menuBar_(new QMenuBar(this)), client_(new QWidget(this)) {
        // The menu stays in the window on desktops with a global menu, so that the client
        // area is where the panels are laid out.
        menuBar_->setNativeMenuBar(false);
    }

    gui::FrameWindow* Frame() const { return frame_; }
    void Detach() { frame_ = nullptr; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QWidget* Client() const { return client_; }

    int MenuHeight(int width) const {
        const int forWidth = menuBar_->heightForWidth(width);
        return forWidth > 0 ? forWidth : menuBar_->sizeHint().height();
    }

    // Places the menu bar and the client area; done at once rather than by a layout, so that
    // the client size is right before the window is first shown.
    void LayOut() {
        const int menuHeight = MenuHeight(width());
        menuBar_->setGeometry(0, 0, width(), menuHeight);
        client_->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        LayOut();
    }

    // The frame decides: by default it destroys itself, which ends the program.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (frame_ != nullptr) {
            frame_->DeliverClose();
        }
    }

private:
    gui::FrameWindow* frame_;
    QMenuBar* menuBar_;
    QWidget* client_;
};

namespace {

void AddItems(FrameWidget& widget, QMenu& menu, const std::vector<gui::MenuItem>& items) {
    for (const auto& item : items) {
        if (item.commandId == 0 && item.text.empty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.text));
        action->setData(item.commandId);
        const int id = item.commandId;
        QObject::connect(action, &QAction::triggered, &widget, [&widget, id] {
            if (auto* frame = widget.Frame()) {
                frame->DeliverCommand(id);
            }
        });
    }
    // Asked afresh each time the menu opens, as the frame's state decides.
    QObject::connect(&menu, &QMenu::aboutToShow, &widget, [&widget, &menu] {
        auto* frame = widget.Frame();
        if (frame == nullptr) {
            return;
        }
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                action->setEnabled(frame->QueryCommandEnabled(action->data().toInt()));
            }
        }
    });
}

} // namespace

QtFramePeer::QtFramePeer(QtBackend& backend, gui::FrameWindow& frame, const std::string& title,
                         const gui::Menu& menu, gui::Rect outer)
    : backend_(backend), widget_(new FrameWidget(frame)) {
    widget_->setWindowTitle(ToQString(title));
    for (const auto& popup : menu.popups) {
        QMenu* qmenu = widget_->MenuBar()->addMenu(ToQString(popup.text));
        AddItems(*widget_, *qmenu, popup.items);
    }
    widget_->move(outer.left, outer.top);
    SetOuterSize({outer.Width(), outer.Height()});
    backend_.FrameCreated();
}

QtFramePeer::~QtFramePeer() {
    for (auto& [id, timer] : timers_) {
        if (timer) {
            timer->stop();
        }
    }
    if (widget_) {
        widget_->Detach();
        widget_->hide();
        // Deferred: the peer may go from inside one of the window's own handlers (a menu
        // command, the close box).
        widget_->deleteLater();
    }
    backend_.FrameDestroyed();
}

void QtFramePeer::Show() {
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
}

gui::Rect QtFramePeer::OuterRect() const {
    return ToRect(widget_->frameGeometry());
}

gui::Size QtFramePeer::ClientSize() const {
    const QSize size = widget_->Client()->size();
    return {size.width(), size.height()};
}

void QtFramePeer::SetOuterSize(gui::Size size) {
    // Until the window manager has framed the window, the decorations measure nothing.
    const QSize decorations = widget_->frameGeometry().size() - widget_->size();
    const QSize inner(std::max(1, size.width - decorations.width()),
                      std::max(1, size.height - decorations.height()));
    widget_->setFixedSize(inner);
    widget_->LayOut();
}

void QtFramePeer::StartTimer(int id, unsigned milliseconds) {
    QPointer<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = new QTimer(widget_);
        FrameWidget* widget = widget_;
        QObject::connect(timer, &QTimer::timeout, widget, [widget, id] {
            if (auto* frame = widget->Frame()) {
                frame->DeliverTimer(id);
            }
        });
    }
    timer->start(static_cast<int>(std::min<unsigned>(milliseconds, 0x7fffffffu)));
}

void QtFramePeer::StopTimer(int id) {
    const auto found = timers_.find(id);
    if (found != timers_.end() && found->second) {
        found->second->stop();
    }
}

QWidget* QtFramePeer::Window() const {
    return widget_;
}

QWidget* QtFramePeer::Client() const {
    return widget_->Client();
}

QMenuBar* QtFramePeer::MenuBar() const {
    return widget_->MenuBar();
}

} // namespace qtgui
