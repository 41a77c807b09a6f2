#pragma once

#include "controls/ValueButton.h"
#include "lists/ListPanelHost.h"
#include "panels/PanelDialog.h"

// The frequency list panel: the frequencies the instrument steps through in its LIST mode,
// sent to the instrument and kept in frequency list files. The list itself lives in the
// application's frequency list record; the panel never reads it back from the instrument.
class CFreqListPanelDlg final : public CPanelDialog {
public:
    explicit CFreqListPanelDlg(CListPanelHost& host);

    // Reads only the output state.
    void UpdateAll() override { ReadOutputState(); }

private:
    void InitPanel() override;
    void HandleNotify(gui::Control& control, gui::Notification notification) override;

    void OnPointCountLeft();
    void OnCurrentPointLeft();
    void OnCurrentPointChanged();
    void OnPointCountArrow(gui::Notification notification);
    void OnCurrentPointArrow(gui::Notification notification);
    void OnFrequencyClicked();
    void OnSendList();
    void OnGetFile();

    void ShowPointCount();
    void ShowCurrentPoint();
    void ShowFrequency();

    FrequencyListRecord& record_;
    CValueButton* frequency_ = nullptr;
};
