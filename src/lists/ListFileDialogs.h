#pragma once

#include "platform/gui/Backend.h"

#include <string>

// The common file dialogs of Get File and Save File, owned by the main window, with the
// system's default titles, the initial name "*.*", no filter and no default extension.
class CListFileDialog {
public:
    // gui::kIdOk when a file was chosen, else gui::kIdCancel.
    int DoModal();
    // The full path of the chosen file, after OK.
    const std::string& GetPathName() const { return path_; }

protected:
    explicit CListFileDialog(gui::FileDialogOptions options) : options_(std::move(options)) {}
    ~CListFileDialog() = default;

private:
    gui::FileDialogOptions options_;
    std::string path_;
};

class CListFileOpenDlg final : public CListFileDialog {
public:
    CListFileOpenDlg();
};

// Asks before it overwrites an existing file.
class CListFileSaveDlg final : public CListFileDialog {
public:
    CListFileSaveDlg();
};
