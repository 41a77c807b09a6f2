#pragma once

#include "controls/LedIndicator.h"
#include "controls/ValueButton.h"
#include "instrument/SettingCodes.h"
#include "panels/AnsweredValue.h"
#include "panels/PanelDialog.h"

#include <cstdint>

// The panel shown at start-up and after Reset: function, frequency mode, fixed frequency,
// amplitude and unit, offset, ramp polarity, output impedance, load, filter and output; and
// which instrument the program talks to.
class CMainPanelDlg final : public CPanelDialog {
public:
    explicit CMainPanelDlg(CPanelHost& host);

    void UpdateAll() override;
    void ShowLinkState() override;
    // Refreshes the entry ranges from the instrument's limits; its errors reach the caller.
    void UpdateRanges();

private:
    void InitPanel() override;
    void HandleNotify(gui::Control& control, gui::Notification notification) override;

    void AttachFrames();
    void AttachIdentification();

    // The steps of UpdateAll, each a trapped block of its own.
    void ReadFunction();
    void ReadFrequencyMode();
    void ReadVoltageUnits();
    void ReadAmplitude();
    void ReadOffset();
    void ReadFrequency();
    void ReadPolarity();
    void ReadOutputState();
    void ReadOutputImpedance();
    void ReadLoad();
    void ReadFilter();

    void ShowFixedFrequencyGroup(bool shown);
    void ShowFixedFrequencyGroupForMode(int16_t mode);
    void ShowControls(std::initializer_list<int> ids, bool shown);

    void OnFunctionChanged();
    void OnFrequencyModeChanged();
    void OnVoltageUnitsChanged();
    void OnFixedFrequencyClicked();
    void OnAmplitudeClicked();
    void OnOffsetClicked();
    void OnPolarityClicked();
    void OnOutputImpedanceClicked();
    void OnApplyLoadClicked();
    void OnFilterChanged();

    int16_t functionCode_ = FunctionCode::kDc;
    int16_t polarityCode_ = RampPolarityCode::kNormal;
    // What the instrument last answered, shown again when a read fails.
    CAnsweredValue amplitude_;
    CAnsweredValue offset_;
    CAnsweredValue answeredFrequency_;
    int16_t outputState_ = OnOffCode::kOff;
    int16_t applyLoad_ = 0;

    CLedIndicator* activeLamp_ = nullptr;
    CValueButton* fixedFrequency_ = nullptr;
    CValueButton* amplitudeButton_ = nullptr;
    CValueButton* offsetButton_ = nullptr;
    CToggleButton* polarity_ = nullptr;
    CToggleButton* outputImpedance_ = nullptr;
};
