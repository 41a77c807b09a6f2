#pragma once

#include "controls/FrameStatic.h"
#include "panels/PanelDialog.h"

// The instrument's IEEE 488.2 status reporting: one error-queue entry per click, the status
// byte, and clearing the status structures. It reads nothing by itself and traps nothing: a
// failing call ends its handler without a message.
class CStatPanelDlg final : public CPanelDialog {
public:
    explicit CStatPanelDlg(CPanelHost& host);

    // Nothing: the panel reads only when the operator asks.
    void UpdateAll() override {}

private:
    void InitPanel() override;
    void HandleNotify(gui::Control& control, gui::Notification notification) override;

    void OnReadErrorQueue();
    void OnReadStatus();
    void OnClearStatus();

    CFrameStatic* errorNumber_ = nullptr;
};
