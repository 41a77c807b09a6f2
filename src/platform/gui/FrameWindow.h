#pragma once

#include "platform/gui/Geometry.h"
#include "platform/gui/Templates.h"
#include "platform/gui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {

class Dialog;
class FramePeer;

// The application's top-level window: a caption, a menu bar, child dialogs, timers. It cannot
// be resized by the operator; the program sizes it.
class FrameWindow : public Window {
public:
    FrameWindow();
    ~FrameWindow() override;
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    // Creates the window hidden, with the outer rectangle in screen pixels.
    bool Create(const std::string& title, const Menu& menu, Rect outer);
    void Show();
    // Destroys the child dialogs' windows, then its own; OnDestroyed runs last.
    void DestroyWindow();
    bool IsCreated() const override;

    Rect OuterRect() const;       // screen pixels
    Size ClientSize() const;      // pixels
    void SetOuterSize(Size size); // keeps the position and stacking order
    Size DesktopSize() const;

    void StartTimer(int id, unsigned milliseconds); // starts or restarts
    void StopTimer(int id);
    bool IsTimerRunning(int id) const;

    // Called by the backend (and tests).
    // Commands, timer ticks and the close box are dropped while a bus operation waits.
    void DeliverCommand(int commandId);
    bool QueryCommandEnabled(int commandId) { return IsCommandEnabled(commandId); }
    void DeliverTimer(int id);
    void DeliverClose();

    // Children register so that DestroyWindow can take them down first.
    void AddChild(Dialog& dialog);
    void RemoveChild(Dialog& dialog);

    FramePeer* Peer() const { return peer_.get(); }

protected:
    virtual void OnCommand(int /*commandId*/) {}
    // Asked each time a menu opens.
    virtual bool IsCommandEnabled(int /*commandId*/) { return true; }
    virtual void OnTimer(int /*id*/) {}
    // The close box; the default destroys the window.
    virtual void OnClose() { DestroyWindow(); }
    // After the window and its children are gone.
    virtual void OnDestroyed() {}

private:
    std::unique_ptr<FramePeer> peer_;
    std::vector<Dialog*> children_;
    std::vector<int> runningTimers_;
};

} // namespace gui
