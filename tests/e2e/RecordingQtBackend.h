// The real Qt backend, except that message boxes are recorded instead of waiting for an
// operator, and modal dialogs are answered by the test from inside their real modal run.
#pragma once

#include "platform/gui/Dialog.h"
#include "platform/qt/QtBackend.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct RecordedBox {
    gui::Window* owner = nullptr;
    std::string caption;
    std::string text;
};

class RecordingQtBackend final : public qtgui::QtBackend {
public:
    // Operates the dialog's controls as the operator would; it must end the dialog.
    using Answer = std::function<void(gui::Dialog&)>;

    // Queues the answer of the next modal dialog that runs.
    void AnswerNextModal(Answer answer) { answers_.push_back(std::move(answer)); }
    // Queues the file the next open or save dialog chooses (nothing: cancelled).
    void AnswerNextFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    std::size_t PendingAnswers() const { return answers_.size(); }

    const std::vector<RecordedBox>& Boxes() const { return boxes_; }
    std::vector<std::string> BoxTexts() const;
    void ClearBoxes() { boxes_.clear(); }
    // Called while a message box is up, to look at the program as the operator sees it then.
    std::function<void(const RecordedBox&)> onMessageBox;
    // The template ids of the modal dialogs run so far, in order.
    const std::vector<int>& ModalsRun() const { return modalsRun_; }
    // What the program last put on the clipboard.
    std::string Clipboard() const;

    void MessageBox(gui::Window* owner, const std::string& caption,
                    const std::string& text) override;
    // Runs the real modal loop with the queued answer posted into it; a dialog without an
    // answer, or one that the answer left open, fails the test and is cancelled.
    int RunModal(gui::Dialog& dialog) override;
    // Answers the queued file instead of opening the file dialog; none queued fails the test.
    std::optional<std::string> ChooseFile(gui::Window* owner,
                                          const gui::FileDialogOptions& options) override;

private:
    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> files_;
    std::vector<RecordedBox> boxes_;
    std::vector<int> modalsRun_;
};

} // namespace e2e
