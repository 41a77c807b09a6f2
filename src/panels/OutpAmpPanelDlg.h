#pragma once

#include "controls/ValueButton.h"
#include "panels/AnsweredValue.h"
#include "panels/PanelDialog.h"

#include <cstdint>

// The K2261 summing amplifier beside the generator: impedance and attenuation of its two
// inputs; impedance, attenuation, offset and state of output 2; impedance of outputs 3 and 4.
// Most changes are made with the generator paused and started again after their re-read.
class COutpAmpPanelDlg final : public CPanelDialog {
public:
    // A port's impedance list, or an input's attenuation button, with the operations behind it.
    struct Setting {
        int id;
        void (CInstrument::*set)(int16_t, int32_t);
        void (CInstrument::*get)(int16_t&);
    };

    explicit COutpAmpPanelDlg(CPanelHost& host);

    void UpdateAll() override;

private:
    void InitPanel() override;
    void HandleNotify(gui::Control& control, gui::Notification notification) override;
    // The generator's output, then the restart of a generator an earlier change paused.
    void OnOutputClicked() override;

    // The steps of UpdateAll, each a trapped block of its own.
    void ReadImpedance(const Setting& port);
    void ReadAttenuation(const Setting& input);
    void ReadOutput2Attenuation();
    void ReadOutput2Offset();
    void ReadOutput2State();

    void OnImpedanceChanged(const Setting& port);
    void OnAttenuationClicked(const Setting& input);
    void OnOffsetClicked();
    void OnOutput2AttenuationClicked();
    void OnOutput2StateClicked();

    CValueButton& AttenuationButton(const Setting& input) const;

    // The values last read, shown again when a read fails.
    CAnsweredValue inputAttenuation_[2];
    CAnsweredValue output2Offset_;

    CValueButton* inputAttenuationButtons_[2] = {nullptr, nullptr};
    CToggleButton* output2Attenuation_ = nullptr;
    CValueButton* output2OffsetButton_ = nullptr;
    CToggleButton* output2State_ = nullptr;
};
