#pragma once

#include "platform/gui/Backend.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Services.h"

#include <optional>
#include <string>

namespace gui {

class FrameWindow;
class Window;

// The running program as the class library sees it: the backend, the title every message box
// carries, the main window, the dialog colours. One exists at a time; Current() reaches it.
class Application : public Services {
public:
    explicit Application(Backend& backend);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool Exists();

    Backend& GetBackend() const { return backend_; }

    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& Title() const { return title_; }
    void SetMainWindow(FrameWindow* frame) { mainWindow_ = frame; }
    FrameWindow* MainWindow() const { return mainWindow_; }

    // The colours every dialog paints its background and labels with.
    void SetDialogColors(Color background, Color text);
    Color DialogBackground() const { return dialogBackground_; }
    Color DialogText() const { return dialogText_; }

    // Services.
    void MessageBox(const std::string& text) override;
    // The same box owned by a window other than the main one (a modal dialog that stays open).
    void MessageBox(Window& owner, const std::string& text);
    void Beep() override;
    void StopMainTimer(int id) override;
    void StartMainTimer(int id, unsigned milliseconds) override;
    bool RunBusOperation(const BusWait& wait, const std::function<void()>& work) override;
    // While a bus operation waits, controls, menu commands, the close box and timer 1 take
    // nothing: the operator's input and the poll wait until the instrument answers.
    bool IsWaitingOnBus() const { return waitingOnBus_; }

    // The windows shown so far are drawn on the screen before this returns.
    void PaintNow() { backend_.PaintShownWindows(); }
    // Nested: the cursor is the wait cursor while at least one wait is open.
    void BeginWaitCursor();
    void EndWaitCursor();
    bool IsWaitCursorShown() const { return waitDepth_ > 0; }
    std::optional<std::string> ChooseFile(const FileDialogOptions& options);
    void ShowHelp(const std::string& html); // owned by the main window
    void CopyToClipboard(const std::string& text) { backend_.SetClipboardText(text); }
    Color GetSystemColor(SystemColor which) const { return backend_.GetSystemColor(which); }

    int Run() { return backend_.Run(); }

private:
    Backend& backend_;
    std::string title_;
    FrameWindow* mainWindow_ = nullptr;
    Color dialogBackground_{192, 192, 192};
    Color dialogText_{0, 0, 0};
    int waitDepth_ = 0;
    bool waitingOnBus_ = false;
};

// Whether the running application's bus operation waits (false without an application).
bool IsWaitingOnBus();

} // namespace gui
