/*
 * Asks for a file through the application and keeps the chosen path.
 */
#include "lists/ListFileDialogs.h"

#include "platform/gui/Application.h"
#include "platform/gui/Dialog.h"

int CListFileDialog::DoModal() {
    const auto chosen = gui::Application::Current().ChooseFile(options_);
    // Cancelling returns before path_ is assigned, so an earlier path stays.
    if (!chosen) {
        return gui::kIdCancel;
    }
    path_ = *chosen;
    return gui::kIdOk;
}

CListFileOpenDlg::CListFileOpenDlg() : CListFileDialog({false, "*.*", false}) {}

CListFileSaveDlg::CListFileSaveDlg() : CListFileDialog({true, "*.*", true}) {}
