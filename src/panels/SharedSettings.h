#pragma once

#include <cstdint>

// Settings that outlive a panel dialog: the panels mirror them between each other and the
// INIT:IMMediate actions resend them. Codes are positions in the instrument's token tables.
struct SharedSettings {
    int16_t functionCode = 0; // 0 DC, 1 SIN, 2 SQU, 3 TRI, 4 RAMP, 5 USER; the Main panel writes it
    int16_t frequencyMode = 0;     // 0 CW, 1 FIX, 2 SWE, 3 LIST, 4 FSK
    double fixedFrequency = 0.0;   // Hz
    int16_t frequencyEditMode = 0; // which two of start, stop, center, span are edited (0..5)
    int16_t referenceSource = 0;
    int16_t fskSource = 0;
    double fskFrequency1 = 0.0; // Hz
    double fskFrequency2 = 0.0; // Hz
    int16_t voltageUnits = 0;
    int16_t outputState = 0;
    int16_t outputImpedance = 0;
    int16_t filter = 0;
    double amplitude = 0.0;   // in the voltage unit
    double pmDeviation = 0.0; // in the PM unit
    int16_t pmUnits = 0;
    int16_t pmState = 0;
    int16_t pmSource = 0;
    int16_t wasRunning = 0; // set by PauseIfRunning, cleared by the operator's stops
};
