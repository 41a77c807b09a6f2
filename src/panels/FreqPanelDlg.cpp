#include "panels/FreqPanelDlg.h"

#include "instrument/Instrument.h"
#include "instrument/SettingCodes.h"
#include "panels/MaxOutputFrequency.h"
#include "panels/SharedSettings.h"
#include "panels/SweepEditModes.h"
#include "resources/ResourceIds.h"

#include <utility>
#include <vector>

namespace {

namespace str = resources::ids::str;
namespace panel = resources::ids::freq;

constexpr std::array kFskSources{
    ListEntry{str::kFskSourceExternal, FskSourceCode::kExternal},
    ListEntry{str::kFskSourceTtlTrig0, FskSourceCode::kTtlTrigger0},
    ListEntry{str::kFskSourceTtlTrig1, FskSourceCode::kTtlTrigger0 + 1},
    ListEntry{str::kFskSourceTtlTrig2, FskSourceCode::kTtlTrigger0 + 2},
    ListEntry{str::kFskSourceTtlTrig3, FskSourceCode::kTtlTrigger0 + 3},
    ListEntry{str::kFskSourceTtlTrig4, FskSourceCode::kTtlTrigger0 + 4},
    ListEntry{str::kFskSourceTtlTrig5, FskSourceCode::kTtlTrigger0 + 5},
    ListEntry{str::kFskSourceTtlTrig6, FskSourceCode::kTtlTrigger0 + 6},
    ListEntry{str::kFskSourceTtlTrig7, FskSourceCode::kTtlTrigger0 + 7}};

// Controls shown in some frequency modes (Contin., Fixed, Sweep, List, FSK) and hidden in the
// others. Those sharing a place never share a mode.
struct ModeControls {
    std::vector<int> ids;
    std::array<bool, FrequencyModeCode::kCount> shown;
};

// Mode 2 shows the first two rows, mode 3 only the sweep time and mode 4 the two FSK rows; modes 0
// and 1 show none of them.
const std::array<ModeControls, 4> kModeControls{{
    {{panel::kSweepTime, panel::kSweepTimeLabel}, {false, false, true, true, false}},
    {{panel::kSpacing, panel::kEditMode, panel::kEditModeLabel},
     {false, false, true, false, false}},
    {{panel::kFskFreq1, panel::kFskFreq1Label, panel::kFskFreq2, panel::kFskFreq2Label},
     {false, false, false, false, true}},
    {{panel::kFskKeySource, panel::kFskKeySourceLabel}, {false, false, false, false, true}},
}};

// The four sweep values with their labels, in SweepValue order; Sweep mode shows the two of
// the edit mode.
struct SweepControls {
    SweepValue value;
    int button;
    int label;
};

constexpr std::array<SweepControls, 4> kSweepControls{{
    {SweepValue::kStart, panel::kStartFreq, panel::kStartFreqLabel},
    {SweepValue::kStop, panel::kStopFreq, panel::kStopFreqLabel},
    {SweepValue::kCenter, panel::kCenterFreq, panel::kCenterFreqLabel},
    {SweepValue::kSpan, panel::kFreqSpan, panel::kFreqSpanLabel},
}};

// Each "Hz" label goes with the value buttons at its height.
struct HzLabel {
    int label;
    std::vector<int> buttons;
};

const std::array<HzLabel, 4> kHzLabels{{
    {panel::kStartHzLabel, {panel::kStartFreq, panel::kFskFreq1}},
    {panel::kStopHzLabel, {panel::kStopFreq, panel::kFskFreq2}},
    {panel::kCenterHzLabel, {panel::kCenterFreq}},
    {panel::kSpanHzLabel, {panel::kFreqSpan}},
}};

// The position is the index into fsk_ and fskButtons_, and has to agree with the 0 and 1 that
// HandleNotify passes on.
constexpr std::array kFskButtonIds{panel::kFskFreq1, panel::kFskFreq2};

} // namespace

CFreqPanelDlg::CFreqPanelDlg(CPanelHost& host)
    : CPanelDialog(host, panel_layouts::kFrequency),
      sweep_(host, {[this](const std::function<void()>& block) { return Trapped(block); },
                    [this] { PauseIfRunning(); }, [this] { ResumeIfWasRunning(); }}) {
    // Both FSK frequencies start from the shared settings, because an edit of one sends the pair:
    // the other has to hold the stored value even before the first read.
    const SharedSettings& settings = host.Settings();
    fsk_ = {settings.fskFrequency1, settings.fskFrequency2};
}

void CFreqPanelDlg::InitPanel() {
    CreateButtons();
    CreateToggles();
    FillLists();
    const SharedSettings& settings = Host().Settings();
    SelectCode(panel::kEditMode, settings.frequencyEditMode);
    SelectCode(panel::kRefSource, settings.referenceSource);
    // Before the first read, so that an update ended early never leaves controls that share a
    // place shown together.
    ShowModeControls();
    ShowExternalFrequency();
    ShowFrequencyRange();
}

void CFreqPanelDlg::CreateButtons() {
    sweepTime_ = &Own(std::make_unique<CValueButton>(), panel::kSweepTime);
    sweepTime_->SetRealRange(0, 100);
    std::array<CValueButton*, 4> sweepButtons{};
    for (const SweepControls& controls : kSweepControls) {
        CValueButton& button = Own(std::make_unique<CValueButton>(), controls.button);
        button.SetRealRange(0.000001, 60000000);
        sweepButtons[static_cast<size_t>(controls.value)] = &button;
    }
    sweep_.Attach(sweepButtons, *sweepTime_);
    for (size_t which = 0; which < fskButtons_.size(); ++which) {
        fskButtons_[which] = &Own(std::make_unique<CValueButton>(), kFskButtonIds[which]);
        fskAnswered_[which].Attach(*fskButtons_[which]);
    }
    externalFrequency_ = &Own(std::make_unique<CValueButton>(), panel::kExternalFreq);
    externalFrequency_->SetRealRange(1, kExternalReferenceDefault);
    // Shown outside Sweep mode, where it is never read, until it is read or set.
    externalFrequency_->ShowReal(externalReference_);
}

void CFreqPanelDlg::CreateToggles() {
    frequencyRangeToggle_ =
        &Own(std::make_unique<CToggleButton>(str::kFreqRangeLow, str::kFreqRangeHigh),
             panel::kFreqRange);
    frequencyRangeToggle_->SetValuePair(ValuePair01());
    spacingToggle_ = &Own(std::make_unique<CToggleButton>(str::kSpacingLog, str::kSpacingLinear),
                          panel::kSpacing);
    spacingToggle_->SetValuePair(ValuePair01());
}

void CFreqPanelDlg::FillLists() {
    FillList(panel::kRefSource, ReferenceSourceEntries());
    FillList(panel::kFskKeySource, kFskSources);
    SelectCode(panel::kFskKeySource, FskSourceCode::kExternal);
    FillList(panel::kEditMode, EditModeEntries());
}

// Function and frequency mode are not queried here; the readers go by what the shared settings
// hold. The range and reference source are read before the limits are applied, and the visibility
// pass comes after the reads because it depends on the reference source, which one of them may
// have changed.
void CFreqPanelDlg::UpdateAll() {
    // Cleared before the reads, so that an update ended early still counts as the first one.
    const bool opening = std::exchange(opening_, false);
    sweep_.Read({SweepValue::kStart, SweepValue::kStop, SweepValue::kCenter, SweepValue::kSpan});
    ReadFrequencyRange();
    ReadOutputState();
    ReadReferenceSource();
    ReadFskSource();
    sweep_.ApplyInstrumentLimits();
    ReadSweepTime();
    ReadSpacing();
    ReadFskFrequencies();
    UpdateControlVisibility(true);
    if (opening) {
        sweep_.ApplyInstrumentLimits();
    }
}

void CFreqPanelDlg::ReadFrequencyRange() {
    if (Host().Settings().functionCode == FunctionCode::kSine) {
        return;
    }
    ReadTrapped(frequencyRange_, [&](int16_t& range) { Instrument().GetFrequencyRange(range); });
    frequencyRangeToggle_->SetFromValue(frequencyRange_);
}

void CFreqPanelDlg::ReadReferenceSource() {
    int16_t& source = Host().Settings().referenceSource;
    ReadTrapped(source, [&](int16_t& code) { Instrument().GetReferenceSource(code); });
    SelectCode(panel::kRefSource, source);
    ReadExternalFrequency();
    ShowExternalFrequency();
    sweep_.ClampSweepFrequencies();
}

void CFreqPanelDlg::ReadExternalFrequency() {
    if (Host().Settings().frequencyMode != FrequencyModeCode::kSweep) {
        return;
    }
    ReadTrapped(externalReference_,
                [&](double& hertz) { Instrument().GetExternalReferenceFrequency(hertz); });
    externalFrequency_->ShowReal(externalReference_);
}

void CFreqPanelDlg::ReadFskSource() {
    if (Host().Settings().frequencyMode != FrequencyModeCode::kFsk) {
        return;
    }
    int16_t source = static_cast<int16_t>(Item(panel::kFskKeySource).Selection());
    if (ReadTrapped(source, [&](int16_t& code) { Instrument().GetFskSource(code); })) {
        SelectCode(panel::kFskKeySource, source);
    }
}

void CFreqPanelDlg::ReadSweepTime() {
    if (Host().Settings().frequencyMode != FrequencyModeCode::kSweep) {
        return;
    }
    double seconds = 0;
    if (ReadTrapped(seconds, [&](double& time) { Instrument().GetSweepTime(time); })) {
        sweepTime_->ShowReal(seconds);
    }
}

void CFreqPanelDlg::ReadSpacing() {
    if (Host().Settings().frequencyMode != FrequencyModeCode::kSweep) {
        return;
    }
    ReadTrapped(spacing_, [&](int16_t& spacing) { Instrument().GetSweepSpacing(spacing); });
    spacingToggle_->SetFromValue(spacing_);
}

void CFreqPanelDlg::ReadFskFrequencies() {
    if (Host().Settings().frequencyMode != FrequencyModeCode::kFsk) {
        return;
    }
    const bool read = ReadTrapped(fsk_, [&](std::array<double, 2>& hertz) {
        Instrument().GetFskFrequencies(hertz[0], hertz[1]);
    });
    ShowFskFrequencies(read);
}

// Only what the instrument answered or took; after a failure what it answered last.
void CFreqPanelDlg::ShowFskFrequencies(bool answered) {
    for (size_t which = 0; which < fsk_.size(); ++which) {
        if (answered) {
            fskAnswered_[which].Answered(fsk_[which]);
        } else {
            fskAnswered_[which].ShowLast();
        }
    }
}

// A user's selection already shows in the list, so only UpdateAll has to select the edit mode
// again.
void CFreqPanelDlg::UpdateControlVisibility(bool fromUpdateAll) {
    if (fromUpdateAll) {
        SelectCode(panel::kEditMode, Host().Settings().frequencyEditMode);
    }
    ShowModeControls();
    ReadExternalFrequency();
    ShowExternalFrequency();
    ShowFrequencyRange();
    sweep_.ReadSweepFrequencies();
}

void CFreqPanelDlg::ShowModeControls() {
    const SharedSettings& settings = Host().Settings();
    const int16_t mode = settings.frequencyMode;
    const bool knownMode = mode >= 0 && mode < FrequencyModeCode::kCount;
    for (const ModeControls& controls : kModeControls) {
        const bool shown = knownMode && controls.shown[static_cast<size_t>(mode)];
        for (const int id : controls.ids) {
            Item(id).Show(shown);
        }
    }
    for (const SweepControls& controls : kSweepControls) {
        const bool shown = mode == FrequencyModeCode::kSweep &&
                           EditModeEdits(settings.frequencyEditMode, controls.value);
        ShowControls({controls.button, controls.label}, shown);
    }
    for (const HzLabel& hz : kHzLabels) {
        bool shown = false;
        for (const int button : hz.buttons) {
            shown = shown || Item(button).IsVisible();
        }
        Item(hz.label).Show(shown);
    }
}

void CFreqPanelDlg::ShowExternalFrequency() {
    ShowControls({panel::kExternalFreq, panel::kExternalFreqLabel},
                 IsExternalReference(Host().Settings().referenceSource));
}

void CFreqPanelDlg::ShowFrequencyRange() {
    ShowControls({panel::kFreqRange, panel::kFreqRangeLabel},
                 Host().Settings().functionCode != FunctionCode::kSine);
}

void CFreqPanelDlg::ShowControls(std::initializer_list<int> ids, bool shown) {
    for (const int id : ids) {
        Item(id).Show(shown);
    }
}

void CFreqPanelDlg::HandleNotify(gui::Control& control, gui::Notification notification) {
    const int id = control.Id();
    if (notification == gui::Notification::SelectionChanged) {
        switch (id) {
        case panel::kRefSource:
            OnReferenceSourceChanged();
            break;
        case panel::kFskKeySource:
            OnFskSourceChanged();
            break;
        case panel::kEditMode:
            OnEditModeChanged();
            break;
        default:
            break;
        }
        return;
    }
    if (notification != gui::Notification::Clicked) {
        return;
    }
    for (const SweepControls& controls : kSweepControls) {
        if (id == controls.button) {
            sweep_.Edit(controls.value);
            return;
        }
    }
    switch (id) {
    case panel::kFskFreq1:
        OnFskFrequencyClicked(0);
        break;
    case panel::kFskFreq2:
        OnFskFrequencyClicked(1);
        break;
    case panel::kSweepTime:
        OnSweepTimeClicked();
        break;
    case panel::kSpacing:
        OnSpacingClicked();
        break;
    case panel::kFreqRange:
        OnFrequencyRangeClicked();
        break;
    case panel::kExternalFreq:
        OnExternalFrequencyClicked();
        break;
    default:
        break;
    }
}

// The pause sits in the first function and the resume at the end of the second, so the resume
// comes only after the FSK and sweep frequencies have been read back.
void CFreqPanelDlg::OnReferenceSourceChanged() {
    OnListSelection(
        panel::kRefSource,
        [&](int16_t source) {
            PauseIfRunning();
            if (IsExternalReference(source)) {
                // Switching to an external source starts from the default frequency, and that goes
                // to the instrument before the source itself is switched.
                externalReference_ = kExternalReferenceDefault;
                Instrument().SetExternalReferenceFrequency(externalReference_, 1);
                externalFrequency_->ShowReal(externalReference_);
            }
            // Has to precede ShowExternalFrequency, which takes the source from the shared
            // settings.
            Host().Settings().referenceSource = source;
            ReadExternalFrequency();
            ShowExternalFrequency();
            Instrument().SetReferenceSource(source, 1);
        },
        [&] {
            ReadFskFrequencies();
            sweep_.ReadSweepFrequencies();
            ResumeIfWasRunning();
        });
}

void CFreqPanelDlg::OnFskSourceChanged() {
    PauseIfRunning();
    OnListSelection(
        panel::kFskKeySource,
        [&](int16_t source) {
            Instrument().SetFskSource(source, 1);
            sweep_.ApplyInstrumentLimits();
        },
        [&] {
            sweep_.ApplyInstrumentLimits();
            ReadFskFrequencies();
            ResumeIfWasRunning();
        });
}

// Sends no setting: the edit mode only decides which two of the four sweep values are shown for
// editing. It is stored first, because UpdateControlVisibility reads it from the shared settings.
void CFreqPanelDlg::OnEditModeChanged() {
    OnListSelection(
        panel::kEditMode, [&](int16_t mode) { Host().Settings().frequencyEditMode = mode; },
        [&] { UpdateControlVisibility(false); });
}

void CFreqPanelDlg::OnFskFrequencyClicked(size_t which) {
    PauseIfRunning();
    SharedSettings& settings = Host().Settings();
    if (const auto internal = InternalReferenceFrequency(settings.referenceSource)) {
        reference_ = *internal;
    } else if (IsExternalReference(settings.referenceSource) && !externalEntered_) {
        reference_ = externalReference_;
    }
    CValueButton& button = *fskButtons_[which];
    if (const auto maximum = MaxOutputFrequency(settings.functionCode, reference_)) {
        button.SetRealRange(0, *maximum);
    }
    bool entered = false;
    const bool sent = Trapped([&] {
        sweep_.ApplyInstrumentLimits();
        double hertz = 0;
        if (button.EditReal(hertz)) {
            entered = true;
            fsk_[which] = hertz;
            (which == 0 ? settings.fskFrequency1 : settings.fskFrequency2) = hertz;
            Instrument().SetFskFrequencies(fsk_[0], fsk_[1], 1);
        }
    });
    if (entered || !sent) {
        ShowFskFrequencies(sent);
    }
    ResumeIfWasRunning();
}

void CFreqPanelDlg::OnSweepTimeClicked() {
    PauseIfRunning();
    sweep_.ApplyInstrumentLimits();
    Trapped([&] {
        double seconds = 0;
        if (sweepTime_->EditReal(seconds)) {
            Instrument().SetSweepTime(seconds, 1);
            // An entered sweep time only takes effect while the timer triggers the sweep.
            Instrument().SetSweepTriggerSource(SweepTriggerSourceCode::kTimer, 1);
        }
    });
    sweep_.ReadSweepFrequencies();
    ResumeIfWasRunning();
}

// Acts on every click, with or without the focus. A change the instrument refused shows the
// spacing held before and still starts a generator it stopped.
void CFreqPanelDlg::OnSpacingClicked() {
    const int16_t spacing = spacingToggle_->StateValue();
    if (ChangePaused([&] { Instrument().SetSweepSpacing(spacing, 1); })) {
        spacing_ = spacing;
    } else {
        spacingToggle_->SetFromValue(spacing_);
        sweep_.Read({SweepValue::kStart, SweepValue::kStop});
    }
}

// Acts on every click, with or without the focus. Low is sent as range 0 the way High is sent
// as 1, so the instrument plays in the range the panel shows. A change the instrument refused
// shows the range held before and still starts a generator it stopped.
void CFreqPanelDlg::OnFrequencyRangeClicked() {
    const int16_t range = frequencyRangeToggle_->StateValue();
    if (ChangePaused([&] { Instrument().SetFrequencyRange(range, 1); })) {
        frequencyRange_ = range;
    } else {
        frequencyRangeToggle_->SetFromValue(frequencyRange_);
    }
}

void CFreqPanelDlg::OnExternalFrequencyClicked() {
    PauseIfRunning();
    Trapped([&] {
        double hertz = 0;
        if (!externalFrequency_->EditReal(hertz)) {
            return;
        }
        externalReference_ = hertz;
        reference_ = hertz;
        externalEntered_ = true;
        // DC has no maximum output frequency: its sweep is left as it is.
        const SharedSettings& settings = Host().Settings();
        if (const auto maximum = MaxOutputFrequency(settings.functionCode, hertz)) {
            sweep_.KeepStopAtMost(*maximum);
        }
        Instrument().SetExternalReferenceFrequency(hertz, 1);
    });
    sweep_.ReadSweepFrequencies();
    sweep_.ApplyInstrumentLimits();
    ResumeIfWasRunning();
}
