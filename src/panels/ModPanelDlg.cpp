#include "panels/ModPanelDlg.h"

#include "instrument/Instrument.h"
#include "instrument/SettingCodes.h"
#include "panels/SharedSettings.h"
#include "resources/ResourceIds.h"

#include <array>

namespace {

namespace str = resources::ids::str;
namespace panel = resources::ids::mod;

constexpr double kReadDegrees = 360;
constexpr double kEntryDegrees = 180;
constexpr double kRadiansLimit = 3.14159;

constexpr std::array kSources{ListEntry{str::kPmSourceDigitalPort, PmSourceCode::kDataPort},
                              ListEntry{str::kPmSourceInternal, PmSourceCode::kInternal},
                              ListEntry{str::kPmSourceVxiDataBus, PmSourceCode::kVxiBus},
                              ListEntry{str::kPmSourceVxiLocalBus, PmSourceCode::kLocalBus}};

} // namespace

CModPanelDlg::CModPanelDlg(CPanelHost& host) : CPanelDialog(host, panel_layouts::kModulation) {}

void CModPanelDlg::InitPanel() {
    state_ =
        &Own(std::make_unique<CToggleButton>(str::kModulationDisabled, str::kModulationEnabled),
             panel::kState);
    state_->SetValuePair(ValuePair01());
    deviation_ = &Own(std::make_unique<CValueButton>(), panel::kDeviation);
    answeredDeviation_.Attach(*deviation_);
    units_ = &Own(std::make_unique<CToggleButton>(str::kDeviationDegrees, str::kDeviationRadians),
                  panel::kUnits);
    units_->SetValuePair(ValuePair01());
    FillList(panel::kSource, kSources);
}

// The deviation is asked before the units, and shown once they are known: a value the
// instrument gives in radians is never limited to the range of degrees, or the reverse.
void CModPanelDlg::UpdateAll() {
    ReadState();
    ReadSource();
    Trapped([&] { DeviationAsked(); });
    ReadUnits();
    ShowDeviation();
}
void CModPanelDlg::ReadState() {
    int16_t& state = Host().Settings().pmState;
    Trapped([&] { Instrument().GetPmState(state); });
    state_->SetFromValue(state);
    ShowModulationControls(state);
}

void CModPanelDlg::ReadSource() {
    int16_t& source = Host().Settings().pmSource;
    Trapped([&] { Instrument().GetPmSource(source); });
    SelectCode(panel::kSource, source);
}

// A failed read shows the deviation last answered, or nothing before one.
void CModPanelDlg::ReadDeviation() {
    Trapped([&] { DeviationAsked(); });
    ShowDeviation();
}

void CModPanelDlg::DeviationAsked() {
    double deviation = answeredDeviation_.Last().value_or(0.0);
    Instrument().GetPmDeviation(deviation);
    Host().Settings().pmDeviation = deviation;
    answeredDeviation_.Answered(deviation);
}

void CModPanelDlg::ShowDeviation() {
    SetDeviationRange(Host().Settings().pmUnits, false);
    answeredDeviation_.ShowLast();
}

void CModPanelDlg::ReadUnits() {
    int16_t& units = Host().Settings().pmUnits;
    Trapped([&] { Instrument().GetPmUnits(units); });
    units_->SetFromValue(units);
}

// A state the instrument did not answer as 0 or 1 shows "Disabled", and so hides what only
// enabled modulation uses.
void CModPanelDlg::ShowModulationControls(int16_t state) {
    const bool shown = state == OnOffCode::kOn;
    for (const int id : {panel::kSource, panel::kDeviation, panel::kUnits, panel::kSourceLabel,
                         panel::kDeviationLabel, panel::kUnitsLabel}) {
        Item(id).Show(shown);
    }
}

// Degrees read back up to a full turn either way, but enter only up to half a turn; radians
// read and enter within half a turn. A units code outside the table counts as degrees, which
// the units toggle then shows.
void CModPanelDlg::SetDeviationRange(int16_t units, bool forEntry) {
    if (units == PmUnitsCode::kRadians) {
        deviation_->SetRealRange(-kRadiansLimit, kRadiansLimit);
    } else {
        const double limit = forEntry ? kEntryDegrees : kReadDegrees;
        deviation_->SetRealRange(-limit, limit);
    }
}

void CModPanelDlg::HandleNotify(gui::Control& control, gui::Notification notification) {
    const bool clicked = notification == gui::Notification::Clicked;
    switch (control.Id()) {
    case panel::kState:
        if (clicked) {
            OnStateClicked();
        }
        break;
    case panel::kSource:
        if (notification == gui::Notification::SelectionChanged) {
            OnSourceChanged();
        }
        break;
    case panel::kDeviation:
        if (clicked) {
            OnDeviationClicked();
        }
        break;
    case panel::kUnits:
        if (clicked) {
            OnUnitsClicked();
        }
        break;
    default:
        break;
    }
}

// A failed change leaves the controls shown as they were.
void CModPanelDlg::OnStateClicked() {
    if (!ToggleHasFocus(*state_)) {
        return;
    }
    Trapped([&] {
        int16_t& state = Host().Settings().pmState;
        state = state_->StateValue();
        Instrument().SetPmState(state, 1);
        ShowModulationControls(state);
    });
}

void CModPanelDlg::OnSourceChanged() {
    OnListSelection(
        panel::kSource,
        [&](int16_t code) {
            Host().Settings().pmSource = code;
            Instrument().SetPmSource(code, 1);
        },
        [&] { ReadSource(); });
}

// A value the instrument did not take is not shown as if it had. The generator runs again
// afterwards if the entry stopped it.
void CModPanelDlg::OnDeviationClicked() {
    PauseIfRunning();
    SetDeviationRange(Host().Settings().pmUnits, true);
    const bool sent = Trapped([&] {
        double value = 0.0;
        if (deviation_->EditReal(value)) {
            Instrument().SetPmDeviation(value, 1);
            Host().Settings().pmDeviation = value;
            answeredDeviation_.Answered(value);
        }
    });
    if (!sent) {
        answeredDeviation_.ShowLast();
    }
    ReadUnits();
    ResumeIfWasRunning();
}

// The units change only once the instrument took them; a failed change shows the units held
// before and still starts a generator it stopped.
void CModPanelDlg::OnUnitsClicked() {
    if (ToggleHasFocus(*units_)) {
        const int16_t units = units_->StateValue();
        const bool changed = ChangePaused([&] {
            Instrument().SetPmUnits(units, 1);
            Host().Settings().pmUnits = units;
            DeviationAsked();
            ShowDeviation();
        });
        if (!changed) {
            units_->SetFromValue(Host().Settings().pmUnits);
        }
    }
    ReadDeviation();
}
