// Names that would change what the instrument is told are refused, and the message names the
// character.
#include "lists/ListNameCheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Passes names from a table to FindForbiddenNameCharacter and hands the character found to
// ForbiddenNameMessage, to see that the message names it. Ordinary names must give no character at
// all.
struct NameCase {
    const char* label;
    std::string name;
    char forbidden;
    const char* named; // what the message calls it
};

TEST(ListNameCheck, RefusesWhatEndsOrChainsAMessage) {
    // The NUL case gives its length, since a plain literal would end at the NUL and leave just
    // "A".
    const std::vector<NameCase> cases{
        {"semicolon", "A;*RST", ';', "semicolon"},
        {"double quote", "A\"B", '"', "double quote"},
        {"single quote", "A'B", '\'', "single quote"},
        {"number sign", "#12", '#', "number sign"},
        {"CR", "A\rB", '\r', "(CR)"},
        {"LF", "AB\n", '\n', "(LF)"},
        {"TAB", "A\tB", '\t', "(TAB)"},
        {"DEL", "A\x7f", '\x7f', "(DEL)"},
        {"NUL", std::string("A\0B", 3), '\0', "0x00"},
        {"ESC", "A\x1b", '\x1b', "0x1B"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto found = FindForbiddenNameCharacter(c.name);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, c.forbidden);
        EXPECT_NE(ForbiddenNameMessage(*found).find(c.named), std::string::npos)
            << ForbiddenNameMessage(*found);
    }
}

TEST(ListNameCheck, AcceptsOrdinaryNames) {
    // An empty name is accepted here. Bytes above 0x7F are negative where char is signed, so a
    // bare "less than blank" test would wrongly refuse the last name.
    for (const char* name : {"SINE", "ramp_1", "A-B.C", "x y", "", "\xe4\xf6"}) {
        EXPECT_FALSE(FindForbiddenNameCharacter(name).has_value()) << name;
    }
}

} // namespace
