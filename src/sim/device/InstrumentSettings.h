// The settings of the K2260 generator and of its K2261 companion, each member initialised to
// its value after *RST. Frequencies in hertz, times in seconds, voltages in volts (peak for the
// amplitude), phase in radians, impedances in ohms, attenuations in decibels.
#pragma once

#include <string>

namespace k2260sim {

enum class WaveFunction { kDc, kSine, kSquare, kTriangle, kRamp, kUser };
enum class FrequencyMode { kCw, kFixed, kSweep, kList, kFsk };
enum class VoltageUnit { kDbm, kVolt, kVoltPeak, kVoltPeakToPeak, kVoltRms, kWatt };
enum class ReferenceSource {
    kInternal1,
    kInternal2,
    kExternal,
    kClock10,
    kEclTrigger0,
    kEclTrigger1
};
enum class PmSource { kDataPort, kInternal, kVxi, kLocalBus };
enum class SweepTriggerSource { kBus, kHold, kLink, kTimer };

inline constexpr double kInfiniteLoad = 9.9e37; // OUTP:LOAD INF
inline constexpr double kFilterLow = 250e3;
inline constexpr double kFilterHigh = 10e6;

struct GeneratorSettings {
    WaveFunction function = WaveFunction::kSine;
    std::string userWaveform; // the sequence FUNC USER plays; empty for none
    FrequencyMode frequencyMode = FrequencyMode::kCw;
    double frequency = 1000;
    double start = 1000;
    double stop = 2000;
    double center = 1500;
    double span = 1000;
    int frequencyRange = 0; // 0 low, 1 high (square, triangle, ramp)
    double fsk1 = 1000;
    double fsk2 = 2000;
    int fskSource = 1; // 0 EXT, 1..8 TTLT0..TTLT7
    double sweepTime = 1;
    bool sweepLinear = false;
    bool sweepDown = false;
    SweepTriggerSource sweepTrigger = SweepTriggerSource::kTimer;
    double sweepTimer = 1e-3;
    double armLayerCount[2] = {1, 1}; // ARM:STAR:LAY1 and LAY2 counts; kInfiniteLoad for INF
    double armSweepCount = 1;
    ReferenceSource reference = ReferenceSource::kInternal1;
    double externalReference = 42949672;
    bool rampInverted = false;
    VoltageUnit voltageUnit = VoltageUnit::kDbm;
    double amplitudePeak = 0.316227766016838; // 0 dBm of a sine into 50 ohms
    double offset = 0;
    bool outputOn = false;
    bool outputAmplitudeMode = false;
    double outputImpedance = 50;
    double outputLoad = 50;
    bool filterOn = false;
    double filterFrequency = kFilterHigh;
    bool pmOn = false;
    bool pmInRadians = false;
    double pmDeviation = 0; // radians
    PmSource pmSource = PmSource::kInternal;
    bool amOn = false;
};

struct CompanionSettings {
    double inputImpedance[2] = {75, 75};
    int inputAttenuation[2] = {0, 0};
    double outputImpedance[3] = {50, 50, 50}; // outputs 2, 3 and 4
    int output2Attenuation = 0;
    bool output2On = true;
    double output2Offset = 0;
};

} // namespace k2260sim
