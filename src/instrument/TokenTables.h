#pragma once

#include "instrument/ScpiHeaders.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The module's enumerated settings as data: the token each index sends, the replies each query
// recognises, and the numeric answers of the queries that reply with a number. Indices are the
// positions in these tables; the panels' drop-down lists use the same positions.
namespace tokens {

using TokenList = std::span<const char* const>;
using NumberList = std::span<const double>;

// Reply buffers handed to the driver by the enumerated queries. The FSK source query uses a
// larger buffer, but its reply must still fit the ordinary one to be recognised.
inline constexpr std::size_t kReplyBufferSize = 20;
inline constexpr std::size_t kFskSourceReplyBufferSize = 100;

// An enumerated setting with its Set and query headers. getHeader is nullptr and replies empty
// for a setting that cannot be queried.
struct EnumeratedSetting {
    const char* setHeader;
    const char* getHeader;
    TokenList sendTokens;
    TokenList replies;
    std::size_t replyBufferSize;
};

// A companion-module port: its impedance query answers a number, mapped to the index by exact
// equality.
struct ImpedancePort {
    const char* setHeader;
    const char* getHeader;
    TokenList sendTokens;
    NumberList answers;
};

// The output 2 attenuation goes over the bus in dB, its index counting steps of this many.
inline constexpr int16_t kOutput2AttenuationStep = 20;

// One output filter choice: the frequency token sent first (nullptr: none, the filter is off),
// then the state token.
struct OutputFilterChoice {
    const char* frequencyToken;
    const char* stateToken;
};

// The token sent for index, or nullptr when index is outside the table.
const char* SendToken(TokenList sendTokens, int16_t index);

// The index of a reply as the driver left it in a buffer of bufferSize characters: the text up
// to the first zero byte (or the whole buffer), one trailing line feed removed, compared exactly
// and case-sensitively; the first equal entry wins. -1 when no entry is equal or the reply is
// longer than kReplyBufferSize - 1 characters.
int16_t LookupReply(TokenList replies, const char* buffer, std::size_t bufferSize);

// The index of the first entry exactly equal to answer, or -1.
int16_t LookupNumber(NumberList answers, double answer);

inline constexpr const char* kFunctionTokens[] = {"DC", "SIN", "SQU", "TRI", "RAMP", "USER"};
inline constexpr const char* kFrequencyModeTokens[] = {"CW", "FIX", "SWE", "LIST", "FSK"};
inline constexpr const char* kSweepTriggerSourceTokens[] = {"BUS", "HOLD", "LINK", "TIM"};
inline constexpr const char* kRampPolarityTokens[] = {"NORM", "INV"};
inline constexpr const char* kPmUnitsTokens[] = {"DEG", "RAD"};
inline constexpr const char* kPmStateTokens[] = {"OFF", "ON"};
inline constexpr const char* kPmStateReplies[] = {"0", "1"};
inline constexpr const char* kPmSourceTokens[] = {"DPOR", "INT", "VXI", "LBUS"};
inline constexpr const char* kSweepSpacingTokens[] = {"LOG", "LIN"};
inline constexpr const char* kVoltageUnitsTokens[] = {"DBM", "V", "VPK", "VPP", "VRMS", "W"};
inline constexpr const char* kSweepDirectionTokens[] = {"UP", "DOWN"};
inline constexpr const char* kReferenceSourceTokens[] = {"INT1",  "INT2",  "EXT",
                                                         "CLK10", "ECLT0", "ECLT1"};
// The module reports its first internal reference as "INT", though it is set as "INT1".
inline constexpr const char* kReferenceSourceReplies[] = {"INT",   "INT2",  "EXT",
                                                          "CLK10", "ECLT0", "ECLT1"};
inline constexpr const char* kOutputImpedanceTokens[] = {"50", "75"};
inline constexpr const char* kOutputImpedanceReplies[] = {"+5.00000000E+001", "+7.50000000E+001"};
inline constexpr const char* kOutputLoadTokens[] = {"50", "75", "INF"};
inline constexpr const char* kOutputLoadReplies[] = {"+5.00000000E+001", "+7.50000000E+001",
                                                     "+9.90000000E+037"};
inline constexpr const char* kFskSourceTokens[] = {"EXT",   "TTLT0", "TTLT1", "TTLT2", "TTLT3",
                                                   "TTLT4", "TTLT5", "TTLT6", "TTLT7"};

inline constexpr EnumeratedSetting kFunction{scpi::kSetFunction, scpi::kGetFunction,
                                             kFunctionTokens, kFunctionTokens, kReplyBufferSize};
inline constexpr EnumeratedSetting kFrequencyMode{scpi::kSetFrequencyMode, scpi::kGetFrequencyMode,
                                                  kFrequencyModeTokens, kFrequencyModeTokens,
                                                  kReplyBufferSize};
inline constexpr EnumeratedSetting kSweepTriggerSource{
    scpi::kSetSweepTriggerSource, nullptr, kSweepTriggerSourceTokens, {}, 0};
inline constexpr EnumeratedSetting kRampPolarity{scpi::kSetRampPolarity, scpi::kGetRampPolarity,
                                                 kRampPolarityTokens, kRampPolarityTokens,
                                                 kReplyBufferSize};
inline constexpr EnumeratedSetting kPmUnits{scpi::kSetPmUnits, scpi::kGetPmUnits, kPmUnitsTokens,
                                            kPmUnitsTokens, kReplyBufferSize};
inline constexpr EnumeratedSetting kPmState{scpi::kSetPmState, scpi::kGetPmState, kPmStateTokens,
                                            kPmStateReplies, kReplyBufferSize};
inline constexpr EnumeratedSetting kPmSource{scpi::kSetPmSource, scpi::kGetPmSource,
                                             kPmSourceTokens, kPmSourceTokens, kReplyBufferSize};
inline constexpr EnumeratedSetting kSweepSpacing{scpi::kSetSweepSpacing, scpi::kGetSweepSpacing,
                                                 kSweepSpacingTokens, kSweepSpacingTokens,
                                                 kReplyBufferSize};
inline constexpr EnumeratedSetting kVoltageUnits{scpi::kSetVoltageUnits, scpi::kGetVoltageUnits,
                                                 kVoltageUnitsTokens, kVoltageUnitsTokens,
                                                 kReplyBufferSize};
inline constexpr EnumeratedSetting kSweepDirection{scpi::kSetSweepDirection,
                                                   scpi::kGetSweepDirection, kSweepDirectionTokens,
                                                   kSweepDirectionTokens, kReplyBufferSize};
inline constexpr EnumeratedSetting kReferenceSource{
    scpi::kSetReferenceSource, scpi::kGetReferenceSource, kReferenceSourceTokens,
    kReferenceSourceReplies, kReplyBufferSize};
inline constexpr EnumeratedSetting kOutputImpedance{
    scpi::kSetOutputImpedance, scpi::kGetOutputImpedance, kOutputImpedanceTokens,
    kOutputImpedanceReplies, kReplyBufferSize};
inline constexpr EnumeratedSetting kOutputLoad{scpi::kSetOutputLoad, scpi::kGetOutputLoad,
                                               kOutputLoadTokens, kOutputLoadReplies,
                                               kReplyBufferSize};
inline constexpr EnumeratedSetting kFskSource{scpi::kSetFskSource, scpi::kGetFskSource,
                                              kFskSourceTokens, kFskSourceTokens,
                                              kFskSourceReplyBufferSize};

inline constexpr const char* kInputImpedanceTokens[] = {"50", "75", "1E6"};
inline constexpr double kInputImpedanceAnswers[] = {50, 75, 1000000};
inline constexpr const char* kOutput2ImpedanceTokens[] = {"0", "50", "75"};
inline constexpr double kOutput2ImpedanceAnswers[] = {0, 50, 75};
inline constexpr const char* kOutput34ImpedanceTokens[] = {"50", "75"};
inline constexpr double kOutput34ImpedanceAnswers[] = {50, 75};

inline constexpr ImpedancePort kInput1Impedance{scpi::kSetInput1Impedance,
                                                scpi::kGetInput1Impedance, kInputImpedanceTokens,
                                                kInputImpedanceAnswers};
inline constexpr ImpedancePort kInput2Impedance{scpi::kSetInput2Impedance,
                                                scpi::kGetInput2Impedance, kInputImpedanceTokens,
                                                kInputImpedanceAnswers};
inline constexpr ImpedancePort kOutput2Impedance{scpi::kSetOutput2Impedance,
                                                 scpi::kGetOutput2Impedance,
                                                 kOutput2ImpedanceTokens, kOutput2ImpedanceAnswers};
inline constexpr ImpedancePort kOutput3Impedance{
    scpi::kSetOutput3Impedance, scpi::kGetOutput3Impedance, kOutput34ImpedanceTokens,
    kOutput34ImpedanceAnswers};
inline constexpr ImpedancePort kOutput4Impedance{
    scpi::kSetOutput4Impedance, scpi::kGetOutput4Impedance, kOutput34ImpedanceTokens,
    kOutput34ImpedanceAnswers};

// Index 0 switches the filter off; 1 and 2 pick its 250 kHz or 10 MHz corner, then switch it on.
inline constexpr OutputFilterChoice kOutputFilterChoices[] = {
    {nullptr, "0"}, {"MIN", "1"}, {"MAX", "1"}};
// The final number the filter query reads (state 0, else the corner frequency in Hz).
inline constexpr double kOutputFilterAnswers[] = {0, 250000, 10000000};

} // namespace tokens
