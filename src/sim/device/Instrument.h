// The simulated module: its settings, waveform memory, status registers and run state.
#pragma once

#include "device/InstrumentSettings.h"
#include "device/ListMemory.h"
#include "device/StatusRegisters.h"

#include <string>

namespace k2260sim {

struct DeviceConfig {
    bool companion = true; // a K2261 sits beside the generator
    std::string identity = "CORVENA-SYSTEMS,K2260A,0,A.02.00";
    int selfTestResult = 0; // what *TST? answers
};

struct Instrument {
    explicit Instrument(DeviceConfig deviceConfig) : config(std::move(deviceConfig)) {}

    void SetRunning(bool on);
    // *RST: every setting to its reset value, the generator stopped; the status registers,
    // the error queue and the waveform memory stay.
    void Reset();

    DeviceConfig config;
    GeneratorSettings generator;
    CompanionSettings companion;
    ListMemory lists;
    StatusRegisters status;
    bool running = false;
    // Output of earlier queries of the message being executed waits ahead (MAV for *STB?).
    bool responsePending = false;
};

} // namespace k2260sim
