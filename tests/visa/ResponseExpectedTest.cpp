/*
 * Checks ExpectsResponse against a table of raw messages, where a question mark counts in a header
 * but not inside quoted text or block data.
 */
#include "ResponseExpected.h"

#include <gtest/gtest.h>
#include <string_view>

namespace k2260::visa {
namespace {

bool Expects(std::string_view message) {
    return ExpectsResponse({reinterpret_cast<const std::uint8_t*>(message.data()), message.size()});
}

TEST(ResponseExpected, AQueryHeaderAsksAndDataDoesNot) {
    // A block such as #13abc has one length digit, 3, then three data bytes, so the *OPC? after it
    // is a header again; #15ab? promises five bytes and its question mark is still data.
    const struct {
        std::string_view message;
        bool expected;
    } cases[] = {
        {"*IDN?\n", true},
        {"SOUR:FREQ?", true},
        {"VOLT 1.5;*ESR?\n", true},
        {"FREQ?;:VOLT 2", true},
        {"*RST\n", false},
        {"", false},
        {"DISP:TEXT \"why?\"\n", false},
        {"DISP:TEXT 'why?'", false},
        {"DISP:TEXT \"say \"\"why?\"\"\"", false},
        {"DISP:TEXT \"a\"\"b\";*OPC?", true},
        {"DISP:TEXT \"open?", false},
        {"DATA #13a?b\n", false},
        {"DATA #13abc;*OPC?\n", true},
        {"DATA #210abcdefghij;*ESR?", true},
        {"DATA #0?? to the end", false},
        {"DATA #15ab?", false},
        {"DATA #9", false},
        {"DATA #x?", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Expects(c.message), c.expected) << c.message;
    }
}

} // namespace
} // namespace k2260::visa
