/*
 * Reads, corrects and sends the four sweep frequencies through one table of instrument calls
 * indexed by SweepValue. Reads and sends of these values run in the panel's trapped steps, and
 * Edit and Correct put their sends between a pause and a resume of the generator. A value read is
 * stored as well as shown; a value sent reaches only the button and the instrument, so a later
 * read must bring the stored one up to date.
 */
#include "panels/SweepGroup.h"

#include "controls/ValueButton.h"
#include "instrument/Instrument.h"
#include "instrument/SettingCodes.h"
#include "panels/PanelHost.h"
#include "panels/SharedSettings.h"

#include <optional>

namespace {

// Member pointers let one routine serve all four values. The limit calls take the maximum first,
// while SetRealRange takes the minimum first.
struct SweepOperations {
    void (CInstrument::*get)(double&);
    void (CInstrument::*set)(double, int16_t, int32_t);
    void (CInstrument::*limits)(double& maximum, double& minimum);
};

// In SweepValue order.
constexpr std::array<SweepOperations, 4> kOperations{{
    {&CInstrument::GetStartFrequency, &CInstrument::SetStartFrequency,
     &CInstrument::GetStartFrequencyLimit},
    {&CInstrument::GetStopFrequency, &CInstrument::SetStopFrequency,
     &CInstrument::GetStopFrequencyLimit},
    {&CInstrument::GetCenterFrequency, &CInstrument::SetCenterFrequency,
     &CInstrument::GetCenterFrequencyLimit},
    {&CInstrument::GetSpanFrequency, &CInstrument::SetSpanFrequency,
     &CInstrument::GetSpanFrequencyLimit},
}};

// The enumerator's number is the index, so SweepValue, kOperations and the buttons given to Attach
// must keep the same order.
const SweepOperations& OperationsOf(SweepValue value) {
    return kOperations[static_cast<size_t>(value)];
}

// The instrument's order of asking, and the order of the corrections.
constexpr std::array kQueryOrder{SweepValue::kStop, SweepValue::kStart, SweepValue::kCenter,
                                 SweepValue::kSpan};
constexpr std::array kCorrectionOrder{SweepValue::kStop, SweepValue::kStart, SweepValue::kSpan,
                                      SweepValue::kCenter};

struct Limits {
    double maximum = 0;
    double minimum = 0;
};

} // namespace

CSweepGroup::CSweepGroup(CPanelHost& host, PanelSteps steps)
    : host_(host), steps_(std::move(steps)) {}

// Needed before the first read, entry or correction. Only pointers are kept, so the buttons must
// outlive their use here.
void CSweepGroup::Attach(const std::array<CValueButton*, 4>& buttons, CValueButton& sweepTime) {
    buttons_ = buttons;
    sweepTime_ = &sweepTime;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        values_[i].Attach(*buttons_[i]);
    }
}

CInstrument& CSweepGroup::Instrument() const {
    return host_.Instrument();
}

int16_t CSweepGroup::EditMode() const {
    return host_.Settings().frequencyEditMode;
}

bool CSweepGroup::InSweepMode() const {
    return host_.Settings().frequencyMode == FrequencyModeCode::kSweep;
}

// A failed call leaves the stored value as it was; the caller decides what is shown then.
bool CSweepGroup::ReadValue(SweepValue value) {
    double hertz = Value(value).value_or(0);
    if (!steps_.trapped([&] { (Instrument().*OperationsOf(value).get)(hertz); })) {
        return false;
    }
    values_[Index(value)].Answered(hertz);
    return true;
}

void CSweepGroup::Read(std::initializer_list<SweepValue> order) {
    if (!InSweepMode()) {
        return;
    }
    for (const SweepValue value : order) {
        if (!ReadValue(value)) {
            values_[Index(value)].ShowLast();
        }
    }
}

void CSweepGroup::ReadSweepFrequencies() {
    Read({SweepValue::kCenter, SweepValue::kSpan, SweepValue::kStart, SweepValue::kStop});
}

void CSweepGroup::ApplyInstrumentLimits() {
    if (host_.Settings().functionCode == FunctionCode::kDc) {
        return;
    }
    CInstrument& instrument = Instrument();
    double minimum = 0;
    double maximum = 0;
    instrument.GetFrequencyMin(minimum);
    instrument.GetFrequencyMax(maximum);
    for (CValueButton* button : buttons_) {
        button->SetRealRange(minimum, maximum);
    }
    double shortest = 0;
    double longest = 0;
    instrument.GetSweepTimeMin(shortest);
    instrument.GetSweepTimeMax(longest);
    sweepTime_->SetRealRange(shortest, longest);
}

void CSweepGroup::ClampSweepFrequencies() {
    // All limits and values are read before the first correction, so a new stop sent below does
    // not change the center or span that is tested after it.
    std::array<std::optional<Limits>, 4> limits;
    for (const SweepValue value : kQueryOrder) {
        Limits read;
        if (steps_.trapped(
                [&] { (Instrument().*OperationsOf(value).limits)(read.maximum, read.minimum); })) {
            limits[Index(value)] = read;
        }
    }
    std::array<std::optional<double>, 4> current;
    for (const SweepValue value : kQueryOrder) {
        double hertz = Value(value).value_or(0);
        if (steps_.trapped([&] { (Instrument().*OperationsOf(value).get)(hertz); })) {
            current[Index(value)] = hertz;
        }
    }
    for (const SweepValue value : kCorrectionOrder) {
        const std::optional<Limits>& limit = limits[Index(value)];
        const std::optional<double>& hertz = current[Index(value)];
        // A value whose limits or reading failed is skipped, while the others are still corrected.
        if (!limit || !hertz) {
            continue;
        }
        // With limits of 100 and 900, a reading of 950 is sent as 900 and one of 50 as 100; 900
        // itself is left alone.
        if (*hertz > limit->maximum) {
            Correct(value, limit->maximum, true);
        }
        if (*hertz < limit->minimum) {
            Correct(value, limit->minimum, false);
        }
    }
}

void CSweepGroup::Correct(SweepValue value, double hertz, bool showBeforePause) {
    CValueButton& button = *buttons_[Index(value)];
    if (showBeforePause) {
        button.ShowReal(hertz);
    }
    steps_.pauseIfRunning();
    if (!showBeforePause) {
        button.ShowReal(hertz);
    }
    // The result is not used: the resume must follow a failed send too, to close the bracket.
    steps_.trapped([&] { Send(value, hertz); });
    steps_.resumeIfWasRunning();
}

void CSweepGroup::Send(SweepValue value, double hertz) {
    (Instrument().*OperationsOf(value).set)(hertz, EditMode(), 1);
}

void CSweepGroup::Edit(SweepValue value) {
    steps_.pauseIfRunning();
    ApplyInstrumentLimits();
    steps_.trapped([&] {
        double hertz = 0;
        if (buttons_[Index(value)]->EditReal(hertz)) {
            Send(value, hertz);
        }
    });
    // Runs even when EditReal answers false and nothing was sent; after an entry it also fetches
    // the values the instrument derives from the edited pair.
    ReadSweepFrequencies();
    steps_.resumeIfWasRunning();
}

void CSweepGroup::KeepStopAtMost(double maximum) {
    // The result is ignored, so after a failed read the last stop known is tested instead. Unlike
    // Read, this works outside Sweep mode too.
    ReadValue(SweepValue::kStop);
    const std::optional<double>& stop = Value(SweepValue::kStop);
    if (!stop || *stop <= maximum) {
        return;
    }
    ReadValue(SweepValue::kStart);
    const std::optional<double>& start = Value(SweepValue::kStart);
    // The start is lowered before the stop. With a maximum of 500, a start of 600 and a stop of
    // 800, the start becomes 1 and then the stop 500; a start of 300 would stay.
    if (start && *start > maximum) {
        buttons_[Index(SweepValue::kStart)]->ShowInteger(1);
        steps_.trapped([&] { Send(SweepValue::kStart, 1); });
    }
    buttons_[Index(SweepValue::kStop)]->ShowReal(maximum);
    steps_.trapped([&] { Send(SweepValue::kStop, maximum); });
}
