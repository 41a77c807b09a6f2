/*
 * Fills a list with the descriptors in the order given and keeps the text of the chosen row when
 * OK is pressed.
 */
#include "app/SelectInstrumentDlg.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

namespace ids = resources::ids;

CSelectInstrumentDlg::CSelectInstrumentDlg(std::vector<std::string> descriptors)
    : gui::Dialog(resources::DialogResource(ids::kIddSelectInstrument)),
      descriptors_(std::move(descriptors)) {}

bool CSelectInstrumentDlg::OnInitDialog() {
    gui::Dialog::OnInitDialog();
    gui::Control& list = Item(ids::select::kResourceList);
    for (const auto& descriptor : descriptors_) {
        list.AddString(descriptor);
    }
    list.SetSelection(0);
    return true;
}

void CSelectInstrumentDlg::OnOK() {
    std::string text;
    // If ItemText finds no text for the selection, selected_ stays empty although the dialog still
    // ends with OK.
    if (Item(ids::select::kResourceList)
            .ItemText(Item(ids::select::kResourceList).Selection(), text)) {
        selected_ = text;
    }
    EndDialog(gui::kIdOk);
}
