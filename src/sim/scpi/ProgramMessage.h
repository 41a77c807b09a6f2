// A program message (one line from the bus) split into its program message units, each with
// its header and its parameters, as IEEE 488.2 and SCPI-99 describe them. Parsing never fails
// as a whole: a unit that breaks the syntax carries the error number to report for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k2260sim {

// The longest mnemonic (IEEE 488.2 7.6.1.4) and character data (7.7.1.4) the parser takes.
inline constexpr size_t kMaxMnemonicLength = 12;

enum class ParameterKind { kNumeric, kCharacter, kString };

struct Parameter {
    ParameterKind kind = ParameterKind::kNumeric;
    // Character data upper-cased, string data without its quotes, numeric data as received.
    std::string text;
    double number = 0;
    // The suffix unit of numeric data, upper-cased; empty when there is none.
    std::string unit;
};

struct HeaderNode {
    std::string name; // upper-cased, without the suffix
    std::optional<int> suffix;
};

struct ProgramUnit {
    std::string header;  // the header as received, for logs and fault switches
    bool common = false; // an IEEE 488.2 common command such as "*IDN?"
    bool rooted = false; // the header starts with ':'
    bool query = false;
    std::vector<HeaderNode> nodes; // a common command is one node named with its '*'
    std::vector<Parameter> params;
    int error = 0; // the parse error of this unit, 0 when it parsed
};

std::vector<ProgramUnit> ParseProgramMessage(std::string_view message);

} // namespace k2260sim
