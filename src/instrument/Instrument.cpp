#include "instrument/Instrument.h"

CInstrument::CInstrument(uint32_t session, int32_t liveFlag)
    : session_(session), liveFlag_(liveFlag) {}

CInstrument::~CInstrument() = default;

const char* CInstrument::SetResultText(std::string_view text) {
    resultText_.assign(text);
    return resultText_.c_str();
}

// Defaults: setters and commands do nothing, queries leave their out-parameters untouched.

void CInstrument::Reset() {}

const char* CInstrument::QueryError(int32_t& code) {
    code = 0;
    return SetResultText("");
}

int32_t CInstrument::GetLastStatus() const {
    return lastStatus_;
}

const char* CInstrument::GetErrorMessage(int32_t /*status*/) {
    return nullptr;
}

const char* CInstrument::SelfTest(int32_t& result) {
    result = 0;
    return SetResultText("Self Test Passed");
}

void CInstrument::ClearStatus() {}
void CInstrument::QueryOperationComplete(int16_t& /*complete*/) {}
void CInstrument::ReadStatusByte(int16_t& /*statusByte*/) {}
void CInstrument::SetArmCountInfinite() {}
void CInstrument::SetSweepCountInfinite() {}
void CInstrument::SetSweepTriggerSource(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::SetSweepTriggerTimer(double /*seconds*/, int32_t /*driverFlag*/) {}
void CInstrument::SetFunction(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetFunction(int16_t& /*index*/) {}
void CInstrument::SetUserFunction(const char* /*waveformName*/, int32_t /*driverFlag*/) {}
void CInstrument::SetFrequencyMode(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetFrequencyMode(int16_t& /*index*/) {}
void CInstrument::SetFrequency(double /*hertz*/, int32_t /*driverFlag*/) {}
void CInstrument::GetFrequency(double& /*hertz*/) {}
void CInstrument::SetCwFrequency(double /*hertz*/, int32_t /*driverFlag*/) {}
void CInstrument::SelectSequence(const char* /*sequenceName*/, int32_t /*driverFlag*/) {}
void CInstrument::DeleteSelectedSequence() {}
void CInstrument::DefineSequence(int16_t /*entries*/, int32_t /*driverFlag*/) {}
void CInstrument::SelectSegment(const char* /*segmentName*/, int32_t /*driverFlag*/) {}
void CInstrument::GetSegmentCatalog(char* /*buffer*/) {}
void CInstrument::GetSequenceCatalog(char* /*buffer*/) {}
void CInstrument::SetSequenceDwellCounts(const char* /*list*/, int32_t /*driverFlag*/) {}
void CInstrument::SetSequenceSegments(const char* /*list*/, int32_t /*driverFlag*/) {}
void CInstrument::DefineSegment(int32_t /*points*/, int32_t /*driverFlag*/) {}
void CInstrument::SetFrequencyListPoints(const char* /*list*/, int32_t /*driverFlag*/) {}
void CInstrument::SetFrequencyListFormat(const char* /*format*/, int32_t /*driverFlag*/) {}
void CInstrument::SetSegmentVoltages(const char* /*list*/, int32_t /*driverFlag*/) {}
void CInstrument::DeleteSelectedSegment() {}
void CInstrument::SetOutputState(int16_t /*state*/, int32_t /*driverFlag*/) {}
void CInstrument::GetOutputState(int16_t& /*state*/) {}
void CInstrument::SetOutputAmplitudeMode(int16_t /*mode*/, int32_t /*driverFlag*/) {}
void CInstrument::GetOutputAmplitudeMode(int16_t& /*mode*/) {}
void CInstrument::SetRampPolarity(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetRampPolarity(int16_t& /*index*/) {}
void CInstrument::SetPmUnits(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetPmUnits(int16_t& /*index*/) {}
void CInstrument::SetPmDeviation(double /*deviation*/, int32_t /*driverFlag*/) {}
void CInstrument::GetPmDeviation(double& /*deviation*/) {}
void CInstrument::SetPmState(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetPmState(int16_t& /*index*/) {}
void CInstrument::SetPmSource(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetPmSource(int16_t& /*index*/) {}
void CInstrument::SetSweepSpacing(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetSweepSpacing(int16_t& /*index*/) {}
void CInstrument::SetAmplitude(double /*amplitude*/, int32_t /*driverFlag*/) {}
void CInstrument::GetAmplitude(double& /*amplitude*/) {}
void CInstrument::SetOffset(double /*volts*/, int32_t /*driverFlag*/) {}
void CInstrument::GetOffset(double& /*volts*/) {}
void CInstrument::SetOutput2Offset(double /*volts*/, int32_t /*driverFlag*/) {}
void CInstrument::GetOutput2Offset(double& /*volts*/) {}
void CInstrument::SetVoltageUnits(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetVoltageUnits(int16_t& /*index*/) {}
void CInstrument::SetStartFrequency(double /*hertz*/, int16_t /*editMode*/,
                                    int32_t /*driverFlag*/) {}
void CInstrument::GetStartFrequency(double& /*hertz*/) {}

void CInstrument::SetStopFrequency(double /*hertz*/, int16_t /*editMode*/, int32_t /*driverFlag*/) {
}
void CInstrument::GetStopFrequency(double& /*hertz*/) {}
void CInstrument::SetCenterFrequency(double /*hertz*/, int16_t /*editMode*/,
                                     int32_t /*driverFlag*/) {}
void CInstrument::GetCenterFrequency(double& /*hertz*/) {}

void CInstrument::SetSpanFrequency(double /*hertz*/, int16_t /*editMode*/, int32_t /*driverFlag*/) {
}
void CInstrument::GetSpanFrequency(double& /*hertz*/) {}
void CInstrument::SetFrequencyRange(int16_t /*range*/, int32_t /*driverFlag*/) {}
void CInstrument::GetFrequencyRange(int16_t& /*range*/) {}
void CInstrument::SetSweepTime(double /*seconds*/, int32_t /*driverFlag*/) {}
void CInstrument::GetSweepTime(double& /*seconds*/) {}
void CInstrument::SetSweepDirection(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetSweepDirection(int16_t& /*index*/) {}
void CInstrument::Initiate() {}
void CInstrument::Abort() {}
void CInstrument::SetReferenceSource(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetReferenceSource(int16_t& /*index*/) {}
void CInstrument::SetExternalReferenceFrequency(double /*hertz*/, int32_t /*driverFlag*/) {}
void CInstrument::GetExternalReferenceFrequency(double& /*hertz*/) {}
void CInstrument::SetAmState(int16_t /*state*/, int32_t /*driverFlag*/) {}
void CInstrument::GetAmState(int16_t& /*state*/) {}
void CInstrument::SetPmEnable(int16_t /*enable*/, int32_t /*driverFlag*/) {}
void CInstrument::GetPmEnable(int16_t& /*enable*/) {}
void CInstrument::GetAmplitudeMax(double& /*amplitude*/) {}
void CInstrument::GetAmplitudeMin(double& /*amplitude*/) {}
void CInstrument::GetFrequencyMin(double& /*hertz*/) {}
void CInstrument::GetFrequencyMax(double& /*hertz*/) {}
void CInstrument::GetStopFrequencyLimit(double& /*maximum*/, double& /*minimum*/) {}
void CInstrument::GetStartFrequencyLimit(double& /*maximum*/, double& /*minimum*/) {}
void CInstrument::GetCenterFrequencyLimit(double& /*maximum*/, double& /*minimum*/) {}
void CInstrument::GetSpanFrequencyLimit(double& /*maximum*/, double& /*minimum*/) {}
void CInstrument::GetSweepTimeMin(double& /*seconds*/) {}
void CInstrument::GetSweepTimeMax(double& /*seconds*/) {}
void CInstrument::GetOffsetMin(double& /*volts*/) {}
void CInstrument::GetOffsetMax(double& /*volts*/) {}
void CInstrument::SetOutputImpedance(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetOutputImpedance(int16_t& /*index*/) {}
void CInstrument::SetOutputLoad(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetOutputLoad(int16_t& /*index*/) {}
void CInstrument::SetFskSource(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetFskSource(int16_t& /*index*/) {}
void CInstrument::SetFskFrequencies(double /*hertz1*/, double /*hertz2*/, int32_t /*driverFlag*/) {}
void CInstrument::GetFskFrequencies(double& /*hertz1*/, double& /*hertz2*/) {}
void CInstrument::SetOutputFilter(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetOutputFilter(int16_t& /*index*/) {}
void CInstrument::GetOperationCondition(int16_t& /*running*/) {}
void CInstrument::SetInput1Impedance(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::SetInput2Impedance(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::SetOutput2Impedance(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::SetOutput3Impedance(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::SetOutput4Impedance(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetInput1Impedance(int16_t& /*index*/) {}
void CInstrument::GetInput2Impedance(int16_t& /*index*/) {}
void CInstrument::GetOutput2Impedance(int16_t& /*index*/) {}
void CInstrument::GetOutput3Impedance(int16_t& /*index*/) {}
void CInstrument::GetOutput4Impedance(int16_t& /*index*/) {}
void CInstrument::SetOutput2Attenuation(int16_t /*index*/, int32_t /*driverFlag*/) {}
void CInstrument::GetOutput2Attenuation(int16_t& /*index*/) {}
void CInstrument::SetInput1Attenuation(int16_t /*decibels*/, int32_t /*driverFlag*/) {}
void CInstrument::SetInput2Attenuation(int16_t /*decibels*/, int32_t /*driverFlag*/) {}
void CInstrument::GetInput1Attenuation(int16_t& /*decibels*/) {}
void CInstrument::GetInput2Attenuation(int16_t& /*decibels*/) {}
void CInstrument::SetOutput2State(int16_t /*state*/, int32_t /*driverFlag*/) {}
void CInstrument::GetOutput2State(int16_t& /*state*/) {}

int32_t CInstrument::QueryOptions() {
    return 1;
}

const char* CInstrument::QueryIdentity() {
    return resultText_.c_str();
}

const char* CInstrument::GetDriverRevision() {
    return SetResultText("Emulated");
}

const char* CInstrument::GetFirmwareRevision() {
    return SetResultText("Emulated");
}

void CInstrument::SendScpi(const char* /*line*/, std::string& reply) {
    reply.clear();
}
