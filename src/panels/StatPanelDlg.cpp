#include "panels/StatPanelDlg.h"

#include "controls/Palette.h"
#include "instrument/Instrument.h"
#include "resources/ResourceIds.h"

#include <string>

namespace {

namespace panel = resources::ids::status;

} // namespace

CStatPanelDlg::CStatPanelDlg(CPanelHost& host) : CPanelDialog(host, panel_layouts::kStatus) {}

void CStatPanelDlg::InitPanel() {
    errorNumber_ = &Own(std::make_unique<CFrameStatic>(GetPaletteColor(palette::kWhite),
                                                       GetPaletteColor(palette::kBlack),
                                                       GetPaletteColor(palette::kButtonShadow),
                                                       GetPaletteColor(palette::kButtonHighlight)),
                        panel::kErrorNumber);
}

void CStatPanelDlg::HandleNotify(gui::Control& control, gui::Notification notification) {
    if (notification != gui::Notification::Clicked) {
        return;
    }
    switch (control.Id()) {
    case panel::kReadErrorQueue:
        OnReadErrorQueue();
        break;
    case panel::kReadStatus:
        OnReadStatus();
        break;
    case panel::kClearStatus:
        OnClearStatus();
        break;
    default:
        break;
    }
}

// A query that fails answers neither a number nor a text: both boxes are emptied, so no
// earlier entry stands there as if it had just been read.
void CStatPanelDlg::OnReadErrorQueue() {
    int32_t code = 0;
    const char* text = Instrument().QueryError(code);
    errorNumber_->SetText(text != nullptr ? std::to_string(code) : std::string());
    Item(panel::kErrorMessage).SetText(text != nullptr ? text : "");
}

// Emptied before the query, so a read that fails leaves no earlier byte standing as if fresh.
void CStatPanelDlg::OnReadStatus() {
    Item(panel::kStatusByte).SetText("");
    int16_t statusByte = 0;
    Instrument().ReadStatusByte(statusByte);
    Item(panel::kStatusByte).SetText(std::to_string(statusByte));
}

// What the boxes show stays.
void CStatPanelDlg::OnClearStatus() {
    Instrument().ClearStatus();
}
