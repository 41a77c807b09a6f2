#pragma once

#include "instrument/DriverEntries.h"
#include "instrument/Instrument.h"
#include "instrument/LinkState.h"
#include "instrument/OperationTable.h"
#include "instrument/TokenTables.h"
#include "instrument/TracedVisaIo.h"
#include "platform/dynlib/EntryResolver.h"
#include "visa/visa.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class CIoTrace;

namespace gui {
class Services;
}

// The instrument on a real K2260 module: every operation becomes one or two calls of the
// module's driver library, which joins the header and the argument into a SCPI command.
//
// Status handling: each driver call stores its status as the last status and a negative one
// raises CInstrumentError; an operation with two calls stops at the first failure. Exceptions:
// SetOffset and SetOutput2Offset store and never raise; Reset neither stores nor raises;
// QueryError does not store and answers nullptr on a failure; GetErrorMessage, QueryIdentity,
// QueryOptions and the destructor ignore the status.
//
// A driver entry missing from the library answers kMissingEntryStatus in place of a call, so the
// operation needing it fails as if the driver had refused it (for QueryOptions: no bytes read;
// for GetErrorMessage: no text).
//
// Most settings are remembered as last sent (or their start value): the Get operation writes
// the remembered value into its out-parameter before asking, so a failed query leaves it there.
class CLiveInstrument final : public CInstrument {
public:
    // The status a missing driver or VISA entry answers.
    static constexpr int32_t kMissingEntryStatus = static_cast<int32_t>(VI_ERROR_NSUP_OPER);
    // The status of a caller error caught before anything is sent: an index outside the token
    // table or a null text.
    static constexpr int32_t kInvalidArgumentStatus = static_cast<int32_t>(VI_ERROR_INV_PARAMETER);
    // What an exchange answers when another one is under way.
    static constexpr int32_t kBusyStatus = static_cast<int32_t>(VI_ERROR_RSRC_BUSY);
    // The text QueryIdentity answers when the driver writes none.
    static constexpr const char* kIdentityUnavailable =
        "<Unable to get IDN string.  Exit SFP as soon as possible.  Set 2260 servant area to 0, "
        "remove any 2261's.  Rerun SFP, do 'About' in menu.>";

    // session: opened by kvx2260_init. driver: the loaded driver library; visa: the VISA library
    // the application already loaded (viWrite and viRead are bound from it rather than loading
    // VISA a second time). The resolvers are used only here; the libraries must stay loaded for
    // the instrument's life. currentFunctionCode answers the application's current function
    // code (0 is DC) and must not be empty.
    CLiveInstrument(uint32_t session, const dynlib::EntryResolver& driver,
                    const dynlib::EntryResolver& visa,
                    std::function<int16_t()> currentFunctionCode);
    // Closes the driver session.
    ~CLiveInstrument() override;

    void Reset() override;
    void BeginAction() override { link_.BeginAction(); }
    bool LinkLost() const override { return link_.State() == CLinkState::Condition::kLost; }
    bool TakeFailureReport(int32_t status) override { return link_.TakeReport(status); }
    void ReattachSession(uint32_t session) override;
    // The options query's own VISA I/O is recorded there (the driver reports the rest).
    void SetTrace(CIoTrace* trace) {
        visaIo_.SetTrace(trace);
        trace_ = trace;
    }
    // Every exchange then runs through services' bus operations, so that the window keeps
    // painting while the instrument is waited for; the trace tells what is waited for, and
    // Cancel ends the wait with viTerminate where the VISA library has it, as a time-out:
    // the operation answers VI_ERROR_TMO and the driver brings the link back in step before
    // the next one. An exchange asked for while another waits (which the class library's
    // rules leave no way to) answers kBusyStatus without going over the bus.
    void WaitThrough(gui::Services* services) { services_ = services; }
    const char* QueryError(int32_t& code) override;
    const char* GetErrorMessage(int32_t status) override;
    const char* SelfTest(int32_t& result) override;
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

    int32_t QueryOptions() override;
    const char* QueryIdentity() override;
    const char* GetDriverRevision() override;
    const char* GetFirmwareRevision() override;
    // kvx2260_cmd for a command, kvx2260_cmdString_Q for a query, with the session's error
    // checking; a line scpi_line::Refusal refuses fails with kInvalidArgumentStatus unsent.
    void SendScpi(const char* line, std::string& reply) override;

private:
    // The driver entries, bound by name; nullptr where the library lacks one.
    struct DriverEntries {
        driver::CmdEntry cmd;
        driver::CmdIntEntry cmdInt;
        driver::CmdInt16QueryEntry cmdInt16Query;
        driver::CmdInt32QueryEntry cmdInt32Query; // bound for completeness, never called
        driver::CmdRealEntry cmdReal;
        driver::CmdReal64QueryEntry cmdReal64Query;
        driver::CmdReal32QueryEntry cmdReal32Query; // bound for completeness, never called
        driver::CmdStringEntry cmdString;
        driver::CmdStringQueryEntry cmdStringQuery;
        driver::OpcQueryEntry opcQuery;
        driver::ReadStatusByteEntry readStatusByte;
        driver::ResetEntry reset;
        driver::CloseEntry close;
        driver::SelfTestEntry selfTest;
        driver::ErrorQueryEntry errorQuery;
        driver::ErrorMessageEntry errorMessage;
        driver::RevisionQueryEntry revisionQuery;
    };

    using Remembered = operations::Remembered;

    // Calls a driver entry on the session unless the link is down, and follows what it answers.
    template <class Entry, class... Args>
    ViStatus OverBus(Entry entry, Args... args);
    template <class Exchange>
    ViStatus Guarded(Exchange exchange);
    // Runs the exchange, through the bus operation of the services when there are some.
    ViStatus Waited(const std::function<ViStatus()>& exchange);

    // Stores status as the last status; raises CInstrumentError when it is negative.
    void Check(int32_t status);
    // Stores a negative status and raises.
    [[noreturn]] void Fail(int32_t status);

    void SendCommand(const char* header);
    void SendNumber(const char* header, int32_t number, int32_t driverFlag);
    void SendText(const char* header, const char* text, int32_t driverFlag);
    // A real operation of the table: its remembered value first, then the driver.
    void SendReal(operations::Op op, double value, int32_t driverFlag);
    void QueryReal(operations::Op op, double& value);
    // An integer or enumerated operation of the table.
    void SendSetting(operations::Op op, int32_t value, int32_t driverFlag);
    void QuerySetting(operations::Op op, int16_t& value);
    void SendTextOf(operations::Op op, const char* text, int32_t driverFlag);
    // Sends the token of index, first storing index in remembered when given. An index outside
    // the table fails with kInvalidArgumentStatus before anything is stored or sent.
    void SendIndex(const char* header, tokens::TokenList sendTokens, int16_t index,
                   int32_t driverFlag, int16_t* remembered = nullptr);

    // The queries write their out-parameter only when the driver succeeded. QueryText always
    // leaves buffer terminated within size.
    void QueryNumber(const char* header, int16_t& number);
    void QueryValue(const char* header, double& value);
    void QueryText(const char* header, char* buffer, std::size_t size);
    // Leaves index as it is when the answer is not in the port's table.
    void QueryImpedance(const tokens::ImpedancePort& port, int16_t& index);
    void QueryLimits(const char* maximumHeader, const char* minimumHeader, double& maximum,
                     double& minimum);

    // Asks both revisions and keeps the driver's (which 0) or the firmware's (which 1).
    const char* QueryRevision(std::size_t which);
    bool FunctionIsDc() const;

    DriverEntries driver_;
    CTracedVisaIo visaIo_;
    driver::VisaTerminateEntry terminate_;
    CIoTrace* trace_ = nullptr;
    gui::Services* services_ = nullptr;
    std::function<int16_t()> currentFunctionCode_;
    Remembered remembered_;
    CLinkState link_;
    // The remembered values when the link went down.
    Remembered rememberedWhenDown_;
};
