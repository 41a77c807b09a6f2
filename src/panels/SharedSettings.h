#pragma once

#include "instrument/SettingCodes.h"

#include <cstdint>

// Settings that outlive a panel dialog: the panels mirror them between each other and the
// INIT:IMMediate actions resend them. Each code is one of the named sets of SettingCodes.h.
struct SharedSettings {
    int16_t functionCode = FunctionCode::kDc; // the Main panel writes it
    int16_t frequencyMode = FrequencyModeCode::kCw;
    double fixedFrequency = 0.0; // Hz
    // Which two of start, stop, center and span are edited.
    int16_t frequencyEditMode = FrequencyEditModeCode::kStartStop;
    int16_t referenceSource = ReferenceSourceCode::kInternal1;
    int16_t fskSource = FskSourceCode::kExternal;
    double fskFrequency1 = 0.0; // Hz
    double fskFrequency2 = 0.0; // Hz
    int16_t voltageUnits = VoltageUnitsCode::kDbm;
    int16_t outputState = OnOffCode::kOff;
    int16_t outputImpedance = OutputImpedanceCode::kOhms50;
    int16_t filter = OutputFilterCode::kOff;
    double amplitude = 0.0;   // in the voltage unit
    double pmDeviation = 0.0; // in the PM unit
    int16_t pmUnits = PmUnitsCode::kDegrees;
    int16_t pmState = OnOffCode::kOff;
    int16_t pmSource = PmSourceCode::kDataPort;
    int16_t wasRunning = 0; // set by PauseIfRunning, cleared by the operator's stops
};
