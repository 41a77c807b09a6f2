// A virtual X display of its own for one test, and the X client tools that drive and grab it.
#pragma once

#include "ChildProcess.h"
#include "platform/gui/Bitmap.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace screen {

enum class WindowManager { None, Openbox };

// Xvfb on a display number the server picks itself (-displayfd), so parallel tests never
// collide, at 1280x1024 in 24 bits; with a window manager on it when asked. Both end with the
// object. The display is exported as DISPLAY for the programs the test starts.
class XDisplay {
public:
    explicit XDisplay(WindowManager manager);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    const std::string& Name() const { return name_; }

    // The output lines of an X client tool run to its end on this display; throws when it
    // fails (a search that finds nothing answers no lines).
    std::vector<std::string>
    Run(const std::string& tool, const std::vector<std::string>& arguments,
        std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Another X client on this display (xlogo, say), ended when the object goes.
    std::unique_ptr<e2e::ChildProcess> StartClient(const std::string& tool,
                                                   const std::vector<std::string>& arguments) const;

    // The program's windows that are mapped, in stacking order.
    std::vector<std::string> VisibleWindows(pid_t program) const;
    std::string WindowName(const std::string& window) const;
    // The window's size, from the server.
    gui::Size WindowSize(const std::string& window) const;

    // The operator's hands: a left click at a place of the window, keys (xdotool's names), text.
    void Click(const std::string& window, gui::Point at) const;
    void Keys(const std::vector<std::string>& keys) const;
    void Type(const std::string& text) const;

    // The window's pixels as the server shows them (xwd).
    gui::Bitmap Grab(const std::string& window) const;

private:
    std::filesystem::path dumps_;
    std::unique_ptr<e2e::ChildProcess> server_;
    std::unique_ptr<e2e::ChildProcess> manager_;
    std::string name_;
};

// Whether the programs the tests need are installed (the window manager only when asked).
bool ToolsInstalled(WindowManager manager);

} // namespace screen
