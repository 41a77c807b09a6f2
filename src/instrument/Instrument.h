#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The one interface through which the front panel reads and changes the K2260 generator and its
// K2261 companion module. Every operation is virtual and listed in the fixed order of the
// instrument vocabulary; the bodies here are the defaults an implementation inherits.
//
// Argument shapes: an index (int16_t) picks an entry of the operation's token table; a number
// (int16_t) is sent as a decimal integer; a value is a double; a text is narrow and
// zero-terminated. Every value-sending operation ends with the driver flag, which the live
// instrument hands to the driver unchanged and the emulated one ignores. Out-parameters are
// written by the operation; enumerated queries answer the table index of the reply, or -1 when
// the reply is not in the table.
//
// Text results point into the object's result text and stay valid until the next
// text-returning operation on the same object: copy them at once. "No text" is nullptr.
class CInstrument {
public:
    // Size of the caller's buffer for GetSegmentCatalog and GetSequenceCatalog.
    static constexpr std::size_t kCatalogBufferSize = 1024;

    CInstrument(const CInstrument&) = delete;
    CInstrument& operator=(const CInstrument&) = delete;
    virtual ~CInstrument();

    uint32_t GetSession() const { return session_; }
    // 1 for the live instrument, 0 otherwise.
    int32_t GetLiveFlag() const { return liveFlag_; }

    // --- Housekeeping and status -------------------------------------------------------------
    virtual void Reset();
    virtual const char* QueryError(int32_t& code);
    virtual int32_t GetLastStatus() const;
    virtual const char* GetErrorMessage(int32_t status);
    virtual const char* SelfTest(int32_t& result);
    virtual void ClearStatus();
    virtual void QueryOperationComplete(int16_t& complete);
    virtual void ReadStatusByte(int16_t& statusByte);
    virtual void SetArmCountInfinite();
    virtual void SetSweepCountInfinite();
    virtual void SetSweepTriggerSource(int16_t index, int32_t driverFlag);
    // Seconds.
    virtual void SetSweepTriggerTimer(double seconds, int32_t driverFlag);

    // --- Function and fixed frequency (Hz) -----------------------------------------------------
    virtual void SetFunction(int16_t index, int32_t driverFlag);
    virtual void GetFunction(int16_t& index);
    virtual void SetUserFunction(const char* waveformName, int32_t driverFlag);
    virtual void SetFrequencyMode(int16_t index, int32_t driverFlag);
    virtual void GetFrequencyMode(int16_t& index);
    virtual void SetFrequency(double hertz, int32_t driverFlag);
    virtual void GetFrequency(double& hertz);
    virtual void SetCwFrequency(double hertz, int32_t driverFlag);

    // --- Segments, sequences and frequency lists (texts are comma-separated lists) -------------
    virtual void SelectSequence(const char* sequenceName, int32_t driverFlag);
    virtual void DeleteSelectedSequence();
    virtual void DefineSequence(int16_t entries, int32_t driverFlag);
    virtual void SelectSegment(const char* segmentName, int32_t driverFlag);
    // buffer holds at least kCatalogBufferSize characters.
    virtual void GetSegmentCatalog(char* buffer);
    virtual void GetSequenceCatalog(char* buffer);
    virtual void SetSequenceDwellCounts(const char* list, int32_t driverFlag);
    virtual void SetSequenceSegments(const char* list, int32_t driverFlag);
    // 32 bits, since a segment holds up to 262,144 points.
    virtual void DefineSegment(int32_t points, int32_t driverFlag);
    virtual void SetFrequencyListPoints(const char* list, int32_t driverFlag);
    virtual void SetFrequencyListFormat(const char* format, int32_t driverFlag);
    virtual void SetSegmentVoltages(const char* list, int32_t driverFlag);
    virtual void DeleteSelectedSegment();

    // --- Output, ramp and phase modulation (deviation in the unit chosen with SetPmUnits) ------
    // state: 0 off, 1 on.
    virtual void SetOutputState(int16_t state, int32_t driverFlag);
    virtual void GetOutputState(int16_t& state);
    virtual void SetOutputAmplitudeMode(int16_t mode, int32_t driverFlag);
    virtual void GetOutputAmplitudeMode(int16_t& mode);
    virtual void SetRampPolarity(int16_t index, int32_t driverFlag);
    virtual void GetRampPolarity(int16_t& index);
    virtual void SetPmUnits(int16_t index, int32_t driverFlag);
    virtual void GetPmUnits(int16_t& index);
    virtual void SetPmDeviation(double deviation, int32_t driverFlag);
    virtual void GetPmDeviation(double& deviation);
    virtual void SetPmState(int16_t index, int32_t driverFlag);
    virtual void GetPmState(int16_t& index);
    virtual void SetPmSource(int16_t index, int32_t driverFlag);
    virtual void GetPmSource(int16_t& index);
    virtual void SetSweepSpacing(int16_t index, int32_t driverFlag);
    virtual void GetSweepSpacing(int16_t& index);

    // --- Levels: amplitude in the unit chosen with SetVoltageUnits, offsets in V ---------------
    virtual void SetAmplitude(double amplitude, int32_t driverFlag);
    virtual void GetAmplitude(double& amplitude);
    virtual void SetOffset(double volts, int32_t driverFlag);
    virtual void GetOffset(double& volts);
    virtual void SetOutput2Offset(double volts, int32_t driverFlag);
    virtual void GetOutput2Offset(double& volts);
    virtual void SetVoltageUnits(int16_t index, int32_t driverFlag);
    virtual void GetVoltageUnits(int16_t& index);

    // --- Sweep: frequencies in Hz, sweep time in s ---------------------------------------------
    // editMode 0..5 names the pair being edited (0 Start/Stop, 1 Start/Center, 2 Start/Span,
    // 3 Center/Span, 4 Center/Stop, 5 Stop/Span); only the emulated instrument uses it.
    virtual void SetStartFrequency(double hertz, int16_t editMode, int32_t driverFlag);
    virtual void GetStartFrequency(double& hertz);
    virtual void SetStopFrequency(double hertz, int16_t editMode, int32_t driverFlag);
    virtual void GetStopFrequency(double& hertz);
    virtual void SetCenterFrequency(double hertz, int16_t editMode, int32_t driverFlag);
    virtual void GetCenterFrequency(double& hertz);
    virtual void SetSpanFrequency(double hertz, int16_t editMode, int32_t driverFlag);
    virtual void GetSpanFrequency(double& hertz);
    virtual void SetFrequencyRange(int16_t range, int32_t driverFlag);
    virtual void GetFrequencyRange(int16_t& range);
    virtual void SetSweepTime(double seconds, int32_t driverFlag);
    virtual void GetSweepTime(double& seconds);
    virtual void SetSweepDirection(int16_t index, int32_t driverFlag);
    virtual void GetSweepDirection(int16_t& index);

    // --- Run control ---------------------------------------------------------------------------
    virtual void Initiate();
    virtual void Abort();

    // --- Reference oscillator (Hz) and modulation enables --------------------------------------
    virtual void SetReferenceSource(int16_t index, int32_t driverFlag);
    virtual void GetReferenceSource(int16_t& index);
    virtual void SetExternalReferenceFrequency(double hertz, int32_t driverFlag);
    virtual void GetExternalReferenceFrequency(double& hertz);
    virtual void SetAmState(int16_t state, int32_t driverFlag);
    virtual void GetAmState(int16_t& state);
    virtual void SetPmEnable(int16_t enable, int32_t driverFlag);
    virtual void GetPmEnable(int16_t& enable);

    // --- Limits: amplitude in the chosen unit, frequencies in Hz, times in s, offsets in V -----
    virtual void GetAmplitudeMax(double& amplitude);
    virtual void GetAmplitudeMin(double& amplitude);
    virtual void GetFrequencyMin(double& hertz);
    virtual void GetFrequencyMax(double& hertz);
    // Each asks the maximum first, then the minimum.
    virtual void GetStopFrequencyLimit(double& maximum, double& minimum);
    virtual void GetStartFrequencyLimit(double& maximum, double& minimum);
    virtual void GetCenterFrequencyLimit(double& maximum, double& minimum);
    virtual void GetSpanFrequencyLimit(double& maximum, double& minimum);
    virtual void GetSweepTimeMin(double& seconds);
    virtual void GetSweepTimeMax(double& seconds);
    virtual void GetOffsetMin(double& volts);
    virtual void GetOffsetMax(double& volts);

    // --- Output port, FSK (Hz) and filter ------------------------------------------------------
    virtual void SetOutputImpedance(int16_t index, int32_t driverFlag);
    virtual void GetOutputImpedance(int16_t& index);
    virtual void SetOutputLoad(int16_t index, int32_t driverFlag);
    virtual void GetOutputLoad(int16_t& index);
    virtual void SetFskSource(int16_t index, int32_t driverFlag);
    virtual void GetFskSource(int16_t& index);
    virtual void SetFskFrequencies(double hertz1, double hertz2, int32_t driverFlag);
    virtual void GetFskFrequencies(double& hertz1, double& hertz2);
    virtual void SetOutputFilter(int16_t index, int32_t driverFlag);
    virtual void GetOutputFilter(int16_t& index);
    // running: 1 while the generator runs, 0 otherwise.
    virtual void GetOperationCondition(int16_t& running);

    // --- Companion module: attenuations in dB --------------------------------------------------
    virtual void SetInput1Impedance(int16_t index, int32_t driverFlag);
    virtual void SetInput2Impedance(int16_t index, int32_t driverFlag);
    virtual void SetOutput2Impedance(int16_t index, int32_t driverFlag);
    virtual void SetOutput3Impedance(int16_t index, int32_t driverFlag);
    virtual void SetOutput4Impedance(int16_t index, int32_t driverFlag);
    virtual void GetInput1Impedance(int16_t& index);
    virtual void GetInput2Impedance(int16_t& index);
    virtual void GetOutput2Impedance(int16_t& index);
    virtual void GetOutput3Impedance(int16_t& index);
    virtual void GetOutput4Impedance(int16_t& index);
    // index: 0 = 0 dB, 1 = 20 dB.
    virtual void SetOutput2Attenuation(int16_t index, int32_t driverFlag);
    virtual void GetOutput2Attenuation(int16_t& index);
    virtual void SetInput1Attenuation(int16_t decibels, int32_t driverFlag);
    virtual void SetInput2Attenuation(int16_t decibels, int32_t driverFlag);
    virtual void GetInput1Attenuation(int16_t& decibels);
    virtual void GetInput2Attenuation(int16_t& decibels);
    // state: 0 off, 1 on.
    virtual void SetOutput2State(int16_t state, int32_t driverFlag);
    virtual void GetOutput2State(int16_t& state);

    // --- Identity and options ------------------------------------------------------------------
    // 1 when the instrument reports its option, else 0.
    virtual int32_t QueryOptions();
    virtual const char* QueryIdentity();
    virtual const char* GetDriverRevision();
    virtual const char* GetFirmwareRevision();

    // --- One SCPI line of the operator's own (console, recalled setups) ---------------------
    // Sends the line as one command, or as a query when its header ends in '?', whose answer
    // goes into reply. The caller has checked the line (scpi_line::Refusal). Fails as every
    // operation does; the default does nothing and answers no reply.
    virtual void SendScpi(const char* line, std::string& reply);

    // --- The link to the module (the emulated instrument has none to lose) ------------------
    // The operator began a new action: a link silenced by a time-out is tried again.
    virtual void BeginAction() {}
    // True while the connection is lost, until a session is reopened.
    virtual bool LinkLost() const { return false; }
    // Whether a failure with this status is news to the operator: a link that went down is
    // shown once, not once per operation that failed because of it.
    virtual bool TakeFailureReport(int32_t /*status*/) { return true; }
    // Goes on over a session newly opened on the same resource; the old one is closed.
    virtual void ReattachSession(uint32_t session) { session_ = session; }

protected:
    explicit CInstrument(uint32_t session = 0, int32_t liveFlag = 0);

    // Replaces the result text and answers it.
    const char* SetResultText(std::string_view text);

    uint32_t session_;
    int32_t liveFlag_;
    std::string resultText_;
    int32_t lastStatus_ = 0;
};
