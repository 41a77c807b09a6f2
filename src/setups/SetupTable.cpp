/*
 * Ties each saved setting to its SCPI header and to the instrument calls that read and write it,
 * and converts between their values and the text after the header. A row in kRows carries either
 * index functions or value functions, the other pair being null, and that decides which path
 * ReadSettingArgument and WriteSettingArgument take. Index rows go through a token list or a plain
 * integer, value rows through one or two reals. The order of the rows is the order in which a
 * setup is written, and so the order in which it is played back.
 */
#include "setups/SetupTable.h"

#include "instrument/Instrument.h"
#include "instrument/OperationTable.h"
#include "instrument/SettingCodes.h"
#include "platform/numbers/RealText.h"
#include "setups/ScpiHeaderPattern.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace setup {

namespace {

using operations::Op;

// Setups are written and played back with error checking on.
constexpr int32_t kChecked = 1;

// Positions 0 and 1 are the 250 kHz and 10 MHz corners, one less than the filter's own index,
// whose 0 is off.
constexpr const char* kFilterCornerTokens[] = {"MIN", "MAX"};
// The port's calls take an index, not the figure on the bus: index 1 goes out as "20".
constexpr const char* kOutput2AttenuationTokens[] = {"0", "20"};
constexpr const char* kFilterStateTokens[] = {"0", "1"};

using ReadIndex = void (*)(CInstrument&, int16_t&);
using WriteIndex = void (*)(CInstrument&, int16_t);
using Index = void (CInstrument::*)(int16_t&);
using SetIndex = void (CInstrument::*)(int16_t, int32_t);

// Fills in a row that works with an index: the value functions stay null, and the row is saved
// whether or not the function is DC.
SettingRow Indexed(const char* header, const char* pattern, SettingKind kind,
                   tokens::TokenList table, bool companion, ReadIndex read, WriteIndex write) {
    return {header, pattern, kind, table, companion, false, read, write, nullptr, nullptr};
}

// Rows are built from the instrument's operation table by these, so a setup saves and recalls
// through the same rows the instruments send from, and the table reads as one line per setting.
template <Op get, Op set>
SettingRow Choice(const char* header, const char* pattern, tokens::TokenList table,
                  bool companion = false) {
    // get and set are template arguments, so the lambdas capture nothing and convert to the plain
    // function pointers a row holds. operations::Row is called when a lambda runs, not while kRows
    // is being built.
    return Indexed(
        header, pattern, SettingKind::kChoice, table, companion,
        [](CInstrument& i, int16_t& v) { operations::Row(get).getInteger(i, v); },
        [](CInstrument& i, int16_t v) { operations::Row(set).setInteger(i, v, kChecked); });
}

// For settings whose integer is itself the argument, with no token list between: a state of 1 is
// written as "1".
template <Op get, Op set>
SettingRow Number(const char* header, const char* pattern, bool companion = false) {
    return Indexed(
        header, pattern, SettingKind::kNumber, {}, companion,
        [](CInstrument& i, int16_t& v) { operations::Row(get).getInteger(i, v); },
        [](CInstrument& i, int16_t v) { operations::Row(set).setInteger(i, v, kChecked); });
}

// The companion module's ports, whose queries answer a number, straight through their members.
template <Index get, SetIndex set>
SettingRow Port(const char* header, const char* pattern, tokens::TokenList table) {
    // The fixed true before the lambdas marks every port as the companion's, so ComposeSetup
    // leaves them out when that module is absent.
    return Indexed(
        header, pattern, SettingKind::kChoice, table, true,
        [](CInstrument& i, int16_t& v) { (i.*get)(v); },
        [](CInstrument& i, int16_t v) { (i.*set)(v, kChecked); });
}

// The value functions pass two doubles so that single reals and the FSK pair share one signature;
// a single real uses the first and ignores the second.
template <Op get, Op set>
SettingRow Real(const char* header, const char* pattern, bool companion = false,
                bool skipWhileDc = false) {
    return {header,
            pattern,
            SettingKind::kValue,
            {},
            companion,
            skipWhileDc,
            nullptr,
            nullptr,
            [](CInstrument& i, double& v, double&) { operations::Row(get).getReal(i, v); },
            [](CInstrument& i, double v, double) { operations::Row(set).setReal(i, v, kChecked); }};
}

// One command carries both frequencies, so one row reads and writes them together, and
// WriteSettingArgument splits them at the comma.
SettingRow FskFrequencies() {
    return {"SOUR:FREQ:FSK",
            "[SOURce:]FREQuency:FSKey",
            SettingKind::kValuePair,
            {},
            false,
            false,
            nullptr,
            nullptr,
            [](CInstrument& i, double& a, double& b) { i.GetFskFrequencies(a, b); },
            [](CInstrument& i, double a, double b) { i.SetFskFrequencies(a, b, kChecked); }};
}

// The filter is one setting of the panels (off, 250 kHz, 10 MHz) but two commands on the bus.
SettingRow Filter(const char* header, const char* pattern, SettingKind kind,
                  tokens::TokenList table) {
    // Both filter rows read and write the same filter index; only the kind tells ReadIndexArgument
    // and WriteIndexArgument which of the two commands is meant.
    return {header,
            pattern,
            kind,
            table,
            false,
            false,
            [](CInstrument& i, int16_t& v) { i.GetOutputFilter(v); },
            [](CInstrument& i, int16_t v) { i.SetOutputFilter(v, kChecked); },
            nullptr,
            nullptr};
}

// Keep the order when adding rows, since a recall follows it. The voltage unit stands before the
// amplitude and the offset, and the PM unit before the deviation, so each number arrives with its
// unit already in force. The filter's corner stands before its state, which keeps the corner it
// finds. The output states come last, after the settings that shape the signal.
const std::array kRows{
    Choice<Op::kGetReferenceSource, Op::kSetReferenceSource>(
        "SOUR:ROSC:SOUR", "[SOURce:]ROSCillator:SOURce", tokens::kReferenceSourceTokens),
    Real<Op::kGetExternalReferenceFrequency, Op::kSetExternalReferenceFrequency>(
        "SOUR:ROSC:FREQ:EXT", "[SOURce:]ROSCillator:FREQuency:EXTernal"),
    Choice<Op::kGetFunction, Op::kSetFunction>("SOUR:FUNC", "[SOURce:]FUNCtion[:SHAPe]",
                                               tokens::kFunctionTokens),
    Number<Op::kGetFrequencyRange, Op::kSetFrequencyRange>("SOUR:FREQ:RANG",
                                                           "[SOURce:]FREQuency:RANGe"),
    Choice<Op::kGetFrequencyMode, Op::kSetFrequencyMode>(
        "SOUR:FREQ:MODE", "[SOURce:]FREQuency:MODE", tokens::kFrequencyModeTokens),
    Choice<Op::kGetOutputImpedance, Op::kSetOutputImpedance>("OUTP:IMP", "OUTPut:IMPedance",
                                                             tokens::kOutputImpedanceTokens),
    Choice<Op::kGetOutputLoad, Op::kSetOutputLoad>("OUTP:LOAD", "OUTPut:LOAD",
                                                   tokens::kOutputLoadTokens),
    Filter("OUTP:FILT:LPAS:FREQ", "OUTPut:FILTer[:LPASs]:FREQuency", SettingKind::kFilterCorner,
           kFilterCornerTokens),
    Filter("OUTP:FILT:LPAS:STAT", "OUTPut:FILTer[:LPASs][:STATe]", SettingKind::kFilterState,
           kFilterStateTokens),
    Choice<Op::kGetVoltageUnits, Op::kSetVoltageUnits>(
        "SOUR:VOLT:UNIT", "[SOURce:]VOLTage[:LEVel][:IMMediate][:AMPLitude]:UNIT[:VOLTage]",
        tokens::kVoltageUnitsTokens),
    Real<Op::kGetAmplitude, Op::kSetAmplitude>("VOLT",
                                               "[SOURce:]VOLTage[:LEVel][:IMMediate][:AMPLitude]"),
    Real<Op::kGetOffset, Op::kSetOffset>("VOLT:OFFS",
                                         "[SOURce:]VOLTage[:LEVel][:IMMediate]:OFFSet"),
    Real<Op::kGetFrequency, Op::kSetFrequency>("SOUR:FREQ", "[SOURce:]FREQuency[:CW|:FIXed]", false,
                                               true),
    Real<Op::kGetStartFrequency, Op::kSetStartFrequency>("SOUR:FREQ:STAR",
                                                         "[SOURce:]FREQuency:STARt"),
    Real<Op::kGetStopFrequency, Op::kSetStopFrequency>("SOUR:FREQ:STOP", "[SOURce:]FREQuency:STOP"),
    Real<Op::kGetSweepTime, Op::kSetSweepTime>("SOUR:SWE:TIME", "[SOURce:]SWEep:TIME"),
    Choice<Op::kGetSweepSpacing, Op::kSetSweepSpacing>("SOUR:SWE:SPAC", "[SOURce:]SWEep:SPACing",
                                                       tokens::kSweepSpacingTokens),
    Choice<Op::kGetFskSource, Op::kSetFskSource>(
        "SOUR:FREQ:FSK:SOUR", "[SOURce:]FREQuency:FSKey:SOURce", tokens::kFskSourceTokens),
    FskFrequencies(),
    Choice<Op::kGetRampPolarity, Op::kSetRampPolarity>("SOUR:RAMP:POL", "[SOURce:]RAMP:POLarity",
                                                       tokens::kRampPolarityTokens),
    Choice<Op::kGetPmUnits, Op::kSetPmUnits>("SOUR:PM:UNIT", "[SOURce:]PM:UNIT[:ANGLe]",
                                             tokens::kPmUnitsTokens),
    Real<Op::kGetPmDeviation, Op::kSetPmDeviation>("SOUR:PM:DEV", "[SOURce:]PM:DEViation"),
    Choice<Op::kGetPmSource, Op::kSetPmSource>("SOUR:PM:SOUR", "[SOURce:]PM:SOURce",
                                               tokens::kPmSourceTokens),
    Choice<Op::kGetPmState, Op::kSetPmState>("SOUR:PM:STAT", "[SOURce:]PM:STATe",
                                             tokens::kPmStateTokens),
    Port<&CInstrument::GetInput1Impedance, &CInstrument::SetInput1Impedance>(
        "INP1:IMP", "INPut1:IMPedance", tokens::kInputImpedanceTokens),
    Port<&CInstrument::GetInput2Impedance, &CInstrument::SetInput2Impedance>(
        "INP2:IMP", "INPut2:IMPedance", tokens::kInputImpedanceTokens),
    Number<Op::kGetInput1Attenuation, Op::kSetInput1Attenuation>("INP1:ATT", "INPut1:ATTenuation",
                                                                 true),
    Number<Op::kGetInput2Attenuation, Op::kSetInput2Attenuation>("INP2:ATT", "INPut2:ATTenuation",
                                                                 true),
    Port<&CInstrument::GetOutput2Impedance, &CInstrument::SetOutput2Impedance>(
        "OUTP2:IMP", "OUTPut2:IMPedance", tokens::kOutput2ImpedanceTokens),
    Port<&CInstrument::GetOutput3Impedance, &CInstrument::SetOutput3Impedance>(
        "OUTP3:IMP", "OUTPut3:IMPedance", tokens::kOutput34ImpedanceTokens),
    Port<&CInstrument::GetOutput4Impedance, &CInstrument::SetOutput4Impedance>(
        "OUTP4:IMP", "OUTPut4:IMPedance", tokens::kOutput34ImpedanceTokens),
    Port<&CInstrument::GetOutput2Attenuation, &CInstrument::SetOutput2Attenuation>(
        "OUTP2:ATT", "OUTPut2:ATTenuation", kOutput2AttenuationTokens),
    Real<Op::kGetOutput2Offset, Op::kSetOutput2Offset>(
        "SOUR2:VOLT:LEV:IMM:OFFS", "SOURce2:VOLTage[:LEVel][:IMMediate]:OFFSet", true),
    Number<Op::kGetOutput2State, Op::kSetOutput2State>("OUTP2:STAT", "OUTPut2[:STATe]", true),
    Number<Op::kGetOutputState, Op::kSetOutputState>("OUTP:STAT", "OUTPut[:STATe]"),
};

// The position of the token in the table, compared without regard to case; -1 for none.
int16_t TokenIndex(tokens::TokenList table, std::string_view token) {
    // Tokens are compared as whole words; the short and long forms that headers have do not apply
    // here.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (SameHeader(table[i], token)) {
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}

// The whole text must be an integer that fits 16 bits: "+2" gives 2, while "2.5", "40000" and an
// empty text give nothing. The plus sign is removed because from_chars does not take one.
std::optional<int16_t> ParseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string Unwritable(const SettingRow& row) {
    return std::string("The instrument's ") + row.header + " is a value a setup cannot write back.";
}

std::optional<std::string> ReadIndexArgument(CInstrument& instrument, const SettingRow& row,
                                             std::string* problem) {
    int16_t index = -1;
    row.readIndex(instrument, index);
    // A position without a token is reported through problem, which may be null when the caller
    // does not want the reason.
    auto tokenOf = [&](int16_t position) -> std::optional<std::string> {
        if (const char* token = tokens::SendToken(row.tokens, position)) {
            return token;
        }
        if (problem != nullptr) {
            *problem = Unwritable(row);
        }
        return std::nullopt;
    };
    switch (row.kind) {
    case SettingKind::kNumber:
        return std::to_string(index);
    case SettingKind::kFilterCorner:
        // There is no corner to write while the filter is off. The cleared problem lets
        // ComposeSetup skip this line rather than give up, and the state row then writes "0".
        if (index == 0) {
            if (problem != nullptr) {
                problem->clear();
            }
            return std::nullopt;
        }
        // Index 1 (250 kHz) gives position 0, "MIN"; index 2 (10 MHz) gives position 1, "MAX".
        return tokenOf(static_cast<int16_t>(index - 1));
    case SettingKind::kFilterState:
        // Both corners count as on: 1 and 2 give "1", 0 gives "0". A negative index is handed on
        // unchanged rather than turned into either state.
        return tokenOf(index > 0 ? 1 : index);
    default:
        return tokenOf(index);
    }
}

bool WriteIndexArgument(CInstrument& instrument, const SettingRow& row, std::string_view argument) {
    if (row.kind == SettingKind::kNumber) {
        const auto number = ParseNumber(argument);
        if (number) {
            row.writeIndex(instrument, *number);
        }
        return number.has_value();
    }
    const int16_t index = TokenIndex(row.tokens, argument);
    if (index < 0) {
        return false;
    }
    if (row.kind == SettingKind::kChoice) {
        row.writeIndex(instrument, index);
        return true;
    }
    // The filter: its corner switches it on at that corner; its state keeps the corner it has,
    // the upper one when it had none.
    int16_t current = 0;
    row.readIndex(instrument, current);
    if (row.kind == SettingKind::kFilterCorner) {
        // "MIN" is position 0 and gives the 250 kHz corner itself; "MAX" is position 1 and gives
        // the next index.
        row.writeIndex(instrument, static_cast<int16_t>(OutputFilterCode::kCorner250kHz + index));
    } else if (index == OnOffCode::kOff) {
        row.writeIndex(instrument, OutputFilterCode::kOff);
    } else {
        // After a corner line of "MIN", a state line of "1" therefore writes 250 kHz again and
        // does not move the filter to 10 MHz.
        row.writeIndex(instrument, current != OutputFilterCode::kOff
                                       ? current
                                       : int16_t{OutputFilterCode::kCorner10MHz});
    }
    return true;
}

} // namespace

bool SameHeader(std::string_view a, std::string_view b) {
    // With both ends given, std::equal also answers false for texts of different lengths. 32 is
    // the distance between small and capital letters in ASCII.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
        return upper(x) == upper(y);
    });
}

std::span<const SettingRow> SettingRows() {
    return kRows;
}

// Patterns are tried in table order and the first match is returned, or null for none.
// "SOUR2:VOLT:OFFS" passes over the VOLT:OFFS row, whose SOURce wants suffix 1, and reaches the
// companion's offset. The pointer leads into kRows, so the caller must not delete it.
const SettingRow* FindSettingRow(std::string_view header) {
    for (const SettingRow& row : kRows) {
        if (scpi_header::Matches(row.pattern, header)) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<double> ParseReal(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", so finiteness is tested separately. A unit after the
    // number, as in "5 V", leaves text over and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> ReadSettingArgument(CInstrument& instrument, const SettingRow& row,
                                               std::string* problem) {
    if (row.readIndex != nullptr) {
        return ReadIndexArgument(instrument, row, problem);
    }
    double first = 0;
    double second = 0;
    row.readValues(instrument, first, second);
    // A row with one value leaves second at 0, so the test then rests on the first alone.
    if (!std::isfinite(first) || !std::isfinite(second)) {
        if (problem != nullptr) {
            *problem = Unwritable(row);
        }
        return std::nullopt;
    }
    if (row.kind == SettingKind::kValuePair) {
        return FormatRealPair(first, second);
    }
    return FormatReal(first);
}

// False means the argument could not be understood, and in that case nothing has been written to
// the instrument.
bool WriteSettingArgument(CInstrument& instrument, const SettingRow& row,
                          std::string_view argument) {
    if (row.writeIndex != nullptr) {
        return WriteIndexArgument(instrument, row, argument);
    }
    if (row.kind == SettingKind::kValuePair) {
        const std::size_t comma = argument.find(',');
        if (comma == std::string_view::npos) {
            return false;
        }
        // "1000,2000" gives 1000 and 2000; a third value would leave text over in the second part
        // and be refused. Both are parsed before the write, so a bad second frequency leaves the
        // first one unchanged too.
        const auto first = ParseReal(argument.substr(0, comma));
        const auto second = ParseReal(argument.substr(comma + 1));
        if (!first || !second) {
            return false;
        }
        row.writeValues(instrument, *first, *second);
        return true;
    }
    const auto value = ParseReal(argument);
    if (value) {
        // The 0 only fills the second place, which a single-value row ignores.
        row.writeValues(instrument, *value, 0);
    }
    return value.has_value();
}

} // namespace setup
