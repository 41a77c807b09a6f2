/*
 * Maps error numbers to their texts through one constant table searched from the top.
 */
#include "scpi/ScpiError.h"

#include <array>
#include <utility>

namespace k2260sim {

namespace {

using namespace scpi_error;

// The size is spelled out, so an added row needs a larger count or the table does not compile. A
// count that is too large leaves rows of number 0 with an empty text, which are not reached
// because kNone comes first.
constexpr std::array<std::pair<int, std::string_view>, 27> kTexts{{
    {kNone, "No error"},
    {kCommand, "Command error"},
    {kInvalidCharacter, "Invalid character"},
    {kSyntax, "Syntax error"},
    {kDataType, "Data type error"},
    {kParameterNotAllowed, "Parameter not allowed"},
    {kMissingParameter, "Missing parameter"},
    {kMnemonicTooLong, "Program mnemonic too long"},
    {kUndefinedHeader, "Undefined header"},
    {kSuffixOutOfRange, "Header suffix out of range"},
    {kNumericData, "Numeric data error"},
    {kInvalidSuffix, "Invalid suffix"},
    {kSuffixNotAllowed, "Suffix not allowed"},
    {kInvalidCharacterData, "Invalid character data"},
    {kCharacterDataTooLong, "Character data too long"},
    {kStringData, "String data error"},
    {kExecution, "Execution error"},
    {kInitIgnored, "Init ignored"},
    {kSettingsConflict, "Settings conflict"},
    {kDataOutOfRange, "Data out of range"},
    {kTooMuchData, "Too much data"},
    {kIllegalParameterValue, "Illegal parameter value"},
    {kOutOfMemory, "Out of memory"},
    {kSelfTestFailed, "Self-test failed"},
    {kQueueOverflow, "Queue overflow"},
    {kInputBufferOverrun, "Input buffer overrun"},
    {kQueryInterrupted, "Query INTERRUPTED"},
}};

} // namespace

// -113 gives "Undefined header", and a number without a row falls through to the fallback. The
// returned views refer to string literals, so they stay valid for the whole run.
std::string_view ScpiErrorText(int code) {
    for (const auto& [number, text] : kTexts) {
        if (number == code) {
            return text;
        }
    }
    return "Unknown error";
}

} // namespace k2260sim
