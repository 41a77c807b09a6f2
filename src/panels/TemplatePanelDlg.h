#pragma once

#include "panels/PanelDialog.h"

// A panel whose own dialog is still to come: its template with the row every panel shares,
// reading the output state as it opens and on Sync.
class CTemplatePanelDlg final : public CPanelDialog {
public:
    using CPanelDialog::CPanelDialog;

    void UpdateAll() override { ReadOutputState(); }
};
