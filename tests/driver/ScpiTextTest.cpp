/*
 * Checks how the driver turns headers, text arguments and numbers into the bytes of one message.
 * BuildMessage joins header, argument and suffix into up to three pieces, and a long argument
 * stays where the caller has it. IsSafeText and MeasureSafeText decide whether a text may stand in
 * a message at all, the second also giving its length. FormatReal and FormatInteger write numbers
 * that read back unchanged and do not follow the locale. The tests share no state, except that the
 * last one switches the thread's locale and must put it back.
 */
#include "ScpiText.h"

#include "support/CommaLocale.h"

#include <charconv>
#include <cstdio>
#include <gtest/gtest.h>

namespace k2260::driver {
namespace {

TEST(ScpiText, JoinsHeaderAndArgumentWithExactlyOneBlankIntoOneMessage) {
    // The three blanks after "SOUR:FUNC" shrink to one, the blank after "MODE?" goes when there is
    // no argument, and the blank inside "VOLT? MAX" stays because it belongs to the header.
    const struct {
        const char* header;
        const char* argument;
        const char* message;
    } cases[] = {
        {"SOUR:FREQ ", "1000", "SOUR:FREQ 1000"},
        {"VOLT", "1.5", "VOLT 1.5"},
        {"SOUR:FUNC   ", "SIN", "SOUR:FUNC SIN"},
        {"SOUR:LIST:SSEQ:SEQ", "a,b", "SOUR:LIST:SSEQ:SEQ a,b"},
        {"SOUR:FREQ:MODE? ", "", "SOUR:FREQ:MODE?"},
        {"INIT:IMM", "", "INIT:IMM"},
        {"VOLT? MAX", "", "VOLT? MAX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const auto plain = BuildMessage(c.header, c.argument, "");
        EXPECT_EQ(plain.head, std::string(c.message) + "\n");
        EXPECT_TRUE(plain.body.empty() && plain.tail.empty()) << "a short message is one piece";
        // The suffix goes before the line feed, so command and error query travel as one message:
        // "VOLT 1.5;*ESR?\n".
        EXPECT_EQ(BuildMessage(c.header, c.argument, ";*ESR?").head,
                  std::string(c.message) + ";*ESR?\n");
    }
}

TEST(ScpiText, ALongArgumentIsNeverCopied) {
    // One byte over the limit makes the argument a piece of its own; exactly kInPlaceArgument
    // bytes, tested below, still go into the head.
    const std::string list(kInPlaceArgument + 1, '1');
    const auto message = BuildMessage("SOUR:LIST:SEGM:VOLT ", list, ";*ESR?");
    EXPECT_EQ(message.head, "SOUR:LIST:SEGM:VOLT ");
    // Equal pointers show that the body only refers to the caller's text, so that text must
    // outlive the message.
    EXPECT_EQ(message.body.data(), list.data());
    EXPECT_EQ(message.body.size(), list.size());
    EXPECT_EQ(message.tail, ";*ESR?\n");
    const std::string fits(kInPlaceArgument, '1');
    EXPECT_EQ(BuildMessage("VOLT", fits, "").head, "VOLT " + fits + "\n");
}

TEST(ScpiText, RefusesTextThatWouldChangeTheMessage) {
    // Besides separators and control characters, quotes and '#' are refused: in SCPI they open a
    // string or a block, which would swallow what follows.
    for (const char* text : {"a;b", "a\nb", "a\rb", "a\tb", "\x7F", "seg\x01", ";*RST",
                             "\"quoted\"", "it's", "#210abcdefghij"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(IsSafeText(text));
    }
    // Bytes above 0x7F pass. Where char is signed they are negative, so a plain signed comparison
    // with 0x20 would refuse them.
    for (const char* text : {"", "SEG_1", "1,2,3", "SEG 1", "0.5,-0.5", "*IDN?", "\xE9t\xE9"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(IsSafeText(text));
    }
}

// The check runs eight bytes at a time: every byte value, at every place of a word and of the
// tail, must get the verdict it gets alone, whatever its neighbours are.
TEST(ScpiText, EveryByteGetsItsVerdictWherever) {
    const auto unsafe = [](int byte) {
        return byte < 0x20 || byte == 0x7F || byte == ';' || byte == '"' || byte == '\'' ||
               byte == '#';
    };
    std::string safeBytes;
    for (int byte = 0; byte < 256; ++byte) {
        if (!unsafe(byte)) {
            safeBytes += static_cast<char>(byte);
        }
    }
    EXPECT_TRUE(IsSafeText(safeBytes)) << "a safe byte taken for an unsafe one";
    // The neighbours include bytes with the top bit set and '!' (0x21), which lies between the
    // blank and '"'. A carry or borrow from one byte of a word into the next would show here.
    for (const char neighbour : {'a', ' ', '\x80', '\xFF', '!'}) {
        for (int byte = 0; byte < 256; ++byte) {
            // Nineteen bytes are two words of eight and a tail of three, so the byte visits each
            // place of both.
            for (std::size_t at = 0; at < 19; ++at) {
                std::string text(19, neighbour);
                text[at] = static_cast<char>(byte);
                ASSERT_EQ(IsSafeText(text), !unsafe(byte))
                    << "byte " << byte << " at " << at << " among " << int(neighbour);
            }
        }
    }
}

// Measured and checked block by block: the verdict and the length must not depend on where a
// block ends.
TEST(ScpiText, MeasuresAndChecksACStringInOnePass) {
    for (const std::size_t length : {0u, 1u, 1023u, 1024u, 1025u, 5000u}) {
        SCOPED_TRACE(length);
        std::string text(length, 'a');
        const auto measured = MeasureSafeText(text.c_str());
        ASSERT_TRUE(measured);
        EXPECT_EQ(measured->size(), length);
        // The result refers to the string passed in and is no copy of it.
        EXPECT_EQ(measured->data(), text.data());
        // An empty string has no last character to replace. Otherwise the bad one goes at the very
        // end, where a check that stops a block early would miss it.
        if (length > 0) {
            text.back() = '#';
            EXPECT_FALSE(MeasureSafeText(text.c_str()));
            EXPECT_FALSE(IsSafeText(text));
        }
    }
}

TEST(ScpiText, RealsAreShortestRoundTripText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{1000, "1000"}, {0.1, "0.1"},      {-2.5, "-2.5"},  {1e-7, "1e-07"},
                 {5.12, "5.12"}, {15e6, "1.5e+07"}, {1e21, "1e+21"}, {0, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatReal(c.value), c.text);
    }
    // These need up to 17 digits, and 4.9e-324 is the smallest double above zero. Reading the text
    // back must give the same value, not merely a close one.
    for (const double value : {0.1 + 0.2, 1.0 / 3.0, 12345678.901234567, 4.9e-324}) {
        const auto text = FormatReal(value);
        ASSERT_TRUE(text);
        double back = 0;
        std::from_chars(text->data(), text->data() + text->size(), back);
        EXPECT_EQ(back, value) << *text;
    }
    // Infinity and NaN give no text at all, so a caller must test the result before using it.
    EXPECT_FALSE(FormatReal(1.0 / 0.0));
    EXPECT_FALSE(FormatReal(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(FormatInteger(-32768), "-32768");
}

// The driver writes a real as the front panel's trace and setups write it: "%g"'s layout, with
// more digits only where six would not read back the same.
TEST(ScpiText, RealsAreWrittenAsTheFrontPanelWritesThem) {
    EXPECT_EQ(FormatReal(200000), "200000");
    EXPECT_EQ(FormatReal(0.0001), "0.0001");
    EXPECT_EQ(FormatReal(2.5e6), "2.5e+06");
    // Six digits would give 1.23457e+06, which reads back as 1234570. With seven digits the
    // exponent 6 is below the precision, so "%g" uses the plain layout.
    EXPECT_EQ(FormatReal(1234567), "1234567");
}

// A Qt program adopts the user's locale; with a decimal comma "%g" would write "1,5".
TEST(ScpiText, NumbersIgnoreACommaLocale) {
    const locale_t comma = test::OpenCommaLocale();
    if (!comma) {
        GTEST_SKIP() << "no locale with a decimal comma is installed on this machine";
    }
    // uselocale changes the calling thread only.
    const locale_t previous = uselocale(comma);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 1.5);
    // A failure here does not leave the test, so the lines that restore the locale are still
    // reached.
    EXPECT_STREQ(probe, "1,5") << "the locale in use must really write a comma";
    EXPECT_EQ(FormatReal(1.5), "1.5");
    EXPECT_EQ(FormatReal(-1234.5678), "-1234.5678");
    EXPECT_EQ(FormatInteger(1000000), "1000000");
    // The old locale goes back first, because freeing one that is still in use is undefined.
    uselocale(previous);
    freelocale(comma);
}

} // namespace
} // namespace k2260::driver
