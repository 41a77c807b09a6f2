#pragma once

#include "instrument/Instrument.h"
#include "setups/EmulatedScpi.h"

#include <cstdint>

// The instrument without hardware: every setting is remembered and read back unchanged, the
// limit queries answer fixed ranges, and commands that act only on the hardware do nothing.
// Nothing fails but a SCPI line it cannot take. The four sweep frequencies are kept consistent by
// the frequency edit mode.
//
// Operations not overridden here keep the interface's defaults, which are already what the
// emulation needs: the list, trigger and run commands do nothing, the catalogs and the FSK
// frequencies leave their out-parameters untouched, QueryOptions answers 1, the texts are the
// interface's own.
class CEmulatedInstrument : public CInstrument {
public:
    CEmulatedInstrument() = default;
    ~CEmulatedInstrument() override;

    void Reset() override;
    // The errors the SCPI lines left, then the interface's default (code 0, no text).
    const char* QueryError(int32_t& code) override;
    // Through the setups' table (CEmulatedScpi); a refused line raises CInstrumentError with
    // the queued-error status, the one failure of this instrument.
    void SendScpi(const char* line, std::string& reply) override;
    void QueryOperationComplete(int16_t& complete) override;
    void ReadStatusByte(int16_t& statusByte) override;

    void SetFunction(int16_t index, int32_t driverFlag) override;
    void GetFunction(int16_t& index) override;
    void SetFrequencyMode(int16_t index, int32_t driverFlag) override;
    void GetFrequencyMode(int16_t& index) override;
    void SetFrequency(double hertz, int32_t driverFlag) override;
    void GetFrequency(double& hertz) override;
    void SetCwFrequency(double hertz, int32_t driverFlag) override;

    void SetOutputState(int16_t state, int32_t driverFlag) override;
    void GetOutputState(int16_t& state) override;
    void SetOutputAmplitudeMode(int16_t mode, int32_t driverFlag) override;
    void GetOutputAmplitudeMode(int16_t& mode) override;
    void SetRampPolarity(int16_t index, int32_t driverFlag) override;
    void GetRampPolarity(int16_t& index) override;
    void SetPmUnits(int16_t index, int32_t driverFlag) override;
    void GetPmUnits(int16_t& index) override;
    void SetPmDeviation(double deviation, int32_t driverFlag) override;
    void GetPmDeviation(double& deviation) override;
    void SetPmState(int16_t index, int32_t driverFlag) override;
    void GetPmState(int16_t& index) override;
    void SetPmSource(int16_t index, int32_t driverFlag) override;
    void GetPmSource(int16_t& index) override;
    void SetSweepSpacing(int16_t index, int32_t driverFlag) override;
    void GetSweepSpacing(int16_t& index) override;

    void SetAmplitude(double amplitude, int32_t driverFlag) override;
    void GetAmplitude(double& amplitude) override;
    void SetOffset(double volts, int32_t driverFlag) override;
    void GetOffset(double& volts) override;
    void SetOutput2Offset(double volts, int32_t driverFlag) override;
    void GetOutput2Offset(double& volts) override;
    void SetVoltageUnits(int16_t index, int32_t driverFlag) override;
    void GetVoltageUnits(int16_t& index) override;

    void SetStartFrequency(double hertz, int16_t editMode, int32_t driverFlag) override;
    void GetStartFrequency(double& hertz) override;
    void SetStopFrequency(double hertz, int16_t editMode, int32_t driverFlag) override;
    void GetStopFrequency(double& hertz) override;
    void SetCenterFrequency(double hertz, int16_t editMode, int32_t driverFlag) override;
    void GetCenterFrequency(double& hertz) override;
    void SetSpanFrequency(double hertz, int16_t editMode, int32_t driverFlag) override;
    void GetSpanFrequency(double& hertz) override;
    void SetFrequencyRange(int16_t range, int32_t driverFlag) override;
    void GetFrequencyRange(int16_t& range) override;
    void SetSweepTime(double seconds, int32_t driverFlag) override;
    void GetSweepTime(double& seconds) override;
    void SetSweepDirection(int16_t index, int32_t driverFlag) override;
    void GetSweepDirection(int16_t& index) override;

    void SetReferenceSource(int16_t index, int32_t driverFlag) override;
    void GetReferenceSource(int16_t& index) override;
    void SetExternalReferenceFrequency(double hertz, int32_t driverFlag) override;
    void GetExternalReferenceFrequency(double& hertz) override;
    void SetAmState(int16_t state, int32_t driverFlag) override;
    void GetAmState(int16_t& state) override;
    void SetPmEnable(int16_t enable, int32_t driverFlag) override;
    void GetPmEnable(int16_t& enable) override;

    void GetAmplitudeMax(double& amplitude) override;
    void GetAmplitudeMin(double& amplitude) override;
    void GetFrequencyMin(double& hertz) override;
    void GetFrequencyMax(double& hertz) override;
    void GetStopFrequencyLimit(double& maximum, double& minimum) override;
    void GetStartFrequencyLimit(double& maximum, double& minimum) override;
    void GetCenterFrequencyLimit(double& maximum, double& minimum) override;
    void GetSpanFrequencyLimit(double& maximum, double& minimum) override;
    void GetSweepTimeMin(double& seconds) override;
    void GetSweepTimeMax(double& seconds) override;
    void GetOffsetMin(double& volts) override;
    void GetOffsetMax(double& volts) override;

    void SetOutputImpedance(int16_t index, int32_t driverFlag) override;
    void GetOutputImpedance(int16_t& index) override;
    void SetOutputLoad(int16_t index, int32_t driverFlag) override;
    void GetOutputLoad(int16_t& index) override;
    void SetFskSource(int16_t index, int32_t driverFlag) override;
    void GetFskSource(int16_t& index) override;
    void SetOutputFilter(int16_t index, int32_t driverFlag) override;
    void GetOutputFilter(int16_t& index) override;
    void GetOperationCondition(int16_t& running) override;

    void SetInput1Impedance(int16_t index, int32_t driverFlag) override;
    void SetInput2Impedance(int16_t index, int32_t driverFlag) override;
    void SetOutput2Impedance(int16_t index, int32_t driverFlag) override;
    void SetOutput3Impedance(int16_t index, int32_t driverFlag) override;
    void SetOutput4Impedance(int16_t index, int32_t driverFlag) override;
    void GetInput1Impedance(int16_t& index) override;
    void GetInput2Impedance(int16_t& index) override;
    void GetOutput2Impedance(int16_t& index) override;
    void GetOutput3Impedance(int16_t& index) override;
    void GetOutput4Impedance(int16_t& index) override;
    void SetOutput2Attenuation(int16_t index, int32_t driverFlag) override;
    void GetOutput2Attenuation(int16_t& index) override;
    void SetInput1Attenuation(int16_t decibels, int32_t driverFlag) override;
    void SetInput2Attenuation(int16_t decibels, int32_t driverFlag) override;
    void GetInput1Attenuation(int16_t& decibels) override;
    void GetInput2Attenuation(int16_t& decibels) override;
    void SetOutput2State(int16_t state, int32_t driverFlag) override;
    void GetOutput2State(int16_t& state) override;

private:
    // Every stored setting with its value after construction and after Reset. Indices are token
    // table positions, stored and answered unchanged whatever their value.
    struct Settings {
        int16_t function = 1;      // SIN
        int16_t frequencyMode = 0; // CW
        double frequency = 0;
        double cwFrequency = 0; // stored like every setting, though nothing queries it
        int16_t outputState = 0;
        int16_t outputAmplitudeMode = 0;
        int16_t rampPolarity = 0; // NORM
        int16_t pmUnits = 0;      // DEG: an operator reads phase in degrees first
        double pmDeviation = 0;
        int16_t pmState = 0;
        int16_t pmSource = 1;     // INT
        int16_t sweepSpacing = 0; // LOG
        double amplitude = 0;
        double offset = 0;
        double output2Offset = 0;
        int16_t voltageUnits = 0; // DBM
        double startFrequency = 1000;
        double stopFrequency = 2000;
        double centerFrequency = 1500;
        double spanFrequency = 1000;
        int16_t frequencyRange = 0;
        double sweepTime = 1;
        int16_t sweepDirection = 0;  // UP
        int16_t referenceSource = 0; // INT1
        double externalReferenceFrequency = 1;
        int16_t amState = 0;
        int16_t pmEnable = 0;
        // The next three match the start values the live instrument assumes, so both modes
        // begin alike: 50 ohm source into a matched 50 ohm load, FSK keyed by TTL trigger 0.
        int16_t outputImpedance = 0;    // 50 ohm
        int16_t outputLoad = 0;         // 50 ohm
        int16_t fskSource = 1;          // TTLT0
        int16_t outputFilter = 0;       // off, as after a reset of the generator
        int16_t input1Impedance = 1;    // 75 ohm
        int16_t input2Impedance = 1;    // 75 ohm
        int16_t output2Impedance = 1;   // 50 ohm
        int16_t output3Impedance = 0;   // 50 ohm
        int16_t output4Impedance = 0;   // 50 ohm
        int16_t output2Attenuation = 0; // 0 dB
        int16_t input1Attenuation = 0;
        int16_t input2Attenuation = 0;
        int16_t output2State = 1; // on
    };

    // Recomputes the two sweep frequencies outside the pair that editMode keeps.
    void CoupleSweepFrequencies(int16_t editMode);

    Settings settings_;
    CEmulatedScpi scpi_;
};
