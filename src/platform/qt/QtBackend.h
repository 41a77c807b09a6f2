#pragma once

#include "platform/gui/Backend.h"
#include "platform/gui/Bitmap.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace qtgui {

// The class library on Qt 6 Widgets. Construct it after the QApplication (it sets the dialog
// style, see DialogStyle.h) and install it in the gui::Application; it must outlive every window
// made through it.
class QtBackend : public gui::Backend {
public:
    using IconProvider = std::function<const gui::Bitmap*(int id)>;

    QtBackend();
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // The pictures of Icon controls, by resource id; without a provider they show nothing.
    void SetIconProvider(IconProvider provider) { iconProvider_ = std::move(provider); }
    const gui::Bitmap* Icon(int id) const;
    // The picture every window of the program shows as its icon, and the desktop entry (without
    // ".desktop") that names the program to the desktop.
    static void SetApplicationIcon(const gui::Bitmap& icon, const char* desktopEntry);

    std::unique_ptr<gui::FramePeer> CreateFrame(gui::FrameWindow& frame, const std::string& title,
                                                const gui::Menu& menu, gui::Rect outer) override;
    std::unique_ptr<gui::DialogPeer> CreateDialog(gui::Dialog& dialog, gui::Window* parent,
                                                  bool modal) override;
    int RunModal(gui::Dialog& dialog) override;
    void EndModal(gui::Dialog& dialog, int result) override;

    void MessageBox(gui::Window* owner, const std::string& caption,
                    const std::string& text) override;
    void Beep() override;
    void SetWaitCursor(bool shown) override;
    std::optional<std::string> ChooseFile(gui::Window* owner,
                                          const gui::FileDialogOptions& options) override;
    void ShowHelp(gui::Window* owner, const std::string& html) override;
    void SetClipboardText(const std::string& text) override;
    gui::Color GetSystemColor(gui::SystemColor which) const override;
    gui::Size DesktopSize() const override;
    void Post(std::function<void()> task) override;
    void RunWaiting(const gui::BusWait& wait, const std::function<void()>& work) override;
    void PaintShownWindows() override;
    int Run() override;

    // The open help window, if any (for tests).
    QWidget* HelpWindow() const;

    // Frame peers report their lifetime: Run ends when the last frame is gone.
    void FrameCreated();
    void FrameDestroyed();

private:
    void ReleaseHeldTasks();

    IconProvider iconProvider_;
    QObject postTarget_; // posted tasks die with the backend
    QPointer<QWidget> help_;
    int frames_ = 0;
    bool running_ = false;
    bool waitCursor_ = false;
    // Posted tasks whose turn came during a bus wait; they run after it, in order.
    bool waitingOnBus_ = false;
    std::vector<std::function<void()>> heldTasks_;
};

} // namespace qtgui
