/*
 * Keeps one dialog for each panel object and replaces it whenever the panel is opened. CreatePanel
 * gets a new dialog from the subclass's MakeDialog, creates its window on the main frame and makes
 * the panel current; Sync refreshes it and DestroyPanel takes it down. The panel object can
 * outlive its dialogs, so dialog_ may be null between them.
 */
#include "app/Panel.h"

#include "app/MainFrame.h"
#include "panels/MainPanelDlg.h"
#include "app/PanelDialog.h"
#include "app/SfpApp.h"
#include "instrument/InstrumentError.h"
#include "resources/StringTable.h"

CPanel::CPanel(CSfpApp& app, const PanelLayout& layout)
    : CSFPObject(resources::LoadString(layout.nameStringId)), app_(app), layout_(layout) {}

CPanel::~CPanel() = default;

void CPanel::Sync() {
    if (!dialog_) {
        return;
    }
    try {
        dialog_->UpdateAll();
    } catch (const CInstrumentError&) {
        // A failed step outside a trapped block ends the update without a message.
    }
}

// Needs the main frame to exist, since Frame() is dereferenced. The returned pointer stays owned
// by the panel and is valid until DestroyPanel or the next CreatePanel.
CPanelDialog* CPanel::CreatePanel() {
    dialog_ = MakeDialog();
    dialog_->Create(*app_.Frame());
    app_.SetCurrentPanel(this);
    return dialog_.get();
}

// Does nothing without a dialog, so a second call is harmless. The application's current-panel
// pointer is left alone; Sync then returns early on the null dialog_.
void CPanel::DestroyPanel() {
    if (dialog_) {
        // The window goes first, while the dialog object is still whole.
        dialog_->DestroyWindow();
        dialog_.reset();
    }
}

// Until their own dialogs come, the other panels show their template with the behaviour all
// panels share.
CMainObj::CMainObj(CSfpApp& app) : CPanel(app, panel_layouts::kMain) {}
std::unique_ptr<CPanelDialog> CMainObj::MakeDialog() {
    return std::make_unique<CMainPanelDlg>(app_);
}

CFreqObj::CFreqObj(CSfpApp& app) : CPanel(app, panel_layouts::kFrequency) {}
std::unique_ptr<CPanelDialog> CFreqObj::MakeDialog() {
    return std::make_unique<CPanelDialog>(app_, layout_);
}

CModObj::CModObj(CSfpApp& app) : CPanel(app, panel_layouts::kModulation) {}
std::unique_ptr<CPanelDialog> CModObj::MakeDialog() {
    return std::make_unique<CPanelDialog>(app_, layout_);
}

COutpAmpObj::COutpAmpObj(CSfpApp& app) : CPanel(app, panel_layouts::kCompanion) {}
std::unique_ptr<CPanelDialog> COutpAmpObj::MakeDialog() {
    return std::make_unique<CPanelDialog>(app_, layout_);
}

CStatObj::CStatObj(CSfpApp& app) : CPanel(app, panel_layouts::kStatus) {}
std::unique_ptr<CPanelDialog> CStatObj::MakeDialog() {
    return std::make_unique<CPanelDialog>(app_, layout_);
}

CSegListObj::CSegListObj(CSfpApp& app) : CPanel(app, panel_layouts::kSegmentList) {}
std::unique_ptr<CPanelDialog> CSegListObj::MakeDialog() {
    return std::make_unique<CPanelDialog>(app_, layout_);
}

CListObj::CListObj(CSfpApp& app) : CPanel(app, panel_layouts::kSequenceList) {}
std::unique_ptr<CPanelDialog> CListObj::MakeDialog() {
    return std::make_unique<CPanelDialog>(app_, layout_);
}

CFreqListObj::CFreqListObj(CSfpApp& app) : CPanel(app, panel_layouts::kFrequencyList) {}
std::unique_ptr<CPanelDialog> CFreqListObj::MakeDialog() {
    return std::make_unique<CPanelDialog>(app_, layout_);
}
