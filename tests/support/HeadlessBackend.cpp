#include "support/HeadlessBackend.h"

#include "platform/gui/Dialog.h"
#include "platform/gui/FrameWindow.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace headless {

namespace {

template <typename PeerType, typename Peer>
PeerType& Headless(Peer* peer, const char* what) {
    // The cast gives null both for a missing peer and for one of another type, so both end in the
    // exception.
    auto* headless = dynamic_cast<PeerType*>(peer);
    if (headless == nullptr) {
        throw std::logic_error(std::string(what) + " has no headless window");
    }
    return *headless;
}

} // namespace

int HeadlessBackend::RunPosted() {
    int ran = 0;
    while (!posted_.empty()) {
        // The task leaves the queue before it runs, because it may post more or call RunPosted()
        // itself. If it throws, the tasks behind it stay queued.
        auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
        ++ran;
    }
    return ran;
}

bool HeadlessBackend::FireTimer(gui::FrameWindow& frame, int id) {
    // IsCreated() is asked first because PeerOf throws for a frame without a window.
    if (!frame.IsCreated() || PeerOf(frame).runningTimers.count(id) == 0) {
        return false;
    }
    frame.DeliverTimer(id);
    return true;
}

HeadlessControlPeer& HeadlessBackend::PeerOf(const gui::Control& control) {
    return Headless<HeadlessControlPeer>(control.Peer(), "control");
}

HeadlessDialogPeer& HeadlessBackend::PeerOf(const gui::Dialog& dialog) {
    return Headless<HeadlessDialogPeer>(dialog.Peer(), "dialog");
}

HeadlessFramePeer& HeadlessBackend::PeerOf(const gui::FrameWindow& frame) {
    return Headless<HeadlessFramePeer>(frame.Peer(), "frame");
}

std::unique_ptr<gui::FramePeer> HeadlessBackend::CreateFrame(gui::FrameWindow& /*frame*/,
                                                             const std::string& title,
                                                             const gui::Menu& menu,
                                                             gui::Rect outer) {
    // The flag is not reset here, so creations keep failing until the test clears it.
    if (failFrameCreation) {
        return nullptr;
    }
    return std::make_unique<HeadlessFramePeer>(title, menu, outer);
}

std::unique_ptr<gui::DialogPeer> HeadlessBackend::CreateDialog(gui::Dialog& dialog,
                                                               gui::Window* parent, bool modal) {
    if (failDialogCreation) {
        return nullptr;
    }
    return std::make_unique<HeadlessDialogPeer>(dialog, parent, modal);
}

int HeadlessBackend::RunModal(gui::Dialog& dialog) {
    // Noted before the script check, so a run without a script is listed too.
    modalRuns.push_back(dialog.Template().id);
    if (modalScripts_.empty()) {
        ADD_FAILURE() << "modal dialog " << dialog.Template().id << " \""
                      << dialog.Template().caption
                      << "\" was run but the test pushed no script for it; cancelled";
        return gui::kIdCancel;
    }
    // Taken off the queue before it runs: a script that opens another modal dialog must find the
    // next script in front.
    auto script = std::move(modalScripts_.front());
    modalScripts_.pop_front();
    modalStack_.push_back({&dialog});
    int answer = gui::kIdCancel;
    try {
        answer = script(dialog);
        // A task run here may still call EndModal for this dialog, so the outcome is read only
        // afterwards.
        RunPosted();
    } catch (...) {
        // Without this, a script that throws would leave its dialog on the stack as if it were
        // still running.
        modalStack_.pop_back();
        throw;
    }
    // Read from the stack afresh, since nested runs may have moved its elements. If the script
    // clicked OK and then returned cancel, OK is the result.
    const ModalRun run = modalStack_.back();
    modalStack_.pop_back();
    return run.ended ? run.result : answer;
}

void HeadlessBackend::EndModal(gui::Dialog& dialog, int result) {
    for (auto& run : modalStack_) {
        // The first result stands; later calls for the same run, or for a dialog that is not
        // running, change nothing.
        if (run.dialog == &dialog && !run.ended) {
            run.ended = true;
            run.result = result;
        }
    }
}

void HeadlessBackend::MessageBox(gui::Window* owner, const std::string& caption,
                                 const std::string& text) {
    messages.push_back(text);
    messageBoxes.push_back({owner, caption, text});
    // Both records are filled before the hook runs, so it can already see this message in them.
    if (onMessageBox) {
        onMessageBox(messageBoxes.back());
    }
}

void HeadlessBackend::SetWaitCursor(bool shown) {
    waitCursorShown = shown;
    waitCursorHistory.push_back(shown);
}

std::optional<std::string> HeadlessBackend::ChooseFile(gui::Window* /*owner*/,
                                                       const gui::FileDialogOptions& options) {
    fileRequests.push_back(options);
    // A queued nullopt is a cancel by the operator and passes; only an empty queue fails the test.
    if (fileAnswers.empty()) {
        ADD_FAILURE() << (options.save ? "save" : "open")
                      << " file dialog shown but the test queued no answer; cancelled";
        return std::nullopt;
    }
    auto answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    return answer;
}

gui::Color HeadlessBackend::GetSystemColor(gui::SystemColor which) const {
    switch (which) {
    case gui::SystemColor::ButtonFace:
        return {192, 192, 192};
    case gui::SystemColor::ButtonShadow:
        return {128, 128, 128};
    case gui::SystemColor::ButtonHighlight:
        return {255, 255, 255};
    }
    return {};
}

int HeadlessBackend::Run() {
    RunPosted();
    return 0;
}

void HeadlessBackend::RunWaiting(const gui::BusWait& wait, const std::function<void()>& work) {
    ++busWaits;
    gui::BusWorker worker(work, {});
    if (duringBusWait) {
        duringBusWait(wait);
    }
    worker.Join();
}

} // namespace headless
