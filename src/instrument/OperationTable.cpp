#include "instrument/OperationTable.h"

#include "instrument/Instrument.h"
#include "instrument/ScpiHeaders.h"
#include "instrument/SettingCodes.h"
#include "platform/numbers/RealText.h"

#include <array>
#include <cstddef>

namespace operations {

namespace {

using R = Remembered;
using SetMember = void (CInstrument::*)(double, int32_t);
using SetSweepMember = void (CInstrument::*)(double, int16_t, int32_t);
using GetMember = void (CInstrument::*)(double&);

constexpr int16_t kStartStop = FrequencyEditModeCode::kStartStop;

// A real setting: sent through cmdReal with the caller's flag, remembered when it has a value.
constexpr Operation RealSetting(const char* name, const char* header, double R::*real) {
    return {name,
            header,
            Argument::kReal,
            {},
            Reply::kNone,
            {},
            DriverEntry::kCmdReal,
            FlagRule::kCallers,
            FailureRule::kRaises,
            {real, nullptr, false},
            nullptr,
            nullptr};
}

template <SetMember set>
constexpr Operation SetReal(const char* name, const char* header, double R::*real = nullptr) {
    Operation row = RealSetting(name, header, real);
    row.setReal = [](CInstrument& i, double v, int32_t flag) { (i.*set)(v, flag); };
    return row;
}

template <SetSweepMember set>
constexpr Operation SetSweep(const char* name, const char* header, double R::*real) {
    Operation row = RealSetting(name, header, real);
    row.setReal = [](CInstrument& i, double v, int32_t flag) { (i.*set)(v, kStartStop, flag); };
    return row;
}

// The offsets go out with flag 1 whatever the caller gave, and a refusal never raises.
template <SetMember set>
constexpr Operation SetOffset(const char* name, const char* header, double R::*real) {
    Operation row = SetReal<set>(name, header, real);
    row.flag = FlagRule::kAlwaysOne;
    row.failure = FailureRule::kStatusOnly;
    return row;
}

// A real query; a remembered value is written into the answer before asking.
template <GetMember get>
constexpr Operation GetReal(const char* name, const char* header, double R::*real = nullptr) {
    return {name,
            header,
            Argument::kNone,
            {},
            Reply::kReal,
            {},
            DriverEntry::kCmdReal64Query,
            FlagRule::kNone,
            FailureRule::kRaises,
            {real, nullptr, false},
            nullptr,
            [](CInstrument& i, double& v) { (i.*get)(v); }};
}

// A real query whose answer is remembered, so a failed query answers the last one.
template <GetMember get>
constexpr Operation GetRememberedReal(const char* name, const char* header, double R::*real) {
    Operation row = GetReal<get>(name, header, real);
    row.remembered.fromAnswer = true;
    return row;
}

using SetIndexMember = void (CInstrument::*)(int16_t, int32_t);
using SetLongMember = void (CInstrument::*)(int32_t, int32_t);
using GetIndexMember = void (CInstrument::*)(int16_t&);

// An integer or enumerated row without its member.
constexpr Operation IntegerRow(const char* name, const char* header, Argument argument,
                               tokens::TokenList tokens, Reply reply, tokens::TokenList replies,
                               DriverEntry entry, FlagRule flag, int16_t R::*index) {
    return {name,
            header,
            argument,
            tokens,
            reply,
            replies,
            entry,
            flag,
            FailureRule::kRaises,
            {nullptr, index, false}};
}

// An enumerated setting: its token sent through cmdString with the caller's flag.
template <SetIndexMember set>
constexpr Operation SetChoice(const char* name, const tokens::EnumeratedSetting& setting,
                              int16_t R::*index = nullptr) {
    Operation row =
        IntegerRow(name, setting.setHeader, Argument::kEnumerated, setting.sendTokens, Reply::kNone,
                   {}, DriverEntry::kCmdString, FlagRule::kCallers, index);
    row.setInteger = [](CInstrument& i, int32_t v, int32_t flag) {
        (i.*set)(static_cast<int16_t>(v), flag);
    };
    return row;
}

// Its query: the reply read as text and answered as its index in the reply table.
template <GetIndexMember get>
constexpr Operation GetChoice(const char* name, const tokens::EnumeratedSetting& setting,
                              int16_t R::*index = nullptr) {
    Operation row =
        IntegerRow(name, setting.getHeader, Argument::kNone, {}, Reply::kEnumerated,
                   setting.replies, DriverEntry::kCmdStringQuery, FlagRule::kNone, index);
    row.replyBufferSize = setting.replyBufferSize;
    row.getInteger = [](CInstrument& i, int16_t& v) { (i.*get)(v); };
    return row;
}

// A number sent as a decimal integer through cmdInt with the caller's flag.
template <SetIndexMember set>
constexpr Operation SetNumber(const char* name, const char* header, int16_t R::*index = nullptr) {
    Operation row = IntegerRow(name, header, Argument::kInteger, {}, Reply::kNone, {},
                               DriverEntry::kCmdInt, FlagRule::kCallers, index);
    row.setInteger = [](CInstrument& i, int32_t v, int32_t flag) {
        (i.*set)(static_cast<int16_t>(v), flag);
    };
    return row;
}

// The same for a member that takes 32 bits (a segment holds up to 262,144 points).
template <SetLongMember set>
constexpr Operation SetLongNumber(const char* name, const char* header) {
    Operation row = IntegerRow(name, header, Argument::kInteger, {}, Reply::kNone, {},
                               DriverEntry::kCmdInt, FlagRule::kCallers, nullptr);
    row.setInteger = [](CInstrument& i, int32_t v, int32_t flag) { (i.*set)(v, flag); };
    return row;
}

template <GetIndexMember get>
constexpr Operation GetNumber(const char* name, const char* header, int16_t R::*index = nullptr) {
    Operation row = IntegerRow(name, header, Argument::kNone, {}, Reply::kInteger, {},
                               DriverEntry::kCmdInt16Query, FlagRule::kNone, index);
    row.getInteger = [](CInstrument& i, int16_t& v) { (i.*get)(v); };
    return row;
}

using SetTextMember = void (CInstrument::*)(const char*, int32_t);
using CommandMember = void (CInstrument::*)();
using GetTextMember = void (CInstrument::*)(char*);

// A text or list sent as it is through cmdString with the caller's flag.
template <SetTextMember set>
constexpr Operation SetText(const char* name, const char* header, Argument argument) {
    Operation row = IntegerRow(name, header, argument, {}, Reply::kNone, {},
                               DriverEntry::kCmdString, FlagRule::kCallers, nullptr);
    row.setText = [](CInstrument& i, const char* text, int32_t flag) { (i.*set)(text, flag); };
    return row;
}

// A header alone, through cmd.
template <CommandMember run>
constexpr Operation Command(const char* name, const char* header) {
    Operation row = IntegerRow(name, header, Argument::kNone, {}, Reply::kNone, {},
                               DriverEntry::kCmd, FlagRule::kNone, nullptr);
    row.command = [](CInstrument& i) { (i.*run)(); };
    return row;
}

// A catalog: the reply text into the caller's buffer.
template <GetTextMember get>
constexpr Operation GetCatalog(const char* name, const char* header) {
    Operation row = IntegerRow(name, header, Argument::kNone, {}, Reply::kText, {},
                               DriverEntry::kCmdStringQuery, FlagRule::kNone, nullptr);
    row.getText = [](CInstrument& i, char* buffer) { (i.*get)(buffer); };
    return row;
}

using S = Stored;

// Names where the emulated instrument keeps the row's setting.
constexpr Operation Stores(Operation row, double S::*real) {
    row.stored.real = real;
    return row;
}

constexpr Operation Stores(Operation row, int16_t S::*index) {
    row.stored.index = index;
    return row;
}

constexpr std::array<Operation, static_cast<std::size_t>(Op::kCount)> kRows{{
    SetReal<&CInstrument::SetSweepTriggerTimer>("SetSweepTriggerTimer",
                                                scpi::kSetSweepTriggerTimer),
    Stores(SetReal<&CInstrument::SetFrequency>("SetFrequency", scpi::kSetFrequency, &R::frequency),
           &S::frequency),
    Stores(GetReal<&CInstrument::GetFrequency>("GetFrequency", scpi::kGetFrequency, &R::frequency),
           &S::frequency),
    Stores(SetReal<&CInstrument::SetCwFrequency>("SetCwFrequency", scpi::kSetCwFrequency,
                                                 &R::cwFrequency),
           &S::cwFrequency),
    Stores(SetReal<&CInstrument::SetPmDeviation>("SetPmDeviation", scpi::kSetPmDeviation),
           &S::pmDeviation),
    Stores(GetReal<&CInstrument::GetPmDeviation>("GetPmDeviation", scpi::kGetPmDeviation),
           &S::pmDeviation),
    Stores(SetReal<&CInstrument::SetAmplitude>("SetAmplitude", scpi::kSetAmplitude, &R::amplitude),
           &S::amplitude),
    Stores(GetReal<&CInstrument::GetAmplitude>("GetAmplitude", scpi::kGetAmplitude, &R::amplitude),
           &S::amplitude),
    Stores(SetOffset<&CInstrument::SetOffset>("SetOffset", scpi::kSetOffset, &R::offset),
           &S::offset),
    Stores(GetReal<&CInstrument::GetOffset>("GetOffset", scpi::kGetOffset, &R::offset), &S::offset),
    Stores(SetOffset<&CInstrument::SetOutput2Offset>("SetOutput2Offset", scpi::kSetOutput2Offset,
                                                     &R::output2Offset),
           &S::output2Offset),
    Stores(GetReal<&CInstrument::GetOutput2Offset>("GetOutput2Offset", scpi::kGetOutput2Offset,
                                                   &R::output2Offset),
           &S::output2Offset),
    Stores(SetSweep<&CInstrument::SetStartFrequency>("SetStartFrequency", scpi::kSetStartFrequency,
                                                     &R::startFrequency),
           &S::startFrequency),
    Stores(GetReal<&CInstrument::GetStartFrequency>("GetStartFrequency", scpi::kGetStartFrequency,
                                                    &R::startFrequency),
           &S::startFrequency),
    Stores(SetSweep<&CInstrument::SetStopFrequency>("SetStopFrequency", scpi::kSetStopFrequency,
                                                    &R::stopFrequency),
           &S::stopFrequency),
    Stores(GetReal<&CInstrument::GetStopFrequency>("GetStopFrequency", scpi::kGetStopFrequency,
                                                   &R::stopFrequency),
           &S::stopFrequency),
    Stores(SetSweep<&CInstrument::SetCenterFrequency>(
               "SetCenterFrequency", scpi::kSetCenterFrequency, &R::centerFrequency),
           &S::centerFrequency),
    Stores(GetReal<&CInstrument::GetCenterFrequency>(
               "GetCenterFrequency", scpi::kGetCenterFrequency, &R::centerFrequency),
           &S::centerFrequency),
    Stores(SetSweep<&CInstrument::SetSpanFrequency>("SetSpanFrequency", scpi::kSetSpanFrequency,
                                                    &R::spanFrequency),
           &S::spanFrequency),
    Stores(GetReal<&CInstrument::GetSpanFrequency>("GetSpanFrequency", scpi::kGetSpanFrequency,
                                                   &R::spanFrequency),
           &S::spanFrequency),
    Stores(SetReal<&CInstrument::SetSweepTime>("SetSweepTime", scpi::kSetSweepTime, &R::sweepTime),
           &S::sweepTime),
    Stores(GetReal<&CInstrument::GetSweepTime>("GetSweepTime", scpi::kGetSweepTime, &R::sweepTime),
           &S::sweepTime),
    Stores(SetReal<&CInstrument::SetExternalReferenceFrequency>(
               "SetExternalReferenceFrequency", scpi::kSetExternalReferenceFrequency,
               &R::externalReferenceFrequency),
           &S::externalReferenceFrequency),
    Stores(GetReal<&CInstrument::GetExternalReferenceFrequency>(
               "GetExternalReferenceFrequency", scpi::kGetExternalReferenceFrequency,
               &R::externalReferenceFrequency),
           &S::externalReferenceFrequency),
    GetRememberedReal<&CInstrument::GetAmplitudeMax>("GetAmplitudeMax", scpi::kGetAmplitudeMax,
                                                     &R::amplitudeMax),
    GetReal<&CInstrument::GetAmplitudeMin>("GetAmplitudeMin", scpi::kGetAmplitudeMin),
    GetReal<&CInstrument::GetFrequencyMin>("GetFrequencyMin", scpi::kGetFrequencyMin),
    GetReal<&CInstrument::GetFrequencyMax>("GetFrequencyMax", scpi::kGetFrequencyMax),
    GetReal<&CInstrument::GetSweepTimeMin>("GetSweepTimeMin", scpi::kGetSweepTimeMin),
    GetReal<&CInstrument::GetSweepTimeMax>("GetSweepTimeMax", scpi::kGetSweepTimeMax),
    GetReal<&CInstrument::GetOffsetMin>("GetOffsetMin", scpi::kGetOffsetMin),
    GetReal<&CInstrument::GetOffsetMax>("GetOffsetMax", scpi::kGetOffsetMax),
    SetChoice<&CInstrument::SetSweepTriggerSource>("SetSweepTriggerSource",
                                                   tokens::kSweepTriggerSource),
    Stores(SetChoice<&CInstrument::SetFunction>("SetFunction", tokens::kFunction, &R::function),
           &S::function),
    Stores(GetChoice<&CInstrument::GetFunction>("GetFunction", tokens::kFunction, &R::function),
           &S::function),
    Stores(SetChoice<&CInstrument::SetFrequencyMode>("SetFrequencyMode", tokens::kFrequencyMode,
                                                     &R::frequencyMode),
           &S::frequencyMode),
    Stores(GetChoice<&CInstrument::GetFrequencyMode>("GetFrequencyMode", tokens::kFrequencyMode,
                                                     &R::frequencyMode),
           &S::frequencyMode),
    Stores(SetChoice<&CInstrument::SetRampPolarity>("SetRampPolarity", tokens::kRampPolarity),
           &S::rampPolarity),
    Stores(GetChoice<&CInstrument::GetRampPolarity>("GetRampPolarity", tokens::kRampPolarity),
           &S::rampPolarity),
    Stores(SetChoice<&CInstrument::SetPmUnits>("SetPmUnits", tokens::kPmUnits), &S::pmUnits),
    Stores(GetChoice<&CInstrument::GetPmUnits>("GetPmUnits", tokens::kPmUnits), &S::pmUnits),
    Stores(SetChoice<&CInstrument::SetPmState>("SetPmState", tokens::kPmState), &S::pmState),
    Stores(GetChoice<&CInstrument::GetPmState>("GetPmState", tokens::kPmState), &S::pmState),
    Stores(SetChoice<&CInstrument::SetPmSource>("SetPmSource", tokens::kPmSource), &S::pmSource),
    Stores(GetChoice<&CInstrument::GetPmSource>("GetPmSource", tokens::kPmSource), &S::pmSource),
    Stores(SetChoice<&CInstrument::SetSweepSpacing>("SetSweepSpacing", tokens::kSweepSpacing),
           &S::sweepSpacing),
    Stores(GetChoice<&CInstrument::GetSweepSpacing>("GetSweepSpacing", tokens::kSweepSpacing),
           &S::sweepSpacing),
    Stores(SetChoice<&CInstrument::SetVoltageUnits>("SetVoltageUnits", tokens::kVoltageUnits,
                                                    &R::voltageUnits),
           &S::voltageUnits),
    Stores(GetChoice<&CInstrument::GetVoltageUnits>("GetVoltageUnits", tokens::kVoltageUnits,
                                                    &R::voltageUnits),
           &S::voltageUnits),
    Stores(SetChoice<&CInstrument::SetSweepDirection>("SetSweepDirection", tokens::kSweepDirection,
                                                      &R::sweepDirection),
           &S::sweepDirection),
    Stores(GetChoice<&CInstrument::GetSweepDirection>("GetSweepDirection", tokens::kSweepDirection,
                                                      &R::sweepDirection),
           &S::sweepDirection),
    Stores(SetChoice<&CInstrument::SetReferenceSource>(
               "SetReferenceSource", tokens::kReferenceSource, &R::referenceSource),
           &S::referenceSource),
    Stores(GetChoice<&CInstrument::GetReferenceSource>(
               "GetReferenceSource", tokens::kReferenceSource, &R::referenceSource),
           &S::referenceSource),
    Stores(SetChoice<&CInstrument::SetOutputImpedance>(
               "SetOutputImpedance", tokens::kOutputImpedance, &R::outputImpedance),
           &S::outputImpedance),
    Stores(GetChoice<&CInstrument::GetOutputImpedance>(
               "GetOutputImpedance", tokens::kOutputImpedance, &R::outputImpedance),
           &S::outputImpedance),
    Stores(SetChoice<&CInstrument::SetOutputLoad>("SetOutputLoad", tokens::kOutputLoad,
                                                  &R::outputLoad),
           &S::outputLoad),
    Stores(GetChoice<&CInstrument::GetOutputLoad>("GetOutputLoad", tokens::kOutputLoad,
                                                  &R::outputLoad),
           &S::outputLoad),
    Stores(SetChoice<&CInstrument::SetFskSource>("SetFskSource", tokens::kFskSource, &R::fskSource),
           &S::fskSource),
    Stores(GetChoice<&CInstrument::GetFskSource>("GetFskSource", tokens::kFskSource, &R::fskSource),
           &S::fskSource),
    Stores(SetNumber<&CInstrument::SetOutputState>("SetOutputState", scpi::kSetOutputState,
                                                   &R::outputState),
           &S::outputState),
    Stores(GetNumber<&CInstrument::GetOutputState>("GetOutputState", scpi::kGetOutputState,
                                                   &R::outputState),
           &S::outputState),
    Stores(SetNumber<&CInstrument::SetOutputAmplitudeMode>(
               "SetOutputAmplitudeMode", scpi::kSetOutputAmplitudeMode, &R::outputAmplitudeMode),
           &S::outputAmplitudeMode),
    Stores(GetNumber<&CInstrument::GetOutputAmplitudeMode>(
               "GetOutputAmplitudeMode", scpi::kGetOutputAmplitudeMode, &R::outputAmplitudeMode),
           &S::outputAmplitudeMode),
    Stores(
        SetNumber<&CInstrument::SetFrequencyRange>("SetFrequencyRange", scpi::kSetFrequencyRange),
        &S::frequencyRange),
    Stores(
        GetNumber<&CInstrument::GetFrequencyRange>("GetFrequencyRange", scpi::kGetFrequencyRange),
        &S::frequencyRange),
    Stores(SetNumber<&CInstrument::SetAmState>("SetAmState", scpi::kSetAmState, &R::amState),
           &S::amState),
    Stores(GetNumber<&CInstrument::GetAmState>("GetAmState", scpi::kGetAmState, &R::amState),
           &S::amState),
    Stores(SetNumber<&CInstrument::SetPmEnable>("SetPmEnable", scpi::kSetPmEnable, &R::pmEnable),
           &S::pmEnable),
    Stores(GetNumber<&CInstrument::GetPmEnable>("GetPmEnable", scpi::kGetPmEnable, &R::pmEnable),
           &S::pmEnable),
    Stores(SetNumber<&CInstrument::SetInput1Attenuation>(
               "SetInput1Attenuation", scpi::kSetInput1Attenuation, &R::input1Attenuation),
           &S::input1Attenuation),
    Stores(GetNumber<&CInstrument::GetInput1Attenuation>(
               "GetInput1Attenuation", scpi::kGetInput1Attenuation, &R::input1Attenuation),
           &S::input1Attenuation),
    Stores(SetNumber<&CInstrument::SetInput2Attenuation>(
               "SetInput2Attenuation", scpi::kSetInput2Attenuation, &R::input2Attenuation),
           &S::input2Attenuation),
    Stores(GetNumber<&CInstrument::GetInput2Attenuation>(
               "GetInput2Attenuation", scpi::kGetInput2Attenuation, &R::input2Attenuation),
           &S::input2Attenuation),
    Stores(SetNumber<&CInstrument::SetOutput2State>("SetOutput2State", scpi::kSetOutput2State,
                                                    &R::output2State),
           &S::output2State),
    Stores(GetNumber<&CInstrument::GetOutput2State>("GetOutput2State", scpi::kGetOutput2State,
                                                    &R::output2State),
           &S::output2State),
    SetNumber<&CInstrument::DefineSequence>("DefineSequence", scpi::kDefineSequence),
    SetLongNumber<&CInstrument::DefineSegment>("DefineSegment", scpi::kDefineSegment),
    SetText<&CInstrument::SetUserFunction>("SetUserFunction", scpi::kSetUserFunction,
                                           Argument::kText),
    SetText<&CInstrument::SelectSequence>("SelectSequence", scpi::kSelectSequence, Argument::kText),
    SetText<&CInstrument::SelectSegment>("SelectSegment", scpi::kSelectSegment, Argument::kText),
    SetText<&CInstrument::SetSequenceDwellCounts>("SetSequenceDwellCounts",
                                                  scpi::kSetSequenceDwellCounts, Argument::kList),
    SetText<&CInstrument::SetSequenceSegments>("SetSequenceSegments", scpi::kSetSequenceSegments,
                                               Argument::kList),
    SetText<&CInstrument::SetFrequencyListPoints>("SetFrequencyListPoints",
                                                  scpi::kSetFrequencyListPoints, Argument::kList),
    SetText<&CInstrument::SetFrequencyListFormat>("SetFrequencyListFormat",
                                                  scpi::kSetFrequencyListFormat, Argument::kText),
    SetText<&CInstrument::SetSegmentVoltages>("SetSegmentVoltages", scpi::kSetSegmentVoltages,
                                              Argument::kList),
    Command<&CInstrument::ClearStatus>("ClearStatus", scpi::kClearStatus),
    Command<&CInstrument::SetArmCountInfinite>("SetArmCountInfinite", scpi::kSetArmCountInfinite),
    Command<&CInstrument::SetSweepCountInfinite>("SetSweepCountInfinite",
                                                 scpi::kSetSweepCountInfinite),
    Command<&CInstrument::DeleteSelectedSequence>("DeleteSelectedSequence",
                                                  scpi::kDeleteSelectedSequence),
    Command<&CInstrument::DeleteSelectedSegment>("DeleteSelectedSegment",
                                                 scpi::kDeleteSelectedSegment),
    Command<&CInstrument::Abort>("Abort", scpi::kAbort),
    GetCatalog<&CInstrument::GetSegmentCatalog>("GetSegmentCatalog", scpi::kGetSegmentCatalog),
    GetCatalog<&CInstrument::GetSequenceCatalog>("GetSequenceCatalog", scpi::kGetSequenceCatalog),
}};

} // namespace

const Operation& Row(Op op) {
    return kRows[static_cast<std::size_t>(op)];
}

std::span<const Operation> Rows() {
    return kRows;
}

int32_t FlagFor(const Operation& row, int32_t callersFlag) {
    return row.flag == FlagRule::kAlwaysOne ? 1 : callersFlag;
}

std::string ArgumentText(const Operation& /*row*/, double value) {
    return FormatReal(value);
}

std::string ArgumentText(const Operation& row, int32_t number) {
    if (row.argument == Argument::kEnumerated) {
        const char* token = tokens::SendToken(row.tokens, static_cast<int16_t>(number));
        return token != nullptr ? token : "";
    }
    return std::to_string(number);
}

std::string ArgumentText(const Operation& /*row*/, std::string_view text) {
    return std::string(text);
}

std::string ReplyText(const Operation& row, int32_t value) {
    if (row.reply == Reply::kEnumerated) {
        const char* token = tokens::SendToken(row.replies, static_cast<int16_t>(value));
        return token != nullptr ? token : "";
    }
    return std::to_string(value);
}

std::string ReplyText(const Operation& row, double value) {
    return ArgumentText(row, value);
}

std::string ReplyText(const Operation& row, std::string_view text) {
    return ArgumentText(row, text);
}

std::string Message(std::string_view header, std::string_view argument) {
    while (!header.empty() && header.back() == ' ') {
        header.remove_suffix(1);
    }
    std::string message(header);
    if (!argument.empty()) {
        message += ' ';
        message += argument;
    }
    return message;
}

} // namespace operations
