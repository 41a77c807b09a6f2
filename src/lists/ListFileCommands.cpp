/*
 * Runs the file dialogs and the reading and writing behind them, and reports failures in a message
 * box. Loading goes from dialog to file text to split fields, and stops at the first step that
 * yields nothing. Callers get an empty optional for a cancel and for a failure alike, so they need
 * no message of their own.
 */
#include "lists/ListFileCommands.h"

#include "lists/ListFileDialogs.h"
#include "lists/ListFileIo.h"
#include "lists/ListFileText.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialog.h"

namespace {

void Tell(const std::string& text) {
    gui::Application::Current().MessageBox(text);
}

} // namespace

std::string ListFileOpenFailedMessage(const std::string& path, const std::string& reason) {
    return "Cannot read the file \"" + path + "\" (" + reason + "). The list is unchanged.";
}

std::string ListFileTooLongMessage(const std::string& path, int maxElements,
                                   std::string_view elementWord) {
    return "The file \"" + path + "\" holds more than " + std::to_string(maxElements) + " " +
           std::string(elementWord) + ", more than the list can hold. The list is unchanged.";
}

std::string ListFileSaveFailedMessage(const std::string& path, const std::string& reason) {
    return "Cannot save the file \"" + path + "\" (" + reason +
           "). A file already there is unchanged.";
}

std::optional<std::vector<std::string>> GetListFileFields(std::size_t maxFields, int maxElements,
                                                          std::string_view elementWord) {
    CListFileOpenDlg dialog;
    // Cancelling is no failure, so it ends without a message.
    if (dialog.DoModal() != gui::kIdOk) {
        return std::nullopt;
    }
    const std::string& path = dialog.GetPathName();
    std::string text;
    const ListFileResult read = ReadListFile(path, text);
    if (!read.ok) {
        Tell(ListFileOpenFailedMessage(path, read.reason));
        return std::nullopt;
    }
    // maxFields is the limit that counts; maxElements only goes into the message.
    auto fields = SplitListFields(text, maxFields);
    if (!fields) {
        Tell(ListFileTooLongMessage(path, maxElements, elementWord));
    }
    return fields;
}

void SaveListFileText(const std::string& text) {
    CListFileSaveDlg dialog;
    if (dialog.DoModal() != gui::kIdOk) {
        return;
    }
    const ListFileResult written = WriteListFile(dialog.GetPathName(), text);
    // Only a failed write is reported; a successful save ends silently.
    if (!written.ok) {
        Tell(ListFileSaveFailedMessage(dialog.GetPathName(), written.reason));
    }
}
