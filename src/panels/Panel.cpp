#include "panels/Panel.h"

#include "panels/FreqPanelDlg.h"
#include "panels/MainPanelDlg.h"
#include "panels/ModPanelDlg.h"
#include "panels/OutpAmpPanelDlg.h"
#include "panels/PanelDialog.h"
#include "panels/StatPanelDlg.h"
#include "resources/StringTable.h"

CPanel::CPanel(CPanelHost& host, const PanelLayout& layout)
    : CSFPObject(resources::LoadString(layout.nameStringId)), host_(host), layout_(layout) {}

CPanel::~CPanel() = default;

void CPanel::Sync() {
    if (dialog_) {
        dialog_->UpdateAll();
    }
}

CPanelDialog* CPanel::CreatePanel() {
    dialog_ = MakeDialog();
    dialog_->Create(host_.PanelFrame());
    return dialog_.get();
}

void CPanel::DestroyPanel() {
    if (dialog_) {
        dialog_->DestroyWindow();
        dialog_.reset();
    }
}

CMainObj::CMainObj(CPanelHost& host) : CPanel(host, panel_layouts::kMain) {}
std::unique_ptr<CPanelDialog> CMainObj::MakeDialog() {
    return std::make_unique<CMainPanelDlg>(host_);
}

CFreqObj::CFreqObj(CPanelHost& host) : CPanel(host, panel_layouts::kFrequency) {}
std::unique_ptr<CPanelDialog> CFreqObj::MakeDialog() {
    return std::make_unique<CFreqPanelDlg>(host_);
}

CModObj::CModObj(CPanelHost& host) : CPanel(host, panel_layouts::kModulation) {}
std::unique_ptr<CPanelDialog> CModObj::MakeDialog() {
    return std::make_unique<CModPanelDlg>(host_);
}

COutpAmpObj::COutpAmpObj(CPanelHost& host) : CPanel(host, panel_layouts::kCompanion) {}
std::unique_ptr<CPanelDialog> COutpAmpObj::MakeDialog() {
    return std::make_unique<COutpAmpPanelDlg>(host_);
}

CStatObj::CStatObj(CPanelHost& host) : CPanel(host, panel_layouts::kStatus) {}
std::unique_ptr<CPanelDialog> CStatObj::MakeDialog() {
    return std::make_unique<CStatPanelDlg>(host_);
}
