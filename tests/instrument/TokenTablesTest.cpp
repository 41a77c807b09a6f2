/*
 * Pins down the lookups that turn instrument replies into list indices and list indices into the
 * words to send. Each lookup test puts a reply into a fixed-size character buffer, as a driver
 * call would, and hands it to LookupReply with the buffer's size; -1 stands for a reply that
 * matches no entry. Numeric answers go through LookupNumber by the same convention, while
 * SendToken runs the other way and gives null for an index outside its list. The words sent and
 * the replies recognised are separate lists, so one setting can send INT1 and be answered INT.
 */
#include "instrument/TokenTables.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Copies a reply into a driver-sized buffer, as the driver would leave it.
template <std::size_t N>
std::array<char, N> DriverBuffer(const std::string& reply) {
    // The zero fill ends a shorter reply with a null; a reply of N or more characters fills the
    // array and leaves no terminator.
    std::array<char, N> buffer{};
    std::memcpy(buffer.data(), reply.data(), std::min(reply.size(), N));
    return buffer;
}

// The array has the FSK source's size for every setting, but the lookup is told the setting's own
// size. A setting whose replyBufferSize exceeded the array's would let the lookup run beyond it.
int16_t Lookup(const tokens::EnumeratedSetting& setting, const std::string& reply) {
    auto buffer = DriverBuffer<tokens::kFskSourceReplyBufferSize>(reply);
    return tokens::LookupReply(setting.replies, buffer.data(), setting.replyBufferSize);
}

struct ReplyCase {
    const char* name;
    const tokens::EnumeratedSetting& setting;
    std::string reply;
    int16_t index;
};

TEST(TokenLookup, RepliesMapToTheirIndex) {
    // One line feed at most is taken off before an exact comparison: "SIN\n" becomes "SIN" and
    // gives 1, while "SIN\n\n" still holds a line feed and gives -1.
    const ReplyCase cases[] = {
        {"plain", tokens::kFunction, "SIN", 1},
        {"one line feed removed", tokens::kFunction, "SIN\n", 1},
        {"only one line feed removed", tokens::kFunction, "SIN\n\n", -1},
        {"case-sensitive", tokens::kFunction, "sin", -1},
        {"no prefix match", tokens::kFunction, "SINE", -1},
        {"no blank trimming", tokens::kFunction, "SIN ", -1},
        {"carriage return kept", tokens::kFunction, "SIN\r\n", -1},
        {"empty", tokens::kFunction, "", -1},
        {"last entry", tokens::kFunction, "USER", 5},
        {"reference INT is index 0", tokens::kReferenceSource, "INT\n", 0},
        {"reference INT1 is not a reply", tokens::kReferenceSource, "INT1", -1},
        {"reference INT2", tokens::kReferenceSource, "INT2", 1},
        {"PM state answers digits", tokens::kPmState, "1\n", 1},
        {"PM state token is not a reply", tokens::kPmState, "ON", -1},
        {"impedance in exponent form", tokens::kOutputImpedance, "+7.50000000E+001\n", 1},
        {"impedance token is not a reply", tokens::kOutputImpedance, "75", -1},
        {"infinite load", tokens::kOutputLoad, "+9.90000000E+037", 2},
        {"FSK source", tokens::kFskSource, "TTLT7\n", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lookup(c.setting, c.reply), c.index);
    }
}

TEST(TokenLookup, OverLongFskReplyIsRejectedEvenWhenItsStartMatches) {
    // 19 characters fit the ordinary reply buffer; one more makes the reply unrecognisable.
    const char* entries[] = {"TTLT0", "TTLT0xxxxxxxxxxxxxx", "TTLT0xxxxxxxxxxxxxxx"};
    // Both arrays hold 100 characters, so the length of the reply decides and not the room around
    // it. The longer text is itself an entry, so its -1 can come only from the length limit.
    auto fits = DriverBuffer<100>(entries[1]);
    auto tooLong = DriverBuffer<100>(entries[2]);
    // The answer is 1 and not 0, because entry 0 is merely the start of the reply.
    EXPECT_EQ(tokens::LookupReply(entries, fits.data(), fits.size()), 1);
    EXPECT_EQ(tokens::LookupReply(entries, tooLong.data(), tooLong.size()), -1);
}

TEST(TokenLookup, UnterminatedBufferIsNotReadPastItsEnd) {
    std::array<char, tokens::kReplyBufferSize> full;
    // No null anywhere, so only the size passed in can stop the search for the end of the reply.
    full.fill('S');
    EXPECT_EQ(tokens::LookupReply(tokens::kFunction.replies, full.data(), full.size()), -1);
    EXPECT_EQ(tokens::LookupReply(tokens::kFunction.replies, nullptr, 20), -1);
}

TEST(TokenLookup, FirstEqualEntryWins) {
    // "A" stands at 0 and at 2; a search that kept the last match would give 2.
    const char* entries[] = {"A", "B", "A"};
    auto buffer = DriverBuffer<20>("A");
    EXPECT_EQ(tokens::LookupReply(entries, buffer.data(), buffer.size()), 0);
}

TEST(TokenLookup, EverySettableTokenOfAQueryableSettingIsRecognisedAtItsIndex) {
    // Where the query recognises the same words it sends, the round trip must close.
    const tokens::EnumeratedSetting* sameWords[] = {
        &tokens::kFunction,     &tokens::kFrequencyMode,  &tokens::kRampPolarity,
        &tokens::kPmUnits,      &tokens::kPmSource,       &tokens::kSweepSpacing,
        &tokens::kVoltageUnits, &tokens::kSweepDirection, &tokens::kFskSource};
    for (const auto* setting : sameWords) {
        SCOPED_TRACE(setting->setHeader);
        // With unequal lists an index would mean different things when sending and when reading.
        // The assertion ends the whole test, so later settings then go unchecked.
        ASSERT_EQ(setting->sendTokens.size(), setting->replies.size());
        for (std::size_t i = 0; i < setting->sendTokens.size(); ++i) {
            EXPECT_EQ(Lookup(*setting, std::string(setting->sendTokens[i]) + "\n"),
                      static_cast<int16_t>(i));
        }
    }
}

TEST(SendToken, IndexPicksTokenAndOutOfRangeGivesNothing) {
    EXPECT_STREQ(tokens::SendToken(tokens::kReferenceSource.sendTokens, 0), "INT1");
    EXPECT_STREQ(tokens::SendToken(tokens::kOutputLoad.sendTokens, 2), "INF");
    EXPECT_STREQ(tokens::SendToken(tokens::kSweepTriggerSource.sendTokens, 3), "TIM");
    EXPECT_STREQ(tokens::SendToken(tokens::kInput1Impedance.sendTokens, 2), "1E6");
    // The function list has indices 0 to 5, with USER last, so 6 is the first one beyond it.
    EXPECT_EQ(tokens::SendToken(tokens::kFunction.sendTokens, 6), nullptr);
    EXPECT_EQ(tokens::SendToken(tokens::kFunction.sendTokens, -1), nullptr);
}

TEST(NumberLookup, ImpedanceAndFilterAnswersMapByExactEquality) {
    struct Case {
        const char* name;
        tokens::NumberList answers;
        double answer;
        int16_t index;
    };
    // An index counts within its own list: output 2 starts with 0, which puts 50 at 1. The filter
    // list holds 0 and the two corner frequencies, so a bare state of 1 names no entry.
    const Case cases[] = {
        {"input 1 MOhm", tokens::kInput1Impedance.answers, 1000000, 2},
        {"input 75", tokens::kInput2Impedance.answers, 75, 1},
        {"output 2 zero", tokens::kOutput2Impedance.answers, 0, 0},
        {"output 2 50", tokens::kOutput2Impedance.answers, 50, 1},
        {"output 3 75", tokens::kOutput3Impedance.answers, 75, 1},
        {"output 4 has no MOhm", tokens::kOutput4Impedance.answers, 1000000, -1},
        {"near is not equal", tokens::kInput1Impedance.answers, 50.000001, -1},
        {"filter off", tokens::kOutputFilterAnswers, 0, 0},
        {"filter 250 kHz", tokens::kOutputFilterAnswers, 250000, 1},
        {"filter 10 MHz", tokens::kOutputFilterAnswers, 10000000, 2},
        {"filter state 1 alone", tokens::kOutputFilterAnswers, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tokens::LookupNumber(c.answers, c.answer), c.index);
    }
}

TEST(OutputFilterChoices, OffSendsOnlyTheStateAndCornersSendFrequencyFirst) {
    // A null frequency token marks the choice that has no frequency to send.
    EXPECT_EQ(tokens::kOutputFilterChoices[0].frequencyToken, nullptr);
    EXPECT_STREQ(tokens::kOutputFilterChoices[0].stateToken, "0");
    // The choices share their indices with kOutputFilterAnswers: MIN at 1 goes with 250000, MAX at
    // 2 with 10000000.
    EXPECT_STREQ(tokens::kOutputFilterChoices[1].frequencyToken, "MIN");
    EXPECT_STREQ(tokens::kOutputFilterChoices[2].frequencyToken, "MAX");
    EXPECT_STREQ(tokens::kOutputFilterChoices[2].stateToken, "1");
}

} // namespace
