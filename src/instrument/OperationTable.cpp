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

constexpr std::array<Operation, static_cast<std::size_t>(Op::kCount)> kRows{{
    SetReal<&CInstrument::SetSweepTriggerTimer>("SetSweepTriggerTimer",
                                                scpi::kSetSweepTriggerTimer),
    SetReal<&CInstrument::SetFrequency>("SetFrequency", scpi::kSetFrequency, &R::frequency),
    GetReal<&CInstrument::GetFrequency>("GetFrequency", scpi::kGetFrequency, &R::frequency),
    SetReal<&CInstrument::SetCwFrequency>("SetCwFrequency", scpi::kSetCwFrequency, &R::cwFrequency),
    SetReal<&CInstrument::SetPmDeviation>("SetPmDeviation", scpi::kSetPmDeviation),
    GetReal<&CInstrument::GetPmDeviation>("GetPmDeviation", scpi::kGetPmDeviation),
    SetReal<&CInstrument::SetAmplitude>("SetAmplitude", scpi::kSetAmplitude, &R::amplitude),
    GetReal<&CInstrument::GetAmplitude>("GetAmplitude", scpi::kGetAmplitude, &R::amplitude),
    SetOffset<&CInstrument::SetOffset>("SetOffset", scpi::kSetOffset, &R::offset),
    GetReal<&CInstrument::GetOffset>("GetOffset", scpi::kGetOffset, &R::offset),
    SetOffset<&CInstrument::SetOutput2Offset>("SetOutput2Offset", scpi::kSetOutput2Offset,
                                              &R::output2Offset),
    GetReal<&CInstrument::GetOutput2Offset>("GetOutput2Offset", scpi::kGetOutput2Offset,
                                            &R::output2Offset),
    SetSweep<&CInstrument::SetStartFrequency>("SetStartFrequency", scpi::kSetStartFrequency,
                                              &R::startFrequency),
    GetReal<&CInstrument::GetStartFrequency>("GetStartFrequency", scpi::kGetStartFrequency,
                                             &R::startFrequency),
    SetSweep<&CInstrument::SetStopFrequency>("SetStopFrequency", scpi::kSetStopFrequency,
                                             &R::stopFrequency),
    GetReal<&CInstrument::GetStopFrequency>("GetStopFrequency", scpi::kGetStopFrequency,
                                            &R::stopFrequency),
    SetSweep<&CInstrument::SetCenterFrequency>("SetCenterFrequency", scpi::kSetCenterFrequency,
                                               &R::centerFrequency),
    GetReal<&CInstrument::GetCenterFrequency>("GetCenterFrequency", scpi::kGetCenterFrequency,
                                              &R::centerFrequency),
    SetSweep<&CInstrument::SetSpanFrequency>("SetSpanFrequency", scpi::kSetSpanFrequency,
                                             &R::spanFrequency),
    GetReal<&CInstrument::GetSpanFrequency>("GetSpanFrequency", scpi::kGetSpanFrequency,
                                            &R::spanFrequency),
    SetReal<&CInstrument::SetSweepTime>("SetSweepTime", scpi::kSetSweepTime, &R::sweepTime),
    GetReal<&CInstrument::GetSweepTime>("GetSweepTime", scpi::kGetSweepTime, &R::sweepTime),
    SetReal<&CInstrument::SetExternalReferenceFrequency>("SetExternalReferenceFrequency",
                                                         scpi::kSetExternalReferenceFrequency,
                                                         &R::externalReferenceFrequency),
    GetReal<&CInstrument::GetExternalReferenceFrequency>("GetExternalReferenceFrequency",
                                                         scpi::kGetExternalReferenceFrequency,
                                                         &R::externalReferenceFrequency),
    GetRememberedReal<&CInstrument::GetAmplitudeMax>("GetAmplitudeMax", scpi::kGetAmplitudeMax,
                                                     &R::amplitudeMax),
    GetReal<&CInstrument::GetAmplitudeMin>("GetAmplitudeMin", scpi::kGetAmplitudeMin),
    GetReal<&CInstrument::GetFrequencyMin>("GetFrequencyMin", scpi::kGetFrequencyMin),
    GetReal<&CInstrument::GetFrequencyMax>("GetFrequencyMax", scpi::kGetFrequencyMax),
    GetReal<&CInstrument::GetSweepTimeMin>("GetSweepTimeMin", scpi::kGetSweepTimeMin),
    GetReal<&CInstrument::GetSweepTimeMax>("GetSweepTimeMax", scpi::kGetSweepTimeMax),
    GetReal<&CInstrument::GetOffsetMin>("GetOffsetMin", scpi::kGetOffsetMin),
    GetReal<&CInstrument::GetOffsetMax>("GetOffsetMax", scpi::kGetOffsetMax),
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
