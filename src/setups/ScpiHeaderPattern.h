#pragma once

#include <string_view>

// Command headers matched as the module matches them, against a pattern in the usual SCPI
// notation: "[SOURce:]VOLTage[:LEVel][:IMMediate]:OFFSet". Each mnemonic is taken in its short
// form (its leading capitals) or its long form (the whole word), in any case; a node in square
// brackets may be left out; '|' inside the brackets separates alternatives ("[:CW|:FIXed]"). A
// mnemonic ending in digits wants that numeric suffix ("OUTPut2"), one without wants suffix 1,
// which a header may also leave out. Common commands ("*RST") compare whole, in any case.
namespace scpi_header {

// Whether the header (a leading ':' allowed, no '?' and no argument) is one the pattern names.
// A pattern that does not follow the notation matches nothing.
bool Matches(std::string_view pattern, std::string_view header);

} // namespace scpi_header
