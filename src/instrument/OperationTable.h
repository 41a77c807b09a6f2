#pragma once

#include "instrument/TokenTables.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CInstrument;

// The instrument's operations as data, one row each: the header it goes out with, the kind of
// argument and of reply, the driver entry it goes through, which driver flag it passes, and the
// value the live instrument remembers for it. The live instrument sends from these rows and the
// traced instrument records from them, each through the one formatter of the argument's kind, so
// the two cannot print a value differently. Adding an operation is one row here and a thin
// member on each instrument that names it.
namespace operations {

// The settings the live instrument remembers as last sent (or their start value), which
// construction and Reset set. The companion-module impedances have no start value on the
// instrument side; they start at the emulated instrument's values, which is what an impedance
// query leaves when the module answers a number outside its table before the port was ever set.
struct Remembered {
    int16_t function = 1;      // SIN
    int16_t frequencyMode = 0; // CW
    double frequency = 0;
    double cwFrequency = 1000;
    int16_t outputState = 0;
    int16_t outputAmplitudeMode = 0;
    double amplitude = 0;
    double offset = 0;
    double output2Offset = 0;
    int16_t voltageUnits = 0; // DBM
    double startFrequency = 1000;
    double stopFrequency = 2000;
    double centerFrequency = 1500;
    double spanFrequency = 1000;
    double sweepTime = 1;
    int16_t sweepDirection = 0;  // UP
    int16_t referenceSource = 0; // INT1
    double externalReferenceFrequency = 1;
    int16_t amState = 0;
    int16_t pmEnable = 0;
    int16_t outputImpedance = 0;  // 50 ohm
    int16_t outputLoad = 0;       // 50 ohm
    int16_t fskSource = 1;        // TTLT0
    int16_t input1Impedance = 1;  // 75 ohm
    int16_t input2Impedance = 1;  // 75 ohm
    int16_t output2Impedance = 1; // 50 ohm
    int16_t output3Impedance = 0; // 50 ohm
    int16_t output4Impedance = 0; // 50 ohm
    int16_t input1Attenuation = 0;
    int16_t input2Attenuation = 0;
    int16_t output2State = 1; // on
    double amplitudeMax = 5.12;
};

// The emulated instrument's storage: every setting with its value after construction and after
// Reset. Indices are token table positions, stored and answered unchanged whatever their value.
struct Stored {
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

enum class Argument : uint8_t {
    kNone,
    kReal,       // FormatReal
    kInteger,    // a decimal integer
    kEnumerated, // the token of the row's table at the caller's index
    kText,       // the caller's text as it is
    kList,       // a comma-separated list, as it is
};

enum class Reply : uint8_t {
    kNone,
    kReal,
    kInteger,
    kEnumerated, // a token of the row's reply table, answered as its index
    kText,
};

enum class DriverEntry : uint8_t {
    kCmd,
    kCmdInt,
    kCmdReal,
    kCmdString,
    kCmdInt16Query,
    kCmdReal64Query,
    kCmdStringQuery,
};

enum class FlagRule : uint8_t {
    kNone,      // the entry takes no flag
    kCallers,   // the caller's flag, unchanged
    kAlwaysOne, // 1 whatever the caller gave
};

// What a refusal of the driver does.
enum class FailureRule : uint8_t {
    kRaises,     // CInstrumentError
    kStatusOnly, // left in the last status for whoever asks
};

// Which remembered value the operation updates (a Set) or starts its answer from (a Get).
struct RememberedValue {
    double Remembered::*real = nullptr;
    int16_t Remembered::*index = nullptr;
    bool fromAnswer = false; // a Get that keeps what the instrument answered
};

// Where the emulated instrument keeps the setting the operation sets or reads.
struct StoredValue {
    double Stored::*real = nullptr;
    int16_t Stored::*index = nullptr;
};

struct Operation {
    const char* name; // the CInstrument member
    const char* header;
    Argument argument;
    tokens::TokenList tokens; // kEnumerated: what each index sends
    Reply reply;
    tokens::TokenList replies; // kEnumerated replies
    DriverEntry entry;
    FlagRule flag;
    FailureRule failure;
    RememberedValue remembered;
    // The row's CInstrument member, for whoever drives an instrument from the table; the sweep
    // frequencies are set as a start/stop pair.
    void (*setReal)(CInstrument&, double value, int32_t driverFlag) = nullptr;
    void (*getReal)(CInstrument&, double& value) = nullptr;
    // kEnumerated replies: the size of the buffer the reply is read into.
    std::size_t replyBufferSize = 0;
    // The member of an integer or enumerated row (an index for enumerated ones).
    void (*setInteger)(CInstrument&, int32_t value, int32_t driverFlag) = nullptr;
    void (*getInteger)(CInstrument&, int16_t& value) = nullptr;
    // The member of a text row; of a command (no argument); of a catalog query, whose buffer
    // holds CInstrument::kCatalogBufferSize characters.
    void (*setText)(CInstrument&, const char* text, int32_t driverFlag) = nullptr;
    void (*command)(CInstrument&) = nullptr;
    void (*getText)(CInstrument&, char* buffer) = nullptr;
    StoredValue stored = {};
};

// One id per row, in the table's order.
enum class Op : uint16_t {
    kSetSweepTriggerTimer,
    kSetFrequency,
    kGetFrequency,
    kSetCwFrequency,
    kSetPmDeviation,
    kGetPmDeviation,
    kSetAmplitude,
    kGetAmplitude,
    kSetOffset,
    kGetOffset,
    kSetOutput2Offset,
    kGetOutput2Offset,
    kSetStartFrequency,
    kGetStartFrequency,
    kSetStopFrequency,
    kGetStopFrequency,
    kSetCenterFrequency,
    kGetCenterFrequency,
    kSetSpanFrequency,
    kGetSpanFrequency,
    kSetSweepTime,
    kGetSweepTime,
    kSetExternalReferenceFrequency,
    kGetExternalReferenceFrequency,
    kGetAmplitudeMax,
    kGetAmplitudeMin,
    kGetFrequencyMin,
    kGetFrequencyMax,
    kGetSweepTimeMin,
    kGetSweepTimeMax,
    kGetOffsetMin,
    kGetOffsetMax,
    kSetSweepTriggerSource,
    kSetFunction,
    kGetFunction,
    kSetFrequencyMode,
    kGetFrequencyMode,
    kSetRampPolarity,
    kGetRampPolarity,
    kSetPmUnits,
    kGetPmUnits,
    kSetPmState,
    kGetPmState,
    kSetPmSource,
    kGetPmSource,
    kSetSweepSpacing,
    kGetSweepSpacing,
    kSetVoltageUnits,
    kGetVoltageUnits,
    kSetSweepDirection,
    kGetSweepDirection,
    kSetReferenceSource,
    kGetReferenceSource,
    kSetOutputImpedance,
    kGetOutputImpedance,
    kSetOutputLoad,
    kGetOutputLoad,
    kSetFskSource,
    kGetFskSource,
    kSetOutputState,
    kGetOutputState,
    kSetOutputAmplitudeMode,
    kGetOutputAmplitudeMode,
    kSetFrequencyRange,
    kGetFrequencyRange,
    kSetAmState,
    kGetAmState,
    kSetPmEnable,
    kGetPmEnable,
    kSetInput1Attenuation,
    kGetInput1Attenuation,
    kSetInput2Attenuation,
    kGetInput2Attenuation,
    kSetOutput2State,
    kGetOutput2State,
    kDefineSequence,
    kDefineSegment,
    kSetUserFunction,
    kSelectSequence,
    kSelectSegment,
    kSetSequenceDwellCounts,
    kSetSequenceSegments,
    kSetFrequencyListPoints,
    kSetFrequencyListFormat,
    kSetSegmentVoltages,
    kClearStatus,
    kSetArmCountInfinite,
    kSetSweepCountInfinite,
    kDeleteSelectedSequence,
    kDeleteSelectedSegment,
    kAbort,
    kGetSegmentCatalog,
    kGetSequenceCatalog,
    kCount
};

const Operation& Row(Op op);
// Every row, in the order of Op.
std::span<const Operation> Rows();

// The driver flag the row passes for the caller's flag.
int32_t FlagFor(const Operation& row, int32_t callersFlag);

// The one formatter of each argument kind.
std::string ArgumentText(const Operation& row, double value);
std::string ArgumentText(const Operation& row, int32_t number);
std::string ArgumentText(const Operation& row, std::string_view text);
// The reply an integer or enumerated query stands for: the number, or the reply token of index
// (empty when index is outside the table).
std::string ReplyText(const Operation& row, int32_t value);
// A real answer in FormatReal's text, a text answer as it is.
std::string ReplyText(const Operation& row, double value);
std::string ReplyText(const Operation& row, std::string_view text);

// The message the driver makes of a header and an argument: the header without its trailing
// blanks, then one blank and the argument unless it is empty.
std::string Message(std::string_view header, std::string_view argument);

} // namespace operations
