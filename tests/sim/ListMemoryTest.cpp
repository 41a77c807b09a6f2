// Waveform memory as the bus sees it: selecting creates a name, defining sizes it, deleting
// frees it, the catalogs list what is held, and every refusal queues its error and leaves the
// memory as it was.
#include "commands/Device.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace k2260sim {
namespace {

// Segment A of four points, segment B of four points, sequence S playing both.
constexpr const char* kSegmentA = "SOUR:LIST:SEGM:SEL a;DEF 4;VOLT 0,1,0,-1";
// DEF 4 agrees with the four values after VOLT. The parts after each semicolon carry on below
// SOUR:LIST:SEGM, so one message selects, sizes and fills the segment. It also leaves B as the
// selected segment, which later rows rely on.
constexpr const char* kSegmentB = "SOUR:LIST:SEGM:SEL B;DEF 4;VOLT 1,1,1,1";
// Has to follow both segment messages, because SEQ refuses a segment that has no points. The dwell
// counts pair with the entries by position: A gets 3 and B gets 1. The lower-case s is held as S.
constexpr const char* kSequenceS = "SOUR:LIST:SSEQ:SEL s;DEF 2;SEQ A,B;DWEL:COUN 3,1";

// One row of the tables below. A row runs on a device of its own, so it must build all the memory
// it needs and can't count on another row.
struct MemoryCase {
    const char* name;
    std::vector<const char*> messages; // sent in order
    const char* query;                 // asked last
    const char* reply;
    // The complete list is compared, so an empty one asserts that nothing was refused, and an
    // extra or missing entry fails the row.
    std::vector<std::string> errors; // queued by the messages and the query, oldest first
};

// googletest constructs this fixture anew for each row, which gives each row its own device_.
class ListMemoryTest : public testing::TestWithParam<MemoryCase> {
protected:
    // Empties the error queue before the row starts, so Errors() returns just what the row itself
    // caused.
    ListMemoryTest() { device_.Execute("*CLS"); }

    // A message without a reply becomes a marker text, which keeps it apart from a query that
    // answers with an empty string. Rows that expect "" from an empty catalog depend on that
    // difference.
    std::string Ask(const std::string& message) {
        return device_.Execute(message).value_or("<no reply>");
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        // Reading SYST:ERR? takes the oldest entry out of the queue, so the loop drains it until
        // the "No error" answer. The limit of 40 ends the loop, and lets the comparison fail, if
        // that answer never comes.
        for (std::string entry = Ask("SYST:ERR?"); entry != "+0,\"No error\"" && errors.size() < 40;
             entry = Ask("SYST:ERR?")) {
            errors.push_back(entry);
        }
        return errors;
    }

    Device device_{DeviceConfig{}};
};

TEST_P(ListMemoryTest, HoldsWhatWasDefined) {
    const MemoryCase& c = GetParam();
    for (const char* message : c.messages) {
        Ask(message);
    }
    // The query goes before Errors(), so an error queued by the query itself is also in the
    // compared list.
    EXPECT_EQ(Ask(c.query), c.reply);
    EXPECT_EQ(Errors(), c.errors);
}

// googletest puts this behind the test name, as in
// Define/ListMemoryTest.HoldsWhatWasDefined/SequenceCountZero. Row names must therefore be unique
// within one table and made of letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<MemoryCase>& info) {
    return info.param.name;
}

// The prefixes leave the quoted text open: a row adds the detail and the closing quote. For
// example, kConflict + "no segment selected\"" gives -221,"Settings conflict;no segment selected".
const std::string kConflict = "-221,\"Settings conflict;";
// Ends without a semicolon, unlike its neighbours, because this error also comes without a detail.
// Rows with a detail, such as the dwell count one, add the semicolon themselves.
const std::string kOutOfRange = "-222,\"Data out of range";
const std::string kIllegal = "-224,\"Illegal parameter value;";

// The refused sizes lie just outside the limits: 3 and 262145 points for a segment, 0 and 1025
// entries for a sequence, and DEF? still answers +0 afterwards. A refused list is dropped whole:
// after DWEL:COUN 1,4097 not even the 1 is held. Segments and sequences share one set of names,
// and a refused SEL keeps the old selection, so B stays selected when SEGM:SEL S fails. In a
// query, ";:" returns to the root, and two empty catalogs answer with the bare separator ";".
INSTANTIATE_TEST_SUITE_P(
    Define, ListMemoryTest,
    testing::Values(
        MemoryCase{
            "EmptyCatalogsAnswerNothing", {}, "SOUR:LIST:SEGM:CAT?;:SOUR:LIST:SSEQ:CAT?", ";", {}},
        MemoryCase{"SelectingCreatesAnEmptySegment",
                   {"SOUR:LIST:SEGM:SEL wave1"},
                   "SOUR:LIST:SEGM:CAT?;SEL?;DEF?;VOLT:POIN?",
                   "WAVE1;\"WAVE1\";+0;+0",
                   {}},
        MemoryCase{"SelectingAgainKeepsThePoints",
                   {kSegmentA, "SOUR:LIST:SEGM:SEL B", "SOUR:LIST:SEGM:SEL A"},
                   "SOUR:LIST:SEGM:CAT?;VOLT?",
                   "A,B;+0.00000000E+000,+1.00000000E+000,+0.00000000E+000,-1.00000000E+000",
                   {}},
        MemoryCase{"SequenceHoldsItsEntries",
                   {kSegmentA, kSegmentB, kSequenceS},
                   "SOUR:LIST:SSEQ:CAT?;SEL?;DEF?;SEQ?;DWEL:COUN?",
                   "S;\"S\";+2;A,B;+3,+1",
                   {}},
        MemoryCase{"SegmentCountBelowFour",
                   {"SOUR:LIST:SEGM:SEL A", "SOUR:LIST:SEGM:DEF 3"},
                   "SOUR:LIST:SEGM:DEF?",
                   "+0",
                   {kOutOfRange + "\""}},
        MemoryCase{"SegmentCountAboveTheMemory",
                   {"SOUR:LIST:SEGM:SEL A", "SOUR:LIST:SEGM:DEF 262145"},
                   "SOUR:LIST:SEGM:DEF?",
                   "+0",
                   {kOutOfRange + "\""}},
        MemoryCase{"SequenceCountZero",
                   {"SOUR:LIST:SSEQ:SEL S", "SOUR:LIST:SSEQ:DEF 0"},
                   "SOUR:LIST:SSEQ:DEF?",
                   "+0",
                   {kOutOfRange + "\""}},
        MemoryCase{"SequenceCountAboveTheMemory",
                   {"SOUR:LIST:SSEQ:SEL S", "SOUR:LIST:SSEQ:DEF 1025"},
                   "SOUR:LIST:SSEQ:DEF?",
                   "+0",
                   {kOutOfRange + "\""}},
        MemoryCase{
            "DwellCountAbove4096",
            {"SOUR:LIST:SSEQ:SEL S", "SOUR:LIST:SSEQ:DEF 2", "SOUR:LIST:SSEQ:DWEL:COUN 1,4097"},
            "SOUR:LIST:SSEQ:DWEL:COUN?",
            "",
            {kOutOfRange + ";dwell counts are 1 to 4096\""}},
        MemoryCase{"DwellCountsOfAnotherSize",
                   {"SOUR:LIST:SSEQ:SEL S", "SOUR:LIST:SSEQ:DEF 3", "SOUR:LIST:SSEQ:DWEL:COUN 1,2"},
                   "SOUR:LIST:SSEQ:DWEL:COUN?",
                   "",
                   {kConflict + "entry count differs from the defined size\""}},
        MemoryCase{"SequenceOfAnUnknownSegment",
                   {kSegmentA, "SOUR:LIST:SSEQ:SEL S", "SOUR:LIST:SSEQ:SEQ A,NOSUCH"},
                   "SOUR:LIST:SSEQ:SEQ?",
                   "",
                   {kIllegal + "undefined segment NOSUCH\""}},
        MemoryCase{"SequenceOfASegmentWithoutPoints",
                   {"SOUR:LIST:SEGM:SEL EMPTY", "SOUR:LIST:SSEQ:SEL S", "SOUR:LIST:SSEQ:SEQ EMPTY"},
                   "SOUR:LIST:SSEQ:SEQ?",
                   "",
                   {kIllegal + "undefined segment EMPTY\""}},
        MemoryCase{"SequenceNamedLikeASegment",
                   {kSegmentA, "SOUR:LIST:SSEQ:SEL A"},
                   "SOUR:LIST:SSEQ:CAT?;SEL?",
                   ";\"\"",
                   {kIllegal + "name used by a segment\""}},
        MemoryCase{"SegmentNamedLikeASequence",
                   {kSegmentA, kSegmentB, kSequenceS, "SOUR:LIST:SEGM:SEL S"},
                   "SOUR:LIST:SEGM:CAT?;SEL?",
                   "A,B;\"B\"",
                   {kIllegal + "name used by a sequence\""}}),
    CaseName);

// Segments can't go while a sequence refers to them, so the sequence has to be deleted first, as
// SequenceThenItsSegments does. Deleting the selected name leaves nothing selected, and a second
// DEL:SEL is therefore a conflict. While S plays, DEL:SEL and DEL:ALL are refused with different
// details, which is why that row expects two errors in the order sent.
INSTANTIATE_TEST_SUITE_P(
    Delete, ListMemoryTest,
    testing::Values(
        MemoryCase{"SelectedSegmentGoes",
                   {kSegmentA, kSegmentB, "SOUR:LIST:SEGM:SEL A", "SOUR:LIST:SEGM:DEL:SEL"},
                   "SOUR:LIST:SEGM:CAT?;SEL?",
                   "B;\"\"",
                   {}},
        MemoryCase{"NothingSelectedAfterADelete",
                   {kSegmentA, "SOUR:LIST:SEGM:DEL:SEL", "SOUR:LIST:SEGM:DEL:SEL"},
                   "SOUR:LIST:SEGM:CAT?",
                   "",
                   {kConflict + "no segment selected\""}},
        MemoryCase{
            "SegmentOfASequenceStays",
            {kSegmentA, kSegmentB, kSequenceS, "SOUR:LIST:SEGM:SEL B", "SOUR:LIST:SEGM:DEL:SEL"},
            "SOUR:LIST:SEGM:CAT?",
            "A,B",
            {kConflict + "segment used by a sequence\""}},
        MemoryCase{"AllSegmentsStayWhileSequencesUseThem",
                   {kSegmentA, kSegmentB, kSequenceS, "SOUR:LIST:SEGM:DEL:ALL"},
                   "SOUR:LIST:SEGM:CAT?",
                   "A,B",
                   {kConflict + "segments used by sequences\""}},
        MemoryCase{
            "SequenceThenItsSegments",
            {kSegmentA, kSegmentB, kSequenceS, "SOUR:LIST:SSEQ:DEL:SEL", "SOUR:LIST:SEGM:DEL:ALL"},
            "SOUR:LIST:SSEQ:CAT?;:SOUR:LIST:SEGM:CAT?",
            ";",
            {}},
        MemoryCase{"PlayingSequenceStays",
                   {kSegmentA, kSegmentB, kSequenceS, "SOUR:FUNC USER", "SOUR:FUNC:USER S",
                    "INIT:IMM", "SOUR:LIST:SSEQ:SEL S;DEL:SEL", "SOUR:LIST:SSEQ:DEL:ALL"},
                   "SOUR:LIST:SSEQ:CAT?",
                   "S",
                   {kConflict + "sequence is playing\"", kConflict + "generator is running\""}},
        MemoryCase{"ResetKeepsTheMemory",
                   {kSegmentA, kSegmentB, kSequenceS, "*RST"},
                   "SOUR:LIST:SEGM:CAT?;:SOUR:LIST:SSEQ:CAT?",
                   "A,B;S",
                   {}}),
    CaseName);

// A name is accepted as user waveform only when it is a sequence with entries and dwell counts:
// segment A alone, or S without DWEL:COUN, is refused and the selection stays empty. In the last
// row DEF 8 on B, which S uses, costs the earlier selection of S its effect, so INIT:IMM is
// refused and the condition register reads +0 instead of +256.
INSTANTIATE_TEST_SUITE_P(
    UserWaveform, ListMemoryTest,
    testing::Values(MemoryCase{"DefinedSequencePlays",
                               {kSegmentA, kSegmentB, kSequenceS, "SOUR:FUNC USER",
                                "SOUR:FUNC:USER s", "INIT:IMM"},
                               "SOUR:FUNC:USER?;:STAT:OPER:COND?",
                               "\"S\";+256",
                               {}},
                    MemoryCase{"SegmentAloneIsNoUserWaveform",
                               {kSegmentA, "SOUR:FUNC:USER A"},
                               "SOUR:FUNC:USER?",
                               "\"\"",
                               {kIllegal + "no sequence defined as A\""}},
                    MemoryCase{"SequenceWithoutDwellCounts",
                               {kSegmentA, "SOUR:LIST:SSEQ:SEL S;SEQ A", "SOUR:FUNC:USER S"},
                               "SOUR:FUNC:USER?",
                               "\"\"",
                               {kIllegal + "no sequence defined as S\""}},
                    MemoryCase{"RedefinedSegmentStopsItsSequence",
                               {kSegmentA, kSegmentB, kSequenceS, "SOUR:FUNC USER",
                                "SOUR:FUNC:USER S", "SOUR:LIST:SEGM:SEL B;DEF 8", "INIT:IMM"},
                               "STAT:OPER:COND?",
                               "+0",
                               {kConflict + "no user waveform selected\""}}),
    CaseName);

TEST(ListMemoryLimits, NamesBeyondTheMemoryAreRefused) {
    Device device{DeviceConfig{}};
    // Each new name takes a place even without points, so S0, S1 and so on fill the memory by
    // selection alone.
    for (size_t i = 0; i < ListMemory::kMaxNames; ++i) {
        device.Execute("SOUR:LIST:SEGM:SEL S" + std::to_string(i));
    }
    device.Execute("SOUR:LIST:SEGM:SEL ONEMORE");
    // Errors come out oldest first, so this answer also shows that none of the selections in the
    // loop was refused.
    EXPECT_EQ(device.Execute("SYST:ERR?"), "-225,\"Out of memory;segment memory full\"");
    const std::string catalog = device.Execute("SOUR:LIST:SEGM:CAT?").value_or("");
    // Names are separated by commas, so kMaxNames names hold one comma fewer. ONEMORE in the
    // catalog would raise the count by one.
    EXPECT_EQ(std::count(catalog.begin(), catalog.end(), ','), ListMemory::kMaxNames - 1);
    EXPECT_LT(catalog.size(), 1024u); // fits the catalog buffer of the front panel
}

TEST(ListMemoryLimits, FrequencyListBeyondTheMemoryIsRefused) {
    Device device{DeviceConfig{}};
    // Stores a valid list of two points first, so there is something the refused lists could
    // damage.
    device.Execute("SOUR:LIST2:FREQ 1000,2000");
    std::string list = "SOUR:LIST2:FREQ 1000";
    // The string already holds one value and the loop adds kMaxFrequencyPoints more, which makes
    // the list exactly one value too long.
    for (size_t i = 1; i <= ListMemory::kMaxFrequencyPoints; ++i) {
        list += ",1000";
    }
    device.Execute(list);
    // Short enough to fit, but its second value is out of range, so it meets a different refusal
    // from the long list.
    device.Execute("SOUR:LIST2:FREQ 1000,1E9");
    EXPECT_EQ(device.Execute("SYST:ERR?"), "-223,\"Too much data\"");
    EXPECT_EQ(device.Execute("SYST:ERR?"), "-222,\"Data out of range\"");
    EXPECT_EQ(device.Execute("SOUR:LIST2:FREQ:POIN?"), "+2");
}

} // namespace
} // namespace k2260sim
