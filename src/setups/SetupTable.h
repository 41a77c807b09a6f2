#pragma once

#include "instrument/TokenTables.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class CInstrument;

// Every setting the panels show, generator and companion module, as data: the header a setup
// file writes it with, what kind of argument it takes, and the instrument operations that read
// and set it. The rows stand in the order that, played back after *RST, gives the same state:
// what limits a later setting (reference, function, range, load, units) comes before it, and
// the output is switched on last.
namespace setup {

enum class SettingKind {
    kChoice,       // a token of the row's table; the operations take its index
    kNumber,       // a decimal integer
    kValue,        // a real number
    kValuePair,    // two real numbers as "first,second"
    kFilterCorner, // the output filter's corner (MIN, MAX), written only while the filter is on
    kFilterState,  // the output filter off (0) or on (1)
};

struct SettingRow {
    const char* header;  // short form, as a setup file writes it
    const char* pattern; // every form the module takes, in SCPI notation
    SettingKind kind;
    tokens::TokenList tokens; // kChoice and kFilterCorner
    bool companion;           // a setting of the K2261
    bool skipWhileDc;         // not asked or written while the function is DC
    // Exactly one pair is set: the index pair for choices, numbers and the filter, the value
    // pair for values (the second value unused but for kValuePair).
    void (*readIndex)(CInstrument&, int16_t&);
    void (*writeIndex)(CInstrument&, int16_t);
    void (*readValues)(CInstrument&, double&, double&);
    void (*writeValues)(CInstrument&, double, double);
};

std::span<const SettingRow> SettingRows();

// Whether two headers are the same, compared without regard to case as SCPI compares them.
bool SameHeader(std::string_view a, std::string_view b);

// The row whose pattern takes the header in any form the module takes; nullptr for none.
const SettingRow* FindSettingRow(std::string_view header);

// The argument that sets the row to what the instrument holds now, or nothing when the row is
// not written in this state (the filter's corner while the filter is off). Raises
// CInstrumentError when the instrument fails; answers nothing with a reason in *problem when the
// instrument answers a value the row cannot write.
std::optional<std::string> ReadSettingArgument(CInstrument& instrument, const SettingRow& row,
                                               std::string* problem = nullptr);

// Sets the row from an argument text, as the instrument would take it; false when the text is
// not a value of the row (nothing is set then).
bool WriteSettingArgument(CInstrument& instrument, const SettingRow& row,
                          std::string_view argument);

// A real number in the C locale with an optional sign; nothing unless the whole text is one.
std::optional<double> ParseReal(std::string_view text);

} // namespace setup
