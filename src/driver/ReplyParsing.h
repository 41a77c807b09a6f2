// Reading what the instrument answers: numbers in any SCPI numeric form, the error queue's
// "<code>,"<text>"", the identity's firmware field, and texts into fixed buffers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace k2260::driver {

// Without its line end (LF or CR LF); the rest as the instrument sent it.
std::string_view StripLineEnd(std::string_view reply);
// Also without blanks around it: for numbers.
std::string_view TrimReply(std::string_view reply);

// "+1", "1", "-5" or "+1.00000000E+000": an integral value within [min, max].
std::optional<long long> ParseInteger(std::string_view text, long long min, long long max);
// "+5.00000000E+001", "50", "-1.5e-3": a finite value, never SCPI's not-a-number (9.91E37) or
// infinity (+/-9.9E37).
std::optional<double> ParseReal(std::string_view text);

struct ErrorEntry {
    long code = 0;
    std::string text;
};
// `-113,"Undefined header"` or `+0,"No error"`; a doubled quote in the text stands for one.
std::optional<ErrorEntry> ParseErrorEntry(std::string_view reply);

// The fourth comma-separated field of an *IDN? answer ("A.02.00" of
// "CORVENA-SYSTEMS,K2260A,0,A.02.00").
std::optional<std::string_view> FirmwareRevision(std::string_view identity);

// Copies at most size - 1 characters and a NUL; true when the text did not fit.
bool CopyText(std::string_view text, char* out, std::size_t size);

} // namespace k2260::driver
