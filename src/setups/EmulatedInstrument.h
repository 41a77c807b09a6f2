#pragma once

#include "instrument/Instrument.h"
#include "instrument/OperationTable.h"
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
    // The plain storage of a table operation: the value set, or the value answered.
    void Store(operations::Op op, double value);
    void Store(operations::Op op, int32_t value);
    void Load(operations::Op op, double& value) const;
    void Load(operations::Op op, int16_t& value) const;
    // Recomputes the two sweep frequencies outside the pair that editMode keeps.
    void CoupleSweepFrequencies(int16_t editMode);

    operations::Stored settings_;
    CEmulatedScpi scpi_;
};
