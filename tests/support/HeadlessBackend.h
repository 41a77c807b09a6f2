#pragma once

#include "platform/gui/Backend.h"
#include "platform/gui/BusWait.h"
#include "support/HeadlessPeers.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace headless {

// The class library without a toolkit, for tests. The test injects the operator's actions
// through the controls' Operator* calls and reads back what the program showed.
//
// Posted tasks run only when the test calls RunPosted() (and at the end of every modal run,
// as a modal loop would), so a test decides where "later" is.
//
// Modal dialogs are answered by scripts, one per run in the order pushed. A script gets the
// dialog after its OnInitDialog and acts as the operator: types, selects, clicks OK or Cancel,
// which runs the dialog's own code and so ends it. Its return value is the result only when
// the dialog did not end itself. A modal run without a script fails the test.
class HeadlessBackend final : public gui::Backend {
public:
    using ModalScript = std::function<int(gui::Dialog&)>;

    struct MessageRecord {
        gui::Window* owner;
        std::string caption;
        std::string text;
    };

    void PushModalScript(ModalScript script) { modalScripts_.push_back(std::move(script)); }
    size_t PendingModalScripts() const { return modalScripts_.size(); }
    // Runs the posted tasks, also those they post, until none is left; answers how many ran.
    int RunPosted();
    // Delivers a tick of the frame's timer when it runs; false when it does not.
    static bool FireTimer(gui::FrameWindow& frame, int id);

    // The peers of created windows; they throw std::logic_error when there is no window.
    static HeadlessControlPeer& PeerOf(const gui::Control& control);
    static HeadlessDialogPeer& PeerOf(const gui::Dialog& dialog);
    static HeadlessFramePeer& PeerOf(const gui::FrameWindow& frame);

    // gui::Backend
    std::unique_ptr<gui::FramePeer> CreateFrame(gui::FrameWindow& frame, const std::string& title,
                                                const gui::Menu& menu, gui::Rect outer) override;
    std::unique_ptr<gui::DialogPeer> CreateDialog(gui::Dialog& dialog, gui::Window* parent,
                                                  bool modal) override;
    int RunModal(gui::Dialog& dialog) override;
    void EndModal(gui::Dialog& dialog, int result) override;
    void MessageBox(gui::Window* owner, const std::string& caption,
                    const std::string& text) override;
    void Beep() override { ++beeps; }
    void SetWaitCursor(bool shown) override;
    std::optional<std::string> ChooseFile(gui::Window* owner,
                                          const gui::FileDialogOptions& options) override;
    void ShowHelp(gui::Window* /*owner*/, const std::string& html) override {
        helpPages.push_back(html);
    }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    gui::Color GetSystemColor(gui::SystemColor which) const override;
    gui::Size DesktopSize() const override { return {1024, 768}; }
    void Post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
    // Runs what is posted and returns: there is no operator to wait for.
    int Run() override;
    // The work runs on a worker thread, as on screen; duringBusWait, when set, runs on this
    // thread meanwhile, standing for the operator and the event loop during the wait.
    void RunWaiting(const gui::BusWait& wait, const std::function<void()>& work) override;
    // Counts: a headless window is drawn on every change.
    void PaintShownWindows() override { ++paintsNow; }

    // What the program showed, in order.
    std::vector<std::string> messages; // message box texts
    std::vector<MessageRecord> messageBoxes;
    // Called while a message box is open, to look at the program's state at that moment.
    std::function<void(const MessageRecord&)> onMessageBox;
    int beeps = 0;
    std::function<void(const gui::BusWait&)> duringBusWait;
    int busWaits = 0;
    int paintsNow = 0;
    bool waitCursorShown = false;
    std::vector<bool> waitCursorHistory;
    std::vector<std::string> helpPages;
    std::string clipboard; // what the program last copied
    // Answers of the file dialogs, in order (nothing: cancelled), and the requests made.
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<gui::FileDialogOptions> fileRequests;
    // Template ids of the modal dialogs run, in order.
    std::vector<int> modalRuns;
    // Make the next window creations fail.
    bool failFrameCreation = false;
    bool failDialogCreation = false;

private:
    struct ModalRun {
        gui::Dialog* dialog;
        bool ended = false;
        int result = 0;
    };

    std::deque<ModalScript> modalScripts_;
    std::vector<ModalRun> modalStack_;
    std::deque<std::function<void()>> posted_;
};

} // namespace headless
