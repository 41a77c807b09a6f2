#pragma once

#include "instrument/TokenTables.h"

#include <cstdint>
#include <iterator>

// The codes of the module's enumerated settings, by name. A code is the position in the
// setting's token table (TokenTables.h) and in the panel's drop-down list; the instrument
// interface and the shared settings carry it as an int16_t, which each name converts to.
// Each set is a struct so its names stay scoped and still compare with a plain code.

struct FunctionCode {
    enum : int16_t { kDc, kSine, kSquare, kTriangle, kRamp, kUser, kCount };
};

struct FrequencyModeCode {
    enum : int16_t { kCw, kFixed, kSweep, kList, kFsk, kCount };
};

// Which two of start, stop, center and span the operator edits; the instrument derives the
// other two.
struct FrequencyEditModeCode {
    enum : int16_t {
        kStartStop,
        kStartCenter,
        kStartSpan,
        kCenterSpan,
        kCenterStop,
        kStopSpan,
        kCount
    };
};

struct FrequencyRangeCode {
    enum : int16_t { kLow, kHigh, kCount };
};

struct SweepTriggerSourceCode {
    enum : int16_t { kBus, kHold, kLink, kTimer, kCount };
};

struct SweepSpacingCode {
    enum : int16_t { kLogarithmic, kLinear, kCount };
};

struct SweepDirectionCode {
    enum : int16_t { kUp, kDown, kCount };
};

struct RampPolarityCode {
    enum : int16_t { kNormal, kInverted, kCount };
};

struct PmUnitsCode {
    enum : int16_t { kDegrees, kRadians, kCount };
};

struct PmSourceCode {
    enum : int16_t { kDataPort, kInternal, kVxiBus, kLocalBus, kCount };
};

struct VoltageUnitsCode {
    enum : int16_t { kDbm, kVolts, kPeak, kPeakToPeak, kRms, kWatts, kCount };
};

struct ReferenceSourceCode {
    enum : int16_t {
        kInternal1,
        kInternal2,
        kExternal,
        kClock10,
        kEclTrigger0,
        kEclTrigger1,
        kCount
    };
};

struct OutputImpedanceCode {
    enum : int16_t { kOhms50, kOhms75, kCount };
};

struct OutputLoadCode {
    enum : int16_t { kOhms50, kOhms75, kOpen, kCount };
};

// EXT, then the eight TTL trigger lines TTLT0..TTLT7.
struct FskSourceCode {
    enum : int16_t { kExternal, kTtlTrigger0, kCount = kTtlTrigger0 + 8 };
};

// Off, or on with the 250 kHz or the 10 MHz corner.
struct OutputFilterCode {
    enum : int16_t { kOff, kCorner250kHz, kCorner10MHz, kCount };
};

// Off and on, for the output, the PM state and the other two-state settings.
struct OnOffCode {
    enum : int16_t { kOff, kOn, kCount };
};

// The names cover the token tables exactly.
static_assert(FunctionCode::kCount == std::size(tokens::kFunctionTokens));
static_assert(FrequencyModeCode::kCount == std::size(tokens::kFrequencyModeTokens));
static_assert(SweepTriggerSourceCode::kCount == std::size(tokens::kSweepTriggerSourceTokens));
static_assert(SweepSpacingCode::kCount == std::size(tokens::kSweepSpacingTokens));
static_assert(SweepDirectionCode::kCount == std::size(tokens::kSweepDirectionTokens));
static_assert(RampPolarityCode::kCount == std::size(tokens::kRampPolarityTokens));
static_assert(PmUnitsCode::kCount == std::size(tokens::kPmUnitsTokens));
static_assert(PmSourceCode::kCount == std::size(tokens::kPmSourceTokens));
static_assert(VoltageUnitsCode::kCount == std::size(tokens::kVoltageUnitsTokens));
static_assert(ReferenceSourceCode::kCount == std::size(tokens::kReferenceSourceTokens));
static_assert(OutputImpedanceCode::kCount == std::size(tokens::kOutputImpedanceTokens));
static_assert(OutputLoadCode::kCount == std::size(tokens::kOutputLoadTokens));
static_assert(FskSourceCode::kCount == std::size(tokens::kFskSourceTokens));
static_assert(OutputFilterCode::kCount == std::size(tokens::kOutputFilterChoices));
static_assert(OnOffCode::kCount == std::size(tokens::kPmStateTokens));

// The companion module's impedances: its two inputs, its output 2 (which alone can be 0 ohm)
// and its outputs 3 and 4, which share the main output's two codes.
struct InputImpedanceCode {
    enum : int16_t { kOhms50, kOhms75, kMegohm1, kCount };
};

struct Output2ImpedanceCode {
    enum : int16_t { kOhms0, kOhms50, kOhms75, kCount };
};

static_assert(InputImpedanceCode::kCount == std::size(tokens::kInputImpedanceTokens));
static_assert(Output2ImpedanceCode::kCount == std::size(tokens::kOutput2ImpedanceTokens));
static_assert(OutputImpedanceCode::kCount == std::size(tokens::kOutput34ImpedanceTokens));
