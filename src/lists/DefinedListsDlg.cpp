/*
 * Fills a fixed table with names and shows it in a modal dialog. SetNames has to run before
 * DoModal, because OnInitDialog copies the table into the list box as the dialog opens.
 */
#include "lists/DefinedListsDlg.h"

#include "lists/ListCatalog.h"
#include "platform/gui/Application.h"
#include "platform/gui/FrameWindow.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace ids = resources::ids;

CDefinedListsDlg::CDefinedListsDlg()
    : gui::Dialog(resources::DialogResource(ids::kIddDefinedLists)) {}

CDefinedListsDlg::~CDefinedListsDlg() {
    DestroyWindow();
}

void CDefinedListsDlg::SetNames(std::span<const std::string> names) {
    count_ = static_cast<int>(std::min<std::size_t>(names.size(), kMaxNames));
    for (int i = 0; i < count_; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        // A 14-character name keeps 11 characters, at indexes 0 to 10, and its terminator goes to
        // index 11, the row's last.
        const std::size_t length = std::min(name.size(), kMaxNameLength);
        std::copy_n(name.begin(), length, names_[static_cast<std::size_t>(i)].begin());
        names_[static_cast<std::size_t>(i)][length] = '\0';
    }
}

bool CDefinedListsDlg::OnInitDialog() {
    gui::Dialog::OnInitDialog();
    gui::Control& list = Item(ids::defined::kNameList);
    for (int i = 0; i < count_; ++i) {
        list.AddString(names_[static_cast<std::size_t>(i)].data());
    }
    return true;
}

void ShowDefinedLists(std::string_view catalog) {
    const std::vector<std::string> names = SplitCatalog(catalog);
    // An empty catalog, or one of commas only, opens no dialog at all.
    if (names.empty()) {
        return;
    }
    CDefinedListsDlg dialog;
    dialog.SetNames(names);
    dialog.DoModal(gui::Application::Current().MainWindow());
}
