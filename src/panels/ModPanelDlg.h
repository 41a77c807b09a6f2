#pragma once

#include "controls/ValueButton.h"
#include "panels/AnsweredValue.h"
#include "panels/PanelDialog.h"

#include <cstdint>

// The generator's phase modulation: on or off, its source, the deviation and its units. The
// three codes live in the shared settings, so they outlive the dialog.
class CModPanelDlg final : public CPanelDialog {
public:
    explicit CModPanelDlg(CPanelHost& host);

    // State, source, deviation, units; never the output state.
    void UpdateAll() override;

private:
    void InitPanel() override;
    void HandleNotify(gui::Control& control, gui::Notification notification) override;

    // The steps of UpdateAll, each a trapped block of its own.
    void ReadState();
    void ReadSource();
    void ReadDeviation();
    void ReadUnits();
    // The deviation asked inside a block of the caller's: its error reaches the caller.
    void DeviationAsked();
    // The deviation last answered, within the read range of the units held now.
    void ShowDeviation();

    // The source list, the deviation, the units and their labels follow the modulation state.
    void ShowModulationControls(int16_t state);
    // The read range (what the button shows) or the entry range, for the units code.
    void SetDeviationRange(int16_t units, bool forEntry);

    void OnStateClicked();
    void OnSourceChanged();
    void OnDeviationClicked();
    void OnUnitsClicked();

    CToggleButton* state_ = nullptr;
    CValueButton* deviation_ = nullptr;
    CToggleButton* units_ = nullptr;
    CAnsweredValue answeredDeviation_;
};
