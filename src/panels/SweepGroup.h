#pragma once

#include "panels/AnsweredValue.h"
#include "panels/SweepEditModes.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class CInstrument;
class CPanelHost;
class CValueButton;

// What the sweep group borrows from the panel dialog that holds it: its trapped blocks and its
// pause and resume of a running generator.
struct PanelSteps {
    std::function<bool(const std::function<void()>&)> trapped;
    std::function<void()> pauseIfRunning;
    std::function<void()> resumeIfWasRunning;
};

// The start, stop, center and span of a sweep, two of which the operator edits at a time, and
// the sweep time's entry range: the entry ranges from the instrument's limits, the read-back,
// the corrections of values outside the instrument's own limits for each value, and the entries.
class CSweepGroup {
public:
    CSweepGroup(CPanelHost& host, PanelSteps steps);

    // The value buttons, the four in SweepValue order.
    void Attach(const std::array<CValueButton*, 4>& buttons, CValueButton& sweepTime);

    // In Sweep mode only: reads the values in the order given, each in its own trapped block,
    // stores and shows it; a failed read shows the last value read, or nothing before one.
    // Elsewhere nothing.
    void Read(std::initializer_list<SweepValue> order);
    // Center, span, start and stop, as Read does.
    void ReadSweepFrequencies();
    // Except for DC: the four entry ranges from the output frequency limits and the sweep
    // time's from its own. No trapped block: its errors reach the caller.
    void ApplyInstrumentLimits();
    // Pulls stop, start, span and center back inside the instrument's limits for each, every
    // correction in a pause/resume bracket of its own. Only the buttons and the instrument
    // change; the stored values follow at the next read.
    void ClampSweepFrequencies();
    // The entry of one value on its button.
    void Edit(SweepValue value);
    // A stop above the maximum becomes the maximum, a start above it 1 Hz before. A value
    // never read is left alone.
    void KeepStopAtMost(double maximum);

    // The value last read, or nothing before one.
    const std::optional<double>& Value(SweepValue value) const {
        return values_[Index(value)].Last();
    }

private:
    static size_t Index(SweepValue value) { return static_cast<size_t>(value); }
    CInstrument& Instrument() const;
    int16_t EditMode() const;
    bool InSweepMode() const;
    // One trapped read into the stored value, which it shows; false when it failed.
    bool ReadValue(SweepValue value);
    void Send(SweepValue value, double hertz);
    void Correct(SweepValue value, double hertz, bool showBeforePause);

    CPanelHost& host_;
    PanelSteps steps_;
    std::array<CValueButton*, 4> buttons_{};
    CValueButton* sweepTime_ = nullptr;
    std::array<CAnsweredValue, 4> values_{};
};
