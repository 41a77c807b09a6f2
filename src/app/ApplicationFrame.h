#pragma once

#include <string>

namespace gui {
class FrameWindow;
}
class CPanel;

// What the application asks of its main frame. The frame is made by whoever starts the
// application and handed to it, so the application never depends on the frame's class.
class ApplicationFrame {
public:
    virtual ~ApplicationFrame() = default;

    virtual gui::FrameWindow& Window() = 0;
    // Creates the window hidden.
    virtual bool Create() = 0;
    // Connection, panel objects, poll timer and first panel, then shows the window.
    virtual void Start() = 0;
    // The panel whose dialog is shown; nullptr while there is none.
    virtual CPanel* CurrentPanel() const = 0;
    // Makes the panel with exactly that name current and shows a fresh dialog of it.
    virtual void ShowPanel(const std::string& name) = 0;
    // Deletes the panel objects in list order.
    virtual void ReleasePanels() = 0;
    // Starts (or restarts) the poll timer.
    virtual void StartPollTimer() = 0;
};
