// Building the messages the driver sends: header checks, joining, numbers in the C locale.
#pragma once

#include "Transport.h"

#include <optional>
#include <string>
#include <string_view>

namespace k2260::driver {

// False for text that would change how the instrument parses the message: ';' chains another
// command, CR and LF end the message, any other control character or DEL is no program data,
// '"' and '\'' open a string that swallows the rest (the chained *ESR? with it, so the reply
// never comes) and '#' opens block data. Names and list texts reach the driver from files
// anyone may have written.
bool IsSafeText(std::string_view text);
// A C string's length and IsSafeText in one pass over it (a list text is megabytes, and every
// pass over it costs); std::nullopt when it is not safe.
std::optional<std::string_view> MeasureSafeText(const char* text);

std::string_view TrimTrailingBlanks(std::string_view text);

// The header without its trailing blanks, one blank and the argument (if not empty),
// `chained` (a query chained to it, or nothing) and the line feed. An argument longer than
// kInPlaceArgument is not copied: the message refers to it.
Message BuildMessage(std::string_view header, std::string_view argument, std::string_view chained);
inline constexpr std::size_t kInPlaceArgument = 64 * 1024;

std::string FormatInteger(long long value);
// The shortest decimal text that reads back as exactly `value`, whatever the process locale
// ("1000", "0.1", "1e-07"); std::nullopt for infinities and NaN, which SCPI cannot carry.
std::optional<std::string> FormatReal(double value);

} // namespace k2260::driver
