#include "panels/OutpAmpPanelDlg.h"

#include "instrument/Instrument.h"
#include "instrument/SettingCodes.h"
#include "resources/ResourceIds.h"

#include <array>

namespace {

namespace str = resources::ids::str;
namespace panel = resources::ids::outpamp;

using Setting = COutpAmpPanelDlg::Setting;

constexpr int32_t kMinAttenuation = 0; // dB
constexpr int32_t kMaxAttenuation = 31;
constexpr double kMinOffset = -9.999696; // V
constexpr double kMaxOffset = 10;

constexpr std::array kInputImpedances{
    ListEntry{str::kImpedance50Ohms, InputImpedanceCode::kOhms50},
    ListEntry{str::kImpedance75Ohms, InputImpedanceCode::kOhms75},
    ListEntry{str::kImpedance1MegOhm, InputImpedanceCode::kMegohm1}};
constexpr std::array kOutputImpedances{
    ListEntry{str::kImpedance50Ohms, OutputImpedanceCode::kOhms50},
    ListEntry{str::kImpedance75Ohms, OutputImpedanceCode::kOhms75}};
// The sorted list puts "0 Ohm" first whatever the order they are added in, so each position
// is its code.
constexpr std::array kOutput2Impedances{
    ListEntry{str::kImpedance50Ohms, Output2ImpedanceCode::kOhms50},
    ListEntry{str::kImpedance75Ohms, Output2ImpedanceCode::kOhms75},
    ListEntry{str::kImpedance0Ohm, Output2ImpedanceCode::kOhms0}};

// In the order the panel reads them.
const std::array<Setting, 5> kImpedancePorts{
    Setting{panel::kInput1Impedance, &CInstrument::SetInput1Impedance,
            &CInstrument::GetInput1Impedance},
    Setting{panel::kInput2Impedance, &CInstrument::SetInput2Impedance,
            &CInstrument::GetInput2Impedance},
    Setting{panel::kOutput2Impedance, &CInstrument::SetOutput2Impedance,
            &CInstrument::GetOutput2Impedance},
    Setting{panel::kOutput3Impedance, &CInstrument::SetOutput3Impedance,
            &CInstrument::GetOutput3Impedance},
    Setting{panel::kOutput4Impedance, &CInstrument::SetOutput4Impedance,
            &CInstrument::GetOutput4Impedance}};
// InputIndex ties these rows to slots 0 and 1 of the button and value arrays, so a third input
// needs a change there too.
const std::array<Setting, 2> kInputAttenuations{
    Setting{panel::kInput1Attenuation, &CInstrument::SetInput1Attenuation,
            &CInstrument::GetInput1Attenuation},
    Setting{panel::kInput2Attenuation, &CInstrument::SetInput2Attenuation,
            &CInstrument::GetInput2Attenuation}};

// Bound by position: moving the Output 2 row within kImpedancePorts would make the attenuation
// toggle re-read another port.
const Setting& kOutput2ImpedancePort = kImpedancePorts[2];

// Any id other than Input 1's maps to slot 1, so pass only rows of kInputAttenuations.
size_t InputIndex(const Setting& input) {
    return input.id == panel::kInput1Attenuation ? 0 : 1;
}

} // namespace

COutpAmpPanelDlg::COutpAmpPanelDlg(CPanelHost& host)
    : CPanelDialog(host, panel_layouts::kCompanion) {}

void COutpAmpPanelDlg::InitPanel() {
    FillList(panel::kInput1Impedance, kInputImpedances);
    FillList(panel::kInput2Impedance, kInputImpedances);
    FillList(panel::kOutput2Impedance, kOutput2Impedances);
    FillList(panel::kOutput3Impedance, kOutputImpedances);
    FillList(panel::kOutput4Impedance, kOutputImpedances);

    for (const Setting& input : kInputAttenuations) {
        CValueButton& button = Own(std::make_unique<CValueButton>(), input.id);
        inputAttenuationButtons_[InputIndex(input)] = &button;
        inputAttenuation_[InputIndex(input)].Attach(button, CAnsweredValue::Format::kInteger);
    }
    output2Attenuation_ =
        &Own(std::make_unique<CToggleButton>(str::kAttenuation0dB, str::kAttenuation20dB),
             panel::kOutput2Attenuation);
    output2Attenuation_->SetValuePair(ValuePair01());
    output2OffsetButton_ = &Own(std::make_unique<CValueButton>(), panel::kOutput2Offset);
    output2OffsetButton_->SetRealRange(kMinOffset, kMaxOffset);
    output2Offset_.Attach(*output2OffsetButton_);
    output2State_ = &Own(std::make_unique<CToggleButton>(str::kOutputOff, str::kOutputOn),
                         panel::kOutput2State);
    output2State_->SetValuePair(ValuePair01());
}

void COutpAmpPanelDlg::UpdateAll() {
    for (const Setting& port : kImpedancePorts) {
        ReadImpedance(port);
    }
    for (const Setting& input : kInputAttenuations) {
        ReadAttenuation(input);
    }
    ReadOutput2Attenuation();
    ReadOutput2Offset();
    ReadOutput2State();
    ReadOutputState();
}

CValueButton& COutpAmpPanelDlg::AttenuationButton(const Setting& input) const {
    return *inputAttenuationButtons_[InputIndex(input)];
}

void COutpAmpPanelDlg::ReadImpedance(const Setting& port) {
    // Starting from the current selection means a failed read selects the same entry again.
    auto code = static_cast<int16_t>(Item(port.id).Selection());
    Trapped([&] { (Instrument().*port.get)(code); });
    SelectCode(port.id, code);
}

// A failed read shows the value last answered, or nothing before one.
void COutpAmpPanelDlg::ReadAttenuation(const Setting& input) {
    CAnsweredValue& answered = inputAttenuation_[InputIndex(input)];
    int16_t decibels = 0;
    if (Trapped([&] { (Instrument().*input.get)(decibels); })) {
        answered.Answered(decibels);
    } else {
        answered.ShowLast();
    }
}

void COutpAmpPanelDlg::ReadOutput2Attenuation() {
    int16_t code = output2Attenuation_->StateValue();
    Trapped([&] { Instrument().GetOutput2Attenuation(code); });
    output2Attenuation_->SetFromValue(code);
}

void COutpAmpPanelDlg::ReadOutput2Offset() {
    double volts = 0.0;
    if (Trapped([&] { Instrument().GetOutput2Offset(volts); })) {
        output2Offset_.Answered(volts);
    } else {
        output2Offset_.ShowLast();
    }
}

void COutpAmpPanelDlg::ReadOutput2State() {
    int16_t state = output2State_->StateValue();
    Trapped([&] { Instrument().GetOutput2State(state); });
    output2State_->SetFromValue(state);
}

void COutpAmpPanelDlg::HandleNotify(gui::Control& control, gui::Notification notification) {
    const int id = control.Id();
    if (notification == gui::Notification::SelectionChanged) {
        for (const Setting& port : kImpedancePorts) {
            if (port.id == id) {
                OnImpedanceChanged(port);
            }
        }
        // List changes end here; what follows handles clicks alone.
        return;
    }
    if (notification != gui::Notification::Clicked) {
        return;
    }
    // A matching input still reaches the switch below, where its id falls to the default case.
    for (const Setting& input : kInputAttenuations) {
        if (input.id == id) {
            OnAttenuationClicked(input);
        }
    }
    switch (id) {
    case panel::kOutput2Offset:
        OnOffsetClicked();
        break;
    case panel::kOutput2Attenuation:
        OnOutput2AttenuationClicked();
        break;
    case panel::kOutput2State:
        OnOutput2StateClicked();
        break;
    default:
        break;
    }
}

// The list sends the position picked, which is its entry's code (the Out2 Imp list is sorted
// into code order). An entry without a choice record ends the handler before the re-read, and
// so before the restart.
void COutpAmpPanelDlg::OnImpedanceChanged(const Setting& port) {
    PauseIfRunning();
    // For Output 2 the entries sort to 0, 50 and 75 Ohm, so picking 75 Ohm sends position 2, which
    // is its code.
    OnListSelection(
        port.id,
        [&](int16_t /*code*/) {
            (Instrument().*port.set)(static_cast<int16_t>(Item(port.id).Selection()), 1);
        },
        [&] {
            // Reading back before the restart makes the list show what the instrument reports, not
            // just what was picked.
            ReadImpedance(port);
            ResumeIfWasRunning();
        });
}

// A cancelled entry sends nothing but still re-reads and restarts.
void COutpAmpPanelDlg::OnAttenuationClicked(const Setting& input) {
    PauseIfRunning();
    CValueButton& button = AttenuationButton(input);
    button.SetIntRange(kMinAttenuation, kMaxAttenuation);
    Trapped([&] {
        int32_t decibels = 0;
        if (button.EditInteger(decibels)) {
            (Instrument().*input.set)(static_cast<int16_t>(decibels), 1);
        }
    });
    ReadAttenuation(input);
    ResumeIfWasRunning();
}

void COutpAmpPanelDlg::OnOffsetClicked() {
    PauseIfRunning();
    output2OffsetButton_->SetRealRange(kMinOffset, kMaxOffset);
    Trapped([&] {
        double volts = 0.0;
        if (output2OffsetButton_->EditReal(volts)) {
            Instrument().SetOutput2Offset(volts, 1);
        }
    });
    ReadOutput2Offset();
    ResumeIfWasRunning();
}

void COutpAmpPanelDlg::OnOutput2AttenuationClicked() {
    if (!ToggleHasFocus(*output2Attenuation_)) {
        return;
    }
    Trapped([&] { Instrument().SetOutput2Attenuation(output2Attenuation_->StateValue(), 1); });
    ReadOutput2Attenuation();
    ReadImpedance(kOutput2ImpedancePort);
}

void COutpAmpPanelDlg::OnOutput2StateClicked() {
    if (!ToggleHasFocus(*output2State_)) {
        return;
    }
    Trapped([&] { Instrument().SetOutput2State(output2State_->StateValue(), 1); });
}

// Restarts even when the toggle lacked the focus and sent nothing.
void COutpAmpPanelDlg::OnOutputClicked() {
    // The base handler must finish before the resume, so the generator does not restart ahead of
    // the output change.
    CPanelDialog::OnOutputClicked();
    ResumeIfWasRunning();
}
