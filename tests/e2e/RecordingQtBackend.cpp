/*
 * Plays the operator at the points where the real backend would wait for one. The test queues its
 * answers first, and each modal dialog or file choice takes the oldest from its queue. An empty
 * queue is reported as a test failure and answered as a cancel, so the program under test can
 * carry on.
 */
#include "RecordingQtBackend.h"

#include "platform/gui/Dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace e2e {

namespace {

constexpr int kAnswerTimeoutMs = 5000;

} // namespace

std::vector<std::string> RecordingQtBackend::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes_) {
        texts.push_back(box.text);
    }
    return texts;
}

void RecordingQtBackend::MessageBox(gui::Window* owner, const std::string& caption,
                                    const std::string& text) {
    boxes_.push_back({owner, caption, text});
    // The box is stored first, so the callback finds it in Boxes() too. Its argument refers into
    // boxes_ and goes stale at ClearBoxes or a further box.
    if (onMessageBox) {
        onMessageBox(boxes_.back());
    }
}

int RecordingQtBackend::RunModal(gui::Dialog& dialog) {
    const int templateId = dialog.Template().id;
    modalsRun_.push_back(templateId);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [&dialog, templateId] {
        ADD_FAILURE() << "modal dialog " << templateId << " was left open";
        dialog.EndDialog(gui::kIdCancel);
    });
    watchdog.start(kAnswerTimeoutMs);

    QTimer answering;
    answering.setSingleShot(true);
    if (answers_.empty()) {
        ADD_FAILURE() << "modal dialog " << templateId << " ran without an answer";
        QObject::connect(&answering, &QTimer::timeout, &answering,
                         [&dialog] { dialog.EndDialog(gui::kIdCancel); });
    } else {
        // The answer moves into the closure before its entry is popped, so a dialog opened from
        // within it gets the next one.
        QObject::connect(&answering, &QTimer::timeout, &answering,
                         [&dialog, answer = std::move(answers_.front())] { answer(dialog); });
        answers_.pop_front();
    }
    // A zero timeout fires only once the modal event loop is running.
    answering.start(0);
    return QtBackend::RunModal(dialog);
}

std::optional<std::string> RecordingQtBackend::ChooseFile(gui::Window* /*owner*/,
                                                          const gui::FileDialogOptions& options) {
    if (files_.empty()) {
        ADD_FAILURE() << (options.save ? "save" : "open") << " dialog ran without an answer";
        return std::nullopt;
    }
    std::optional<std::string> path = std::move(files_.front());
    files_.pop_front();
    return path;
}

std::string RecordingQtBackend::Clipboard() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace e2e
