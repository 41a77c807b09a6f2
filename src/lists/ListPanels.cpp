/*
 * Gives each list panel its layout and makes its dialog. The constructors hand the host to the
 * base class and also keep it as a list host, because the dialogs need the list records.
 * MakeDialog builds a new dialog at each call and gives it to the caller.
 */
#include "lists/ListPanels.h"

#include "lists/FreqListPanelDlg.h"
#include "lists/SegListPanelDlg.h"
#include "lists/SeqListPanelDlg.h"
#include "panels/PanelDialog.h"

CSegListObj::CSegListObj(CListPanelHost& host)
    : CPanel(host, panel_layouts::kSegmentList), lists_(host) {}
std::unique_ptr<CPanelDialog> CSegListObj::MakeDialog() {
    return std::make_unique<CSegListPanelDlg>(lists_);
}

CListObj::CListObj(CListPanelHost& host)
    : CPanel(host, panel_layouts::kSequenceList), lists_(host) {}
std::unique_ptr<CPanelDialog> CListObj::MakeDialog() {
    return std::make_unique<CSeqListPanelDlg>(lists_);
}

CFreqListObj::CFreqListObj(CListPanelHost& host)
    : CPanel(host, panel_layouts::kFrequencyList), lists_(host) {}
std::unique_ptr<CPanelDialog> CFreqListObj::MakeDialog() {
    return std::make_unique<CFreqListPanelDlg>(lists_);
}
