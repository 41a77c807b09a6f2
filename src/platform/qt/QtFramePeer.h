#pragma once

#include "platform/gui/Backend.h"
#include "platform/gui/Templates.h"

#include <QPointer>
#include <map>
#include <string>

class QMenuBar;
class QTimer;
class QWidget;

namespace qtgui {

class FrameWidget;
class QtBackend;

// The frame window: a fixed-size top-level widget with the menu bar on top and the client area
// below it, where the panel dialogs live.
class QtFramePeer : public gui::FramePeer {
public:
    QtFramePeer(QtBackend& backend, gui::FrameWindow& frame, const std::string& title,
                const gui::Menu& menu, gui::Rect outer);
    ~QtFramePeer() override;
    QtFramePeer(const QtFramePeer&) = delete;
    QtFramePeer& operator=(const QtFramePeer&) = delete;

    void Show() override;
    gui::Rect OuterRect() const override;
    gui::Size ClientSize() const override;
    void SetOuterSize(gui::Size size) override;
    void StartTimer(int id, unsigned milliseconds) override;
    void StopTimer(int id) override;

    QWidget* Window() const;
    QWidget* Client() const;
    QMenuBar* MenuBar() const;

private:
    QtBackend& backend_;
    QPointer<FrameWidget> widget_;
    std::map<int, QPointer<QTimer>> timers_;
};

} // namespace qtgui
