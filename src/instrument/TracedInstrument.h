#pragma once

#include "instrument/Instrument.h"
#include "instrument/OperationTable.h"

#include <memory>
#include <string>

// A forward declaration is enough here, since the header only holds a reference to the trace; code
// that calls into it needs the full type.
class CIoTrace;

// An instrument that hands every operation to another and records in the I/O trace the
// message a live instrument sends for it, and for a query the answer it got. It stands in
// front of the emulated instrument, which has no bus of its own, so the trace (and a script
// made from it) reads the same in Emulated mode as over the driver.
class CTracedInstrument final : public CInstrument {
public:
    // Ownership passes in with the unique_ptr, so the caller's own pointer is empty afterwards and
    // cannot be used to reach the instrument. The trace is passed by reference, so there is no
    // form of this class without one.
    CTracedInstrument(std::unique_ptr<CInstrument> inner, CIoTrace& trace);
    // With this destructor declared and a unique_ptr member, the object can be neither copied nor
    // moved, so one wrapper stays tied to one instrument.
    ~CTracedInstrument() override;

    const char* QueryError(int32_t& code) override;
    // const covers the members themselves, not what they refer to: inner_ and trace_ still give
    // non-const access inside a const method.
    int32_t GetLastStatus() const override;
    const char* GetErrorMessage(int32_t status) override;
    const char* SelfTest(int32_t& result) override;
    int32_t QueryOptions() override;
    const char* QueryIdentity() override;
    const char* GetDriverRevision() override;
    const char* GetFirmwareRevision() override;
    void BeginAction() override;
    bool LinkLost() const override;
    bool TakeFailureReport(int32_t status) override;
    void ReattachSession(uint32_t session) override;
    // The reply is a std::string, which can grow to fit, unlike the raw buffers the catalog
    // queries below fill.
    void SendScpi(const char* line, std::string& reply) override;

    void Reset() override;
    void ClearStatus() override;
    void QueryOperationComplete(int16_t& complete) override;
    void ReadStatusByte(int16_t& statusByte) override;
    void SetArmCountInfinite() override;
    void SetSweepCountInfinite() override;
    void SetSweepTriggerSource(int16_t index, int32_t driverFlag) override;
    void SetSweepTriggerTimer(double seconds, int32_t driverFlag) override;
    void SetFunction(int16_t index, int32_t driverFlag) override;
    void GetFunction(int16_t& index) override;
    void SetUserFunction(const char* waveformName, int32_t driverFlag) override;
    void SetFrequencyMode(int16_t index, int32_t driverFlag) override;
    void GetFrequencyMode(int16_t& index) override;
    void SetFrequency(double hertz, int32_t driverFlag) override;
    void GetFrequency(double& hertz) override;
    void SetCwFrequency(double hertz, int32_t driverFlag) override;
    void SelectSequence(const char* sequenceName, int32_t driverFlag) override;
    void DeleteSelectedSequence() override;
    void DefineSequence(int16_t entries, int32_t driverFlag) override;
    void SelectSegment(const char* segmentName, int32_t driverFlag) override;
    void GetSegmentCatalog(char* buffer) override;
    void GetSequenceCatalog(char* buffer) override;
    void SetSequenceDwellCounts(const char* list, int32_t driverFlag) override;
    void SetSequenceSegments(const char* list, int32_t driverFlag) override;
    void DefineSegment(int32_t points, int32_t driverFlag) override;
    void SetFrequencyListPoints(const char* list, int32_t driverFlag) override;
    void SetFrequencyListFormat(const char* format, int32_t driverFlag) override;
    void SetSegmentVoltages(const char* list, int32_t driverFlag) override;
    void DeleteSelectedSegment() override;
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
    void Initiate() override;
    void Abort() override;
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
    void SetFskFrequencies(double hertz1, double hertz2, int32_t driverFlag) override;
    void GetFskFrequencies(double& hertz1, double& hertz2) override;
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
    void Write(const std::string& message);
    // A query and its answer.
    void Exchange(const std::string& query, const std::string& answer);
    // An operation of the table: its message with the argument, or its query and the answer,
    // each in the text of the row's formatter.
    template <class Value>
    void Record(operations::Op op, Value value);
    template <class Value>
    void Answer(operations::Op op, Value value);

    // Sole owner: the wrapped instrument is destroyed with this object.
    std::unique_ptr<CInstrument> inner_;
    // A reference cannot be rebound, so the trace given at construction is the one used
    // throughout.
    CIoTrace& trace_;
};
