/*
 * Holds the SCPI text that the instrument class sends, as compile-time constants grouped by
 * subsystem. Set headers get their argument joined on afterwards, queries contain a question mark,
 * and some entries are whole commands that go out without an argument. A set header and its query
 * are separate texts, so a change to one usually needs the same change in the other, or the
 * read-back concerns a different setting. The constants are pointers, so sizeof gives the size of
 * a pointer and not the length of the text.
 */
#pragma once

// SCPI command headers, one per instrument operation, in the order of CInstrument. The driver
// receives header and argument separately and joins them; some headers carry a trailing blank
// and some do not, exactly as the module's vocabulary was written, and both forms must work.
namespace scpi {

// An IEEE 488.2 common command. It also empties the error queue, so errors not yet read are lost.
inline constexpr const char* kClearStatus = "*CLS";
// INF is already the argument, so this header and the next are complete commands and nothing may
// be joined to them.
inline constexpr const char* kSetArmCountInfinite = "ARM:STAR:LAY1:COUN INF";
inline constexpr const char* kSetSweepCountInfinite = "ARM:SWE:COUN INF";
inline constexpr const char* kSetSweepTriggerSource = "TRIG:SWE:SOUR ";
inline constexpr const char* kSetSweepTriggerTimer = "TRIG:SWE:TIM ";

// SCPI needs white space between header and argument and accepts more than one blank. With the
// argument 1000, "SOUR:FREQ " is complete by plain joining, while "SOUR:FREQ:STAR" needs a blank
// put in between.
inline constexpr const char* kSetFunction = "SOUR:FUNC ";
inline constexpr const char* kGetFunction = "SOUR:FUNC?";
inline constexpr const char* kSetUserFunction = "SOUR:FUNC:USER ";
inline constexpr const char* kSetFrequencyMode = "SOUR:FREQ:MODE ";
inline constexpr const char* kGetFrequencyMode = "SOUR:FREQ:MODE? ";
inline constexpr const char* kSetFrequency = "SOUR:FREQ ";
inline constexpr const char* kGetFrequency = "SOUR:FREQ? ";
// In SCPI a missing numeric suffix means 1, so FREQ1 is the same node as FREQ in the headers
// above.
inline constexpr const char* kSetCwFrequency = "SOUR:FREQ1:CW ";

// The delete, define, dwell and segment-list headers below carry no sequence name. They act on the
// selected sequence, so the selection has to be sent first.
inline constexpr const char* kSelectSequence = "SOUR:LIST:SSEQ:SEL ";
// The operation takes no argument, so the trailing blank ends the command.
inline constexpr const char* kDeleteSelectedSequence = "SOUR:LIST:SSEQ:DEL:SEL ";
inline constexpr const char* kDefineSequence = "SOUR:LIST:SSEQ:DEF ";
// Selects the segment that the define, voltage and delete headers work on, in the same way as for
// sequences.
inline constexpr const char* kSelectSegment = "SOUR:LIST:SEGM:SEL ";
inline constexpr const char* kGetSegmentCatalog = "SOUR:LIST:SEGM:CAT? ";
inline constexpr const char* kGetSequenceCatalog = "SOUR:LIST:SSEQ:CAT?";
inline constexpr const char* kSetSequenceDwellCounts = "SOUR:LIST:SSEQ:DWEL:COUN ";
inline constexpr const char* kSetSequenceSegments = "SOUR:LIST:SSEQ:SEQ";
inline constexpr const char* kDefineSegment = "SOUR:LIST:SEGM:DEF ";
// The suffix 2 matters: LIST2 holds the frequency list, while LIST without a suffix holds the
// segments and sequences.
inline constexpr const char* kSetFrequencyListPoints = "SOUR:LIST2:FREQ ";
inline constexpr const char* kSetFrequencyListFormat = "SOUR:LIST2:FORM ";
inline constexpr const char* kSetSegmentVoltages = "SOUR:LIST:SEGM:VOLT ";
inline constexpr const char* kDeleteSelectedSegment = "SOUR:LIST:SEGM:DEL:SEL ";

inline constexpr const char* kSetOutputState = "OUTP:STAT ";
inline constexpr const char* kGetOutputState = "OUTP:STAT?";
inline constexpr const char* kSetOutputAmplitudeMode = "OUTP:AMPL ";
inline constexpr const char* kGetOutputAmplitudeMode = "OUTP:AMPL?";
inline constexpr const char* kSetRampPolarity = "SOUR:RAMP:POL";
inline constexpr const char* kGetRampPolarity = "SOUR:RAMP:POL?";
inline constexpr const char* kSetPmUnits = "SOUR:PM:UNIT";
inline constexpr const char* kGetPmUnits = "SOUR:PM:UNIT?";
inline constexpr const char* kSetPmDeviation = "SOUR:PM:DEV ";
inline constexpr const char* kGetPmDeviation = "SOUR:PM:DEV? ";
inline constexpr const char* kSetPmState = "SOUR:PM:STAT";
inline constexpr const char* kGetPmState = "SOUR:PM:STAT?";
inline constexpr const char* kSetPmSource = "SOUR:PM:SOUR";
inline constexpr const char* kGetPmSource = "SOUR:PM:SOUR?";
inline constexpr const char* kSetSweepSpacing = "SOUR:SWE:SPAC";
inline constexpr const char* kGetSweepSpacing = "SOUR:SWE:SPAC?";

// The value is sent as a bare number, so what it means depends on the unit chosen with
// kSetVoltageUnits.
inline constexpr const char* kSetAmplitude = "VOLT";
inline constexpr const char* kGetAmplitude = "VOLT?";
// Spelled in the long form OFFSET, while the limit queries use OFFS. SCPI accepts both spellings
// for the same node.
inline constexpr const char* kSetOffset = "VOLT:OFFSET";
inline constexpr const char* kGetOffset = "VOLT:OFFSET?";
inline constexpr const char* kSetOutput2Offset = "SOUR2:VOLT:LEV:IMM:OFFS";
inline constexpr const char* kGetOutput2Offset = "SOUR2:VOLT:LEV:IMM:OFFS?";
inline constexpr const char* kSetVoltageUnits = "SOUR:VOLT:UNIT";
inline constexpr const char* kGetVoltageUnits = "SOUR:VOLT:UNIT?";

// Start and stop describe the same sweep range as center and span. Start 1000 and stop 2000 give
// center (1000 + 2000) / 2 = 1500 and span 2000 - 1000 = 1000.
inline constexpr const char* kSetStartFrequency = "SOUR:FREQ:STAR";
inline constexpr const char* kGetStartFrequency = "SOUR:FREQ:STAR?";
inline constexpr const char* kSetStopFrequency = "SOUR:FREQ:STOP";
inline constexpr const char* kGetStopFrequency = "SOUR:FREQ:STOP?";
inline constexpr const char* kSetCenterFrequency = "SOUR:FREQ:CENT";
inline constexpr const char* kGetCenterFrequency = "SOUR:FREQ:CENT?";
inline constexpr const char* kSetSpanFrequency = "SOUR:FREQ:SPAN";
inline constexpr const char* kGetSpanFrequency = "SOUR:FREQ:SPAN?";
inline constexpr const char* kSetFrequencyRange = "SOUR:FREQ:RANG ";
inline constexpr const char* kGetFrequencyRange = "SOUR:FREQ:RANG? ";
inline constexpr const char* kSetSweepTime = "SOUR:SWE:TIME";
inline constexpr const char* kGetSweepTime = "SOUR:SWE:TIME?";
inline constexpr const char* kSetSweepDirection = "SOUR:SWE:DIR ";
inline constexpr const char* kGetSweepDirection = "SOUR:SWE:DIR? ";

// Initiate and abort are complete commands without an argument.
inline constexpr const char* kInitiate = "INIT:IMM";
inline constexpr const char* kAbort = "ABOR";

inline constexpr const char* kSetReferenceSource = "SOUR:ROSC:SOUR";
inline constexpr const char* kGetReferenceSource = "SOUR:ROSC:SOUR?";
inline constexpr const char* kSetExternalReferenceFrequency = "SOUR:ROSC:FREQ:EXT";
inline constexpr const char* kGetExternalReferenceFrequency = "SOUR:ROSC:FREQ:EXT?";
inline constexpr const char* kSetAmState = "SOUR:AM:STAT";
inline constexpr const char* kGetAmState = "SOUR:AM:STAT?";
// The same text as kSetPmState, and the query below matches kGetPmState. Both pairs reach one
// instrument setting, so a change made through one shows in the other's query.
inline constexpr const char* kSetPmEnable = "SOUR:PM:STAT";
inline constexpr const char* kGetPmEnable = "SOUR:PM:STAT?";

// MAX or MIN after the question mark asks for the limit of the setting instead of its present
// value. The question mark is therefore not the last character in this group.
inline constexpr const char* kGetAmplitudeMax = "VOLT? MAX";
inline constexpr const char* kGetAmplitudeMin = "VOLT? MIN";
// The SOUR root is left out here, as it is for VOLT; SCPI treats it as an optional node.
inline constexpr const char* kGetFrequencyMin = "FREQ? MIN";
inline constexpr const char* kGetFrequencyMax = "FREQ? MAX";
inline constexpr const char* kGetStopFrequencyMax = "SOUR:FREQ:STOP? MAX";
inline constexpr const char* kGetStopFrequencyMin = "SOUR:FREQ:STOP? MIN";
inline constexpr const char* kGetStartFrequencyMax = "SOUR:FREQ:STAR? MAX";
inline constexpr const char* kGetStartFrequencyMin = "SOUR:FREQ:STAR? MIN";
inline constexpr const char* kGetCenterFrequencyMax = "SOUR:FREQ:CENT? MAX";
inline constexpr const char* kGetCenterFrequencyMin = "SOUR:FREQ:CENT? MIN";
inline constexpr const char* kGetSpanFrequencyMax = "SOUR:FREQ:SPAN? MAX";
inline constexpr const char* kGetSpanFrequencyMin = "SOUR:FREQ:SPAN? MIN";
inline constexpr const char* kGetSweepTimeMin = "SOUR:SWE:TIME? MIN";
inline constexpr const char* kGetSweepTimeMax = "SOUR:SWE:TIME? MAX";
inline constexpr const char* kGetOffsetMin = "VOLT:OFFS? MIN";
inline constexpr const char* kGetOffsetMax = "VOLT:OFFS? MAX";

// OUTP without a suffix is output 1; the companion ports further down carry their number.
inline constexpr const char* kSetOutputImpedance = "OUTP:IMP ";
inline constexpr const char* kGetOutputImpedance = "OUTP:IMP?";
inline constexpr const char* kSetOutputLoad = "OUTP:LOAD ";
inline constexpr const char* kGetOutputLoad = "OUTP:LOAD?";
inline constexpr const char* kSetFskSource = "SOUR:FREQ:FSK:SOUR ";
inline constexpr const char* kGetFskSource = "FREQ:FSK:SOUR? ";
// One header serves both frequencies of SetFskFrequencies, and one query serves both values of
// GetFskFrequencies.
inline constexpr const char* kSetFskFrequencies = "SOUR:FREQ:FSK ";
inline constexpr const char* kGetFskFrequencies = "SOUR:FREQ:FSK? ";
// The single filter index is spread over two settings, the cutoff frequency and the on/off state,
// each with its own header and query.
inline constexpr const char* kSetOutputFilterFrequency = "OUTP:FILT:LPAS:FREQ ";
inline constexpr const char* kSetOutputFilterState = "OUTP:FILT:LPAS:STAT ";
inline constexpr const char* kGetOutputFilterState = "OUTP:FILT:LPAS:STAT?";
inline constexpr const char* kGetOutputFilterFrequency = "OUTP:FILT:LPAS:FREQ? ";
// Reads the condition register, which shows the present state; unlike reading an event register,
// this does not clear it.
inline constexpr const char* kGetOperationCondition = "STAT:OPER:COND?";

// The digit after INP or OUTP picks the port, so set and query must carry the same one.
inline constexpr const char* kSetInput1Impedance = "INP1:IMP";
inline constexpr const char* kSetInput2Impedance = "INP2:IMP";
inline constexpr const char* kSetOutput2Impedance = "OUTP2:IMP";
inline constexpr const char* kSetOutput3Impedance = "OUTP3:IMP";
inline constexpr const char* kSetOutput4Impedance = "OUTP4:IMP";
inline constexpr const char* kGetInput1Impedance = "INP1:IMP?";
inline constexpr const char* kGetInput2Impedance = "INP2:IMP?";
inline constexpr const char* kGetOutput2Impedance = "OUTP2:IMP?";
inline constexpr const char* kGetOutput3Impedance = "OUTP3:IMP?";
inline constexpr const char* kGetOutput4Impedance = "OUTP4:IMP?";
inline constexpr const char* kSetOutput2Attenuation = "OUTP2:ATT ";
inline constexpr const char* kGetOutput2Attenuation = "OUTP2:ATT? ";
inline constexpr const char* kSetInput1Attenuation = "INP1:ATT ";
inline constexpr const char* kSetInput2Attenuation = "INP2:ATT ";
inline constexpr const char* kGetInput1Attenuation = "INP1:ATT?";
inline constexpr const char* kGetInput2Attenuation = "INP2:ATT?";
inline constexpr const char* kSetOutput2State = "OUTP2:STAT ";
// Does not mirror its set header: it asks the ACT node below STAT, so kSetOutput2State with a
// question mark would be a different query.
inline constexpr const char* kGetOutput2State = "OUTP2:STAT:ACT?";

// Written with viWrite as these six bytes, line feed included.
inline constexpr const char* kQueryOptions = "*OPT?\n";
// Has no line feed of its own, unlike the options query, because it goes through the driver.
inline constexpr const char* kQueryIdentity = "*IDN?";

} // namespace scpi
