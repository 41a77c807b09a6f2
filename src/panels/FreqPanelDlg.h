#pragma once

#include "controls/ValueButton.h"
#include "panels/AnsweredValue.h"
#include "panels/PanelDialog.h"
#include "panels/ReferenceSources.h"
#include "panels/SweepGroup.h"

#include <array>
#include <cstdint>

// The frequency settings the Main panel does not hold: the sweep (start, stop, center, span in
// six edit modes, sweep time, spacing), the frequency range of square, triangle and ramp, the
// reference oscillator and its external frequency, and FSK. It shows only the controls of the
// current frequency mode.
class CFreqPanelDlg final : public CPanelDialog {
public:
    explicit CFreqPanelDlg(CPanelHost& host);

    void UpdateAll() override;
    // Shows the controls of the current frequency mode, edit mode, reference source and
    // function, then reads the sweep values back. From UpdateAll it re-selects the edit mode.
    void UpdateControlVisibility(bool fromUpdateAll);

private:
    void InitPanel() override;
    void HandleNotify(gui::Control& control, gui::Notification notification) override;

    void CreateButtons();
    void CreateToggles();
    void FillLists();

    // Runs the read in a trapped block on a copy of the value, which it keeps only on success.
    template <class Value, class Read>
    bool ReadTrapped(Value& value, Read read) {
        Value answer = value;
        if (!Trapped([&] { read(answer); })) {
            return false;
        }
        value = answer;
        return true;
    }

    // The steps of UpdateAll.
    void ReadFrequencyRange();
    void ReadReferenceSource();
    void ReadExternalFrequency();
    void ReadFskSource();
    void ReadSweepTime();
    void ReadSpacing();
    void ReadFskFrequencies();
    void ShowFskFrequencies(bool answered);

    void ShowModeControls();
    void ShowExternalFrequency();
    void ShowFrequencyRange();
    void ShowControls(std::initializer_list<int> ids, bool shown);

    void OnReferenceSourceChanged();
    void OnFskSourceChanged();
    void OnEditModeChanged();
    void OnFskFrequencyClicked(size_t which);
    void OnSweepTimeClicked();
    void OnSpacingClicked();
    void OnFrequencyRangeClicked();
    void OnExternalFrequencyClicked();

    CSweepGroup sweep_;
    // The first UpdateAll, at initialisation, ends with a second limits refresh.
    bool opening_ = true;

    int16_t frequencyRange_ = 0;
    int16_t spacing_ = 0;
    std::array<double, 2> fsk_{};
    double externalReference_ = kExternalReferenceDefault;
    // The input of the maximum output frequency for the FSK entries.
    double reference_ = kExternalReferenceDefault;
    bool externalEntered_ = false;

    std::array<CValueButton*, 2> fskButtons_{};
    std::array<CAnsweredValue, 2> fskAnswered_{};
    CValueButton* sweepTime_ = nullptr;
    CValueButton* externalFrequency_ = nullptr;
    CToggleButton* frequencyRangeToggle_ = nullptr;
    CToggleButton* spacingToggle_ = nullptr;
};
