/*
 * Runs the main panel of a signal generator: it builds the controls, fills them with what the
 * instrument answers and sends the user's changes back. A notification reaches HandleNotify, which
 * picks an On... handler; the handler sends the new setting and, for most settings, reads back
 * what the instrument now holds. Function code, frequency mode, fixed frequency, units and some
 * other values live in Host().Settings(), and both the visibility rules and UpdateRanges depend on
 * the function code there being current. InitPanel has to run before any read, because the reads
 * use the control pointers it sets. Most instrument calls sit in Trapped blocks, whose result
 * tells whether the block completed.
 */
#include "panels/MainPanelDlg.h"

#include "controls/BitmapStatic.h"
#include "controls/LedIndicator.h"
#include "controls/Palette.h"
#include "instrument/Instrument.h"
#include "instrument/SettingCodes.h"
#include "panels/SharedSettings.h"
#include "resources/ResourceIds.h"

#include <array>
#include <string>

namespace {

namespace ids = resources::ids;
namespace str = resources::ids::str;
namespace panel = resources::ids::main;

// Largest offset maximum, in volts, for which UpdateRanges takes the minimum as the mirrored
// maximum without asking the instrument.
constexpr double kSymmetricOffsetLimit = 0.1;

// Each entry pairs a string id with an instrument code. The handlers and SelectCode work with the
// code, so an entry added here also needs checking against the predicates below, which decide what
// is shown for it.
constexpr std::array kFunctions{ListEntry{str::kFunctionDc, FunctionCode::kDc},
                                ListEntry{str::kFunctionSine, FunctionCode::kSine},
                                ListEntry{str::kFunctionSquare, FunctionCode::kSquare},
                                ListEntry{str::kFunctionTriangle, FunctionCode::kTriangle},
                                ListEntry{str::kFunctionRamp, FunctionCode::kRamp},
                                ListEntry{str::kFunctionArb, FunctionCode::kUser}};
constexpr std::array kFrequencyModes{ListEntry{str::kFreqModeContinuous, FrequencyModeCode::kCw},
                                     ListEntry{str::kFreqModeFixed, FrequencyModeCode::kFixed},
                                     ListEntry{str::kFreqModeSweep, FrequencyModeCode::kSweep},
                                     ListEntry{str::kFreqModeList, FrequencyModeCode::kList},
                                     ListEntry{str::kFreqModeFsk, FrequencyModeCode::kFsk}};
constexpr std::array kVoltageUnits{ListEntry{str::kUnitsDbm, VoltageUnitsCode::kDbm},
                                   ListEntry{str::kUnitsVolts, VoltageUnitsCode::kVolts},
                                   ListEntry{str::kUnitsVPeak, VoltageUnitsCode::kPeak},
                                   ListEntry{str::kUnitsVPeakToPeak, VoltageUnitsCode::kPeakToPeak},
                                   ListEntry{str::kUnitsVRms, VoltageUnitsCode::kRms},
                                   ListEntry{str::kUnitsWatts, VoltageUnitsCode::kWatts}};
constexpr std::array kFilters{ListEntry{str::kFilterOff, OutputFilterCode::kOff},
                              ListEntry{str::kFilter250kHz, OutputFilterCode::kCorner250kHz},
                              ListEntry{str::kFilter10MHz, OutputFilterCode::kCorner10MHz}};

// Square, triangle and ramp have a polarity to invert.
bool ShapesWithPolarity(int16_t function) {
    return function == FunctionCode::kSquare || function == FunctionCode::kTriangle ||
           function == FunctionCode::kRamp;
}

// The Main panel edits the fixed frequency in CW and Fixed mode.
bool ShowsFixedFrequencyEntry(int16_t mode) {
    return mode == FrequencyModeCode::kCw || mode == FrequencyModeCode::kFixed;
}

// Sweep, List and FSK run the arm and sweep counts.
bool IsSweptMode(int16_t mode) {
    return mode == FrequencyModeCode::kSweep || mode == FrequencyModeCode::kList ||
           mode == FrequencyModeCode::kFsk;
}

gui::Color Palette(int index) {
    return GetPaletteColor(index);
}

std::unique_ptr<CFrameStatic> Frame(int fill, int text, bool raised) {
    // A raised frame has the highlight as its first edge and the shadow as its second; a sunken
    // one swaps the two.
    const int edge1 = raised ? palette::kButtonHighlight : palette::kButtonShadow;
    const int edge2 = raised ? palette::kButtonShadow : palette::kButtonHighlight;
    return std::make_unique<CFrameStatic>(Palette(fill), Palette(text), Palette(edge1),
                                          Palette(edge2));
}

} // namespace

CMainPanelDlg::CMainPanelDlg(CPanelHost& host) : CPanelDialog(host, panel_layouts::kMain) {}

// Own takes the unique_ptr and returns a reference, so the pointers kept in members do not own
// their controls and must not be deleted. The real ranges set here are starting values, which
// UpdateRanges replaces with the instrument's own limits.
void CMainPanelDlg::InitPanel() {
    AttachFrames();
    FillList(panel::kFunction, kFunctions);
    FillList(panel::kFreqMode, kFrequencyModes);

    fixedFrequency_ = &Own(std::make_unique<CValueButton>(), panel::kFixedFreq);
    fixedFrequency_->SetRealRange(1e-6, 6e7);
    // The reads show the frequency through answeredFrequency_, so it has to be tied to its button
    // before the first read. The same goes for amplitude_ and offset_ below.
    answeredFrequency_.Attach(*fixedFrequency_);
    polarity_ =
        &Own(std::make_unique<CToggleButton>(str::kPolarityPositive, str::kPolarityNegative),
             panel::kPolarity);
    polarity_->SetValuePair(ValuePair01());

    FillList(panel::kAmplitudeUnit, kVoltageUnits);
    amplitudeButton_ = &Own(std::make_unique<CValueButton>(), panel::kAmplitude);
    amplitudeButton_->SetRealRange(9.9e-37, 9.9e37);
    amplitude_.Attach(*amplitudeButton_);
    offsetButton_ = &Own(std::make_unique<CValueButton>(), panel::kOffset);
    offsetButton_->SetRealRange(-400, 400);
    offset_.Attach(*offsetButton_);

    FillList(panel::kFilter, kFilters);
    outputImpedance_ = &Own(
        std::make_unique<CToggleButton>(str::kOutputImpedance50Ohms, str::kOutputImpedance75Ohms),
        panel::kOutputImpedance);
    outputImpedance_->SetValuePair(ValuePair01());
    Item(panel::kOutputImpedance).Show(true);

    AttachIdentification();
}

void CMainPanelDlg::ShowLinkState() {
    // The lamp is created in the last step of InitPanel, so a link change reported before that
    // finds no lamp. Nothing is lost, since the lamp is created with the connection colour of that
    // moment.
    if (activeLamp_ != nullptr) {
        activeLamp_->SetLampColor(Host().ConnectionColor());
    }
}

void CMainPanelDlg::AttachFrames() {
    Own(Frame(palette::kTeal, palette::kBlack, true), panel::kTopBox);
    Own(Frame(palette::kLightGrey, palette::kBlack, true), panel::kBodyFrame);
    Own(Frame(palette::kLightGrey, palette::kBlack, true), panel::kSettingsFrame);
}

void CMainPanelDlg::AttachIdentification() {
    activeLamp_ =
        &Own(std::make_unique<CLedIndicator>(Host().ConnectionColor(), gui::Color{192, 192, 192}),
             panel::kActiveLamp);
    Own(Frame(palette::kLightGrey, palette::kBlack, false), panel::kInstrumentRow);
    Own(std::make_unique<CBitmapStatic>(ids::kIdbMakerLogo), panel::kMakerLogo);
    Own(std::make_unique<CBitmapStatic>(ids::kIdbPlugAndPlayLogo), panel::kPlugAndPlayLogo);

    auto& slot = Own(Frame(palette::kWhite, palette::kBlack, false), panel::kSlotBox);
    const int32_t visaSlot = Host().GetInstrumentSlot();
    // A negative slot number is shown as the letter U; slot 0 is a valid number and is shown as 0.
    slot.SetText(visaSlot >= 0 ? std::to_string(visaSlot) : "U");
    auto& resource = Own(Frame(palette::kWhite, palette::kBlack, false), panel::kResourceBox);
    resource.SetText(Host().ResourceName());
}

// The order matters. ReadFunction comes first because the later steps test the shared function
// code for DC. ReadFrequency comes before UpdateRanges, which compares the held frequency with the
// maximum and may send a lowered one; the other way round it would judge an outdated frequency.
// UpdateRanges has no trapped block of its own, so an error leaving it skips the reads that
// follow.
void CMainPanelDlg::UpdateAll() {
    ReadFunction();
    ReadFrequencyMode();
    ReadVoltageUnits();
    ReadAmplitude();
    ReadOffset();
    ReadFrequency();
    UpdateRanges();
    ReadPolarity();
    ReadOutputState();
    ReadOutputImpedance();
    ReadLoad();
    ReadAmplitude();
    ReadFilter();
}

// Besides setting the entry ranges, this can change the instrument: a held frequency above the new
// maximum is lowered and sent. Callers therefore need the shared function code and fixed frequency
// up to date first.
void CMainPanelDlg::UpdateRanges() {
    SharedSettings& settings = Host().Settings();
    CInstrument& instrument = Instrument();
    // With DC the frequency limits are not queried, so the button keeps its previous range and the
    // held fixed frequency survives for the next function.
    if (settings.functionCode != FunctionCode::kDc) {
        double minimum = 0.0;
        double maximum = 0.0;
        instrument.GetFrequencyMin(minimum);
        instrument.GetFrequencyMax(maximum);
        fixedFrequency_->SetRealRange(minimum, maximum);
        // With 6e7 Hz held and a maximum of 1e6, the shared value, the instrument and the button
        // all go to 1e6. With 1e3 held, nothing is sent.
        if (maximum < settings.fixedFrequency) {
            settings.fixedFrequency = maximum;
            instrument.SetFrequency(maximum, 1);
            answeredFrequency_.Answered(maximum);
        }
    }
    double amplitudeMax = 0.0;
    double amplitudeMin = 0.0;
    instrument.GetAmplitudeMax(amplitudeMax);
    instrument.GetAmplitudeMin(amplitudeMin);
    amplitudeButton_->SetRealRange(amplitudeMin, amplitudeMax);

    double offsetMax = 0.0;
    instrument.GetOffsetMax(offsetMax);
    // A maximum of 0.05 gives the range -0.05 to 0.05 with no further query. A maximum of 5 is
    // above the limit, so the instrument is asked for the minimum, with -5 as the starting value.
    double offsetMin = -offsetMax;
    if (offsetMax > kSymmetricOffsetLimit) {
        instrument.GetOffsetMin(offsetMin);
    }
    offsetButton_->SetRealRange(offsetMin, offsetMax);
}

void CMainPanelDlg::ReadFunction() {
    Trapped([&] { Instrument().GetFunction(functionCode_); });
    // The result of the trapped read is not tested: whatever functionCode_ holds afterwards is
    // shared, selected in the list and used for the visibility below.
    Host().Settings().functionCode = functionCode_;
    SelectCode(panel::kFunction, functionCode_);

    const bool shapesWithPolarity = ShapesWithPolarity(functionCode_);
    ShowControls({panel::kPolarity, panel::kPolarityLabel}, shapesWithPolarity);
    if (functionCode_ == FunctionCode::kDc) {
        ShowControls({panel::kFreqMode, panel::kFreqModeLabel, panel::kOffset, panel::kOffsetLabel},
                     false);
        ShowFixedFrequencyGroup(false);
    } else {
        ShowControls({panel::kFreqMode, panel::kFreqModeLabel, panel::kOffset, panel::kOffsetLabel},
                     true);
        // This is the mode as last stored. During UpdateAll, ReadFrequencyMode follows and decides
        // the visibility again with the mode it reads; after a function change no mode read
        // follows, so the decision made here stands.
        const int16_t mode = Host().Settings().frequencyMode;
        ShowFixedFrequencyGroup(ShowsFixedFrequencyEntry(mode));
    }
}

void CMainPanelDlg::ReadFrequencyMode() {
    SharedSettings& settings = Host().Settings();
    // The query works on a local copy that starts from the shared mode; the shared setting is
    // written once the block has ended.
    int16_t mode = settings.frequencyMode;
    Trapped([&] { Instrument().GetFrequencyMode(mode); });
    SelectCode(panel::kFreqMode, mode);
    settings.frequencyMode = mode;
    ShowFixedFrequencyGroupForMode(mode);
}

void CMainPanelDlg::ReadVoltageUnits() {
    // A reference, so the answer goes straight into the shared setting with no copying back. The
    // output impedance and filter reads work the same way.
    int16_t& units = Host().Settings().voltageUnits;
    Trapped([&] { Instrument().GetVoltageUnits(units); });
    SelectCode(panel::kAmplitudeUnit, units);
}

// A failed read shows the value last answered, or nothing before one.
void CMainPanelDlg::ReadAmplitude() {
    // The starting value only matters inside the block: volts is stored and shown on success and
    // dropped on failure, so the 0.0 used before any answer does not reach the button.
    double volts = amplitude_.Last().value_or(0.0);
    if (Trapped([&] { Instrument().GetAmplitude(volts); })) {
        Host().Settings().amplitude = volts;
        amplitude_.Answered(volts);
    } else {
        amplitude_.ShowLast();
    }
}

void CMainPanelDlg::ReadOffset() {
    // Unlike the amplitude, the offset has no copy in the shared settings here; offset_ alone
    // remembers it.
    double volts = offset_.Last().value_or(0.0);
    if (Trapped([&] { Instrument().GetOffset(volts); })) {
        offset_.Answered(volts);
    } else {
        offset_.ShowLast();
    }
}

void CMainPanelDlg::ReadFrequency() {
    SharedSettings& settings = Host().Settings();
    // DC has no frequency, and the instrument answers 0 for it: the fixed frequency is kept for
    // the next function instead, which would otherwise be sent 0 Hz.
    // A failed read shows the frequency last answered, or nothing before one; the frequency
    // held for the next start stays as it was.
    if (settings.functionCode == FunctionCode::kDc) {
        fixedFrequency_->ShowReal(settings.fixedFrequency);
        return;
    }
    double hertz = settings.fixedFrequency;
    if (Trapped([&] { Instrument().GetFrequency(hertz); })) {
        // The shared frequency and the answered one change together on success. They can differ
        // otherwise, because the shared one is also what the next function change sends.
        settings.fixedFrequency = hertz;
        answeredFrequency_.Answered(hertz);
    } else {
        answeredFrequency_.ShowLast();
    }
}

void CMainPanelDlg::ReadPolarity() {
    // Read whatever the function is, even while the toggle is hidden, so its state is already set
    // when a function with polarity is chosen.
    Trapped([&] { Instrument().GetRampPolarity(polarityCode_); });
    polarity_->SetFromValue(polarityCode_);
}

void CMainPanelDlg::ReadOutputState() {
    Trapped([&] { Instrument().GetOutputState(outputState_); });
    Host().Settings().outputState = outputState_;
    // The output toggle is obtained through OutputToggle() and is not among the controls InitPanel
    // creates here; HandleNotify has no case for it either.
    OutputToggle()->SetFromValue(outputState_);
}

void CMainPanelDlg::ReadOutputImpedance() {
    int16_t& impedance = Host().Settings().outputImpedance;
    Trapped([&] { Instrument().GetOutputImpedance(impedance); });
    outputImpedance_->SetFromValue(impedance);
}

void CMainPanelDlg::ReadLoad() {
    gui::Control& applyLoad = Item(panel::kApplyLoad);
    // A query that answers nothing leaves the box as it was.
    int16_t load = applyLoad.IsChecked() ? OutputLoadCode::kOhms50 : OutputLoadCode::kOpen;
    Trapped([&] { Instrument().GetOutputLoad(load); });
    // Any code other than open counts as an applied load, so the box is also checked when the load
    // follows a 75 ohm output impedance.
    applyLoad.SetChecked(load != OutputLoadCode::kOpen);
    applyLoad_ = applyLoad.IsChecked() ? 1 : 0;
}

void CMainPanelDlg::ReadFilter() {
    int16_t& filter = Host().Settings().filter;
    Trapped([&] { Instrument().GetOutputFilter(filter); });
    SelectCode(panel::kFilter, filter);
}

void CMainPanelDlg::ShowControls(std::initializer_list<int> ids, bool shown) {
    for (const int id : ids) {
        Item(id).Show(shown);
    }
}

void CMainPanelDlg::ShowFixedFrequencyGroup(bool shown) {
    ShowControls({panel::kFixedFreq, panel::kFixedFreqLabel, panel::kFixedFreqHzLabel}, shown);
}

void CMainPanelDlg::ShowFixedFrequencyGroupForMode(int16_t mode) {
    // Both conditions must hold: sine in CW mode shows the group, sine in Sweep mode hides it, and
    // DC hides it even in CW mode.
    ShowFixedFrequencyGroup(ShowsFixedFrequencyEntry(mode) &&
                            Host().Settings().functionCode != FunctionCode::kDc);
}

// The four lists react to a changed selection, the buttons, toggles and check box to a click. Any
// other notification from these controls, and any other control, is ignored.
void CMainPanelDlg::HandleNotify(gui::Control& control, gui::Notification notification) {
    const bool clicked = notification == gui::Notification::Clicked;
    const bool selected = notification == gui::Notification::SelectionChanged;
    switch (control.Id()) {
    case panel::kFunction:
        if (selected) {
            OnFunctionChanged();
        }
        break;
    case panel::kFreqMode:
        if (selected) {
            OnFrequencyModeChanged();
        }
        break;
    case panel::kAmplitudeUnit:
        if (selected) {
            OnVoltageUnitsChanged();
        }
        break;
    case panel::kFilter:
        if (selected) {
            OnFilterChanged();
        }
        break;
    case panel::kFixedFreq:
        if (clicked) {
            OnFixedFrequencyClicked();
        }
        break;
    case panel::kAmplitude:
        if (clicked) {
            OnAmplitudeClicked();
        }
        break;
    case panel::kOffset:
        if (clicked) {
            OnOffsetClicked();
        }
        break;
    case panel::kPolarity:
        if (clicked) {
            OnPolarityClicked();
        }
        break;
    case panel::kOutputImpedance:
        if (clicked) {
            OnOutputImpedanceClicked();
        }
        break;
    case panel::kApplyLoad:
        if (clicked) {
            OnApplyLoadClicked();
        }
        break;
    default:
        break;
    }
}

// The first callable given to OnListSelection applies the chosen code, the second reads back the
// settings the change affects.
void CMainPanelDlg::OnFunctionChanged() {
    PauseIfRunning();
    OnListSelection(
        panel::kFunction,
        [&](int16_t code) {
            SharedSettings& settings = Host().Settings();
            functionCode_ = code;
            // Has to be stored before UpdateRanges, which reads it to decide whether frequency
            // limits apply.
            settings.functionCode = code;
            Instrument().SetFunction(code, 1);
            UpdateRanges();
            // Sent after UpdateRanges because that may have lowered the held value. If 6e7 Hz was
            // held and the new function allows 1e6, this sends 1e6 and not a frequency out of
            // range.
            Instrument().SetFrequency(settings.fixedFrequency, 1);
            answeredFrequency_.Answered(settings.fixedFrequency);
        },
        [&] {
            ReadFunction();
            ReadAmplitude();
        });
}

void CMainPanelDlg::OnFrequencyModeChanged() {
    PauseIfRunning();
    OnListSelection(
        panel::kFreqMode,
        [&](int16_t code) {
            Host().Settings().frequencyMode = code;
            // The counts are made infinite before the mode itself is sent, so the sweep, list or
            // FSK mode starts out with them in place. CW and Fixed leave the counts untouched.
            if (IsSweptMode(code)) {
                Instrument().SetArmCountInfinite();
                Instrument().SetSweepCountInfinite();
            }
            ShowFixedFrequencyGroupForMode(code);
            Instrument().SetFrequencyMode(code, 1);
        },
        [&] {
            // The entry group was shown or hidden for the chosen code before it was sent; reading
            // the mode back corrects the list and the group if the instrument holds another mode.
            ReadFrequencyMode();
            ReadFrequency();
            UpdateRanges();
        });
}

void CMainPanelDlg::OnVoltageUnitsChanged() {
    OnListSelection(
        panel::kAmplitudeUnit,
        [&](int16_t code) {
            Host().Settings().voltageUnits = code;
            Instrument().SetVoltageUnits(code, 1);
        },
        [&] {
            // The limits are queried after the unit has been sent and read back, and the amplitude
            // last, so both the range and the value shown come from queries made after the change.
            ReadFrequencyMode();
            ReadVoltageUnits();
            UpdateRanges();
            ReadAmplitude();
        });
}

void CMainPanelDlg::OnFilterChanged() {
    OnListSelection(
        panel::kFilter,
        [&](int16_t code) {
            Host().Settings().filter = code;
            Instrument().SetOutputFilter(code, 1);
        },
        [] {});
}

void CMainPanelDlg::OnFixedFrequencyClicked() {
    Trapped([&] {
        double value = 0.0;
        // EditReal returning false means there is no new value, and nothing is stored or sent. The
        // two reads below run in either case, so the button ends on the instrument's answer when
        // the read succeeds.
        if (fixedFrequency_->EditReal(value)) {
            Host().Settings().fixedFrequency = value;
            Instrument().SetFrequency(value, 1);
        }
    });
    ReadFrequencyMode();
    ReadFrequency();
}

// A value the instrument did not take is not left on the button, even when the refresh after
// it ends early.
void CMainPanelDlg::OnAmplitudeClicked() {
    // The flag reports that the block completed, not that a value went out: an entry ended without
    // a new value also gives true. The limits are fetched inside the block, so a failing limit
    // query prevents the entry from opening.
    const bool sent = Trapped([&] {
        double minimum = 0.0;
        double maximum = 0.0;
        Instrument().GetAmplitudeMin(minimum);
        Instrument().GetAmplitudeMax(maximum);
        amplitudeButton_->SetRealRange(minimum, maximum);
        double value = 0.0;
        if (amplitudeButton_->EditReal(value)) {
            Instrument().SetAmplitude(value, 1);
        }
    });
    if (!sent) {
        amplitude_.ShowLast();
    }
    UpdateRanges();
    ReadAmplitude();
}

void CMainPanelDlg::OnOffsetClicked() {
    // The limits are refreshed before the entry opens and outside the trapped block, so an error
    // here ends the handler before anything can be typed.
    UpdateRanges();
    const bool sent = Trapped([&] {
        double value = 0.0;
        if (offsetButton_->EditReal(value)) {
            Instrument().SetOffset(value, 1);
        }
    });
    // A lost link counts as not sent even when the block completed, so the typed value gives way
    // to the last answered one.
    if (!sent || Instrument().LinkLost()) {
        offset_.ShowLast();
    }
    UpdateRanges();
    ReadOffset();
}

void CMainPanelDlg::OnPolarityClicked() {
    // A click that arrives while the toggle does not have the focus is ignored and sends nothing.
    if (!ToggleHasFocus(*polarity_)) {
        return;
    }
    // The resume belongs to the block: a failed change leaves the generator stopped.
    Trapped([&] {
        polarityCode_ = polarity_->StateValue();
        // The polarity is changed between pause and resume, so a running generator is stopped
        // while it switches.
        PauseIfRunning();
        Instrument().SetRampPolarity(polarityCode_, 1);
        ResumeIfWasRunning();
    });
}

void CMainPanelDlg::OnOutputImpedanceClicked() {
    const int16_t impedance = outputImpedance_->StateValue();
    Host().Settings().outputImpedance = impedance;
    Trapped([&] {
        // Starting from the new impedance means that a query which leaves the variable untouched
        // takes the first branch, and the load is not changed.
        int16_t load = impedance;
        Instrument().GetOutputLoad(load);
        // Going from 50 to 75 ohms with a 50 ohm load, the load is neither the new impedance nor
        // open, so impedance and load are both sent as 75. With an open load only the impedance is
        // sent. This relies on impedance and load using the same codes.
        if (load == impedance || load == OutputLoadCode::kOpen) {
            Instrument().SetOutputImpedance(impedance, 1);
        } else {
            // A load that matched the old impedance follows the new one.
            Instrument().SetOutputImpedance(impedance, 0);
            Instrument().SetOutputLoad(impedance, 1);
        }
    });
}

void CMainPanelDlg::OnApplyLoadClicked() {
    applyLoad_ = Item(panel::kApplyLoad).IsChecked() ? 1 : 0;
    if (applyLoad_ == 1) {
        Trapped([&] {
            int16_t impedance = Host().Settings().outputImpedance;
            // The load is matched to the impedance the instrument reports now; the shared setting
            // only supplies the starting value and is not updated here.
            Instrument().GetOutputImpedance(impedance);
            Instrument().SetOutputLoad(impedance, 1);
        });
    } else {
        Trapped([&] { Instrument().SetOutputLoad(OutputLoadCode::kOpen, 1); });
    }
    // Amplitude and offset are read again after either choice, and also after a failed send, so
    // the buttons do not keep values from before the load change.
    ReadAmplitude();
    ReadOffset();
}
