#pragma once

#include <functional>
#include <string>

namespace gui {

struct BusWait;

// What the instrument layer may ask of the class library when it reports a failure.
class Services {
public:
    virtual ~Services() = default;
    // A message box with the application title as caption and an OK button.
    virtual void MessageBox(const std::string& text) = 0;
    virtual void Beep() = 0;
    // Timer 1 of the main window.
    virtual void StopMainTimer(int id) = 0;
    virtual void StartMainTimer(int id, unsigned milliseconds) = 0;
    // Runs a bus operation's work so that the window keeps painting while it waits (see
    // BusWait). False, with nothing run, while another bus operation waits: only one can.
    virtual bool RunBusOperation(const BusWait& wait, const std::function<void()>& work) = 0;
};

} // namespace gui
