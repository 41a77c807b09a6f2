// Sequence files: the text Save File writes, what Get File makes of every text the reader may
// meet, round trips, and the failures that leave the sequence record as it was.
#include "lists/SequenceFile.h"

#include "FileSizeLimit.h"
#include "ListPanelFixture.h"
#include "controls/ValueButton.h"
#include "lists/ListFileCommands.h"
#include "lists/ListFileText.h"
#include "lists/SequenceEntries.h"
#include "resources/ResourceIds.h"

#include <cerrno>
#include <cstring>

namespace {

namespace cmd = resources::ids::cmd;
namespace panel = resources::ids::seqlist;
using liststest::FileSizeLimit;
using liststest::ReadText;
using liststest::WriteText;

// The defaulted comparison lets whole vectors of entries be compared in one EXPECT_EQ, with both
// the count and the name having to match.
struct Entry {
    int16_t reps;
    std::string segment;
    bool operator==(const Entry&) const = default;
};

// GoogleTest prints failing values through this operator. The quotes keep an empty name or one
// ending in a line break visible in the output.
std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << entry.reps << ":\"" << entry.segment << "\"";
}

// The record counts its entries from 1, so entries[0] lands in slot 1 and slot 0 is not written.
// The caller must pass no more than kMaxListElements entries, as nothing here checks it. The name
// and currentEntry keep the values of a fresh record.
SequenceRecord RecordOf(const std::vector<Entry>& entries) {
    SequenceRecord record;
    record.entryCount = static_cast<int16_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        record.repetitions[i + 1] = entries[i].reps;
        record.segments[i + 1] = entries[i].segment;
    }
    return record;
}

std::vector<Entry> EntriesOf(const SequenceRecord& record) {
    std::vector<Entry> entries;
    for (int i = 1; i <= record.entryCount; ++i) {
        entries.push_back({record.repetitions[i], record.segments[i]});
    }
    return entries;
}

// The entries the reader takes from the text, as the record holds them before any is shown.
std::vector<Entry> Read(std::string_view text) {
    // Each entry takes two fields, a count and a name, hence twice the number of entries as the
    // limit.
    const auto fields = SplitListFields(text, 2 * kMaxListElements);
    SequenceRecord record;
    if (!fields || !LoadSequenceFields(*fields, record)) {
        // ADD_FAILURE does not end the function: the test is marked as failed and the entries of
        // the record are still returned for comparison.
        ADD_FAILURE() << "refused: " << text;
    }
    return EntriesOf(record);
}

TEST(SequenceFileText, EntriesAreWrittenAsCountNamePairs) {
    EXPECT_EQ(FormatSequenceFile(RecordOf({{3, "SINE"}, {1, "RAMP"}})), "3,SINE,1,RAMP");
    // An empty name still gets its comma, so the text reads back as a count followed by an empty
    // field.
    EXPECT_EQ(FormatSequenceFile(RecordOf({{-7, ""}})), "-7,");
    EXPECT_EQ(FormatSequenceFile(RecordOf({{4096, "a b"}, {0, "X"}, {32767, "Y"}})),
              "4096,a b,0,X,32767,Y");
}

struct ReadCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    std::string text;
    std::vector<Entry> entries;
};

class SequenceFileReader : public testing::TestWithParam<ReadCase> {};

TEST_P(SequenceFileReader, TakesTheEntriesAsTheReaderRulesSay) {
    EXPECT_EQ(Read(GetParam().text), GetParam().entries);
}

// Fields are paired strictly by position, and a missing or non-numeric count reads as 0. In "1,A,"
// the empty third field becomes a count of 0 with an empty name. 65537 is 65536 + 1, so 16 bits
// keep 1. After the split long name, "YZ" is a count of 0 with "5" as its name, and "Q" is a count
// of 0 with no name.
INSTANTIATE_TEST_SUITE_P(
    Texts, SequenceFileReader,
    testing::Values(
        ReadCase{"TwoEntries", "2,A,7,B", {{2, "A"}, {7, "B"}}},
        ReadCase{"EmptyFile", "", {{0, ""}}},
        ReadCase{"OddFieldCount", "1,A,2", {{1, "A"}, {2, ""}}},
        ReadCase{"TrailingComma", "1,A,", {{1, "A"}, {0, ""}}},
        ReadCase{"LineEndStaysInTheLastName", "3,SINE\n", {{3, "SINE\n"}}},
        ReadCase{"CountsAsAtoiReadsThem", " +12x,A,-3,B,abc,C", {{12, "A"}, {-3, "B"}, {0, "C"}}},
        ReadCase{"CountsKeptIn16Bits", "65537,A", {{1, "A"}}},
        // 26 characters: the first 24 are the name, the rest is read as the next count.
        ReadCase{"LongNameIsSplit",
                 "1,ABCDEFGHIJKLMNOPQRSTUVWXYZ,5,Q",
                 {{1, "ABCDEFGHIJKLMNOPQRSTUVWX"}, {0, "5"}, {0, ""}}},
        // A name typed with a comma comes back as two fields and shifts the entries after it.
        ReadCase{"CommaInANameShiftsTheEntries", "2,A,B,3,C", {{2, "A"}, {0, "3"}, {0, ""}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(SequenceFileText, AHundredEntriesRoundTrip) {
    std::vector<Entry> entries;
    for (int16_t i = 1; i <= kMaxListElements; ++i) {
        // The counts run -60, -20, 20 and so on, covering both signs, and every entry differs from
        // the others, so a shifted or repeated one would fail the comparison.
        entries.push_back({static_cast<int16_t>(i * 40 - 100), "SEG_" + std::to_string(i)});
    }
    EXPECT_EQ(Read(FormatSequenceFile(RecordOf(entries))), entries);
}

TEST(SequenceFileText, MoreEntriesThanTheRecordHoldsAreRefused) {
    SequenceRecord record = RecordOf({{9, "KEEP"}});
    // One field more than the record has room for. It is passed straight to the loader, which has
    // to refuse it without relying on the limit in SplitListFields.
    const std::vector<std::string> fields(2 * kMaxListElements + 1, "1");
    EXPECT_FALSE(LoadSequenceFields(fields, record));
    EXPECT_EQ(EntriesOf(record), (std::vector<Entry>{{9, "KEEP"}}));
    // Commas separate fields, so 2 * kMaxListElements of them make one field more than the limit.
    EXPECT_FALSE(SplitListFields(std::string(2 * kMaxListElements, ','), 2 * kMaxListElements));
}

// --- Get File and Save File on the panel ------------------------------------------------------

class SequenceFilePanelTest : public liststest::ListPanelTest {
protected:
    void SetUp() override {
        StartEmulated();
        // Drops whatever startup reported, so that the tests can compare the complete list of
        // messages.
        backend.messages.clear();
    }
    // This is the application's own record, not a copy. A test that fills it does so before
    // calling Open.
    SequenceRecord& Record() const { return App().Sequence(); }
    void Open() const { Command(cmd::kSeqListPanel); }
    std::string Reps() const { return Attached<CValueButton>(panel::kReps).Text(); }
    void Get(const std::string& path) { ClickWithFile(panel::kGetFile, path); }
    void Save(const std::string& path) { ClickWithFile(panel::kSaveFile, path); }
};

TEST_F(SequenceFilePanelTest, LoadingShowsTheLastEntry) {
    WriteText(folder.File("seq.txt"), "2,A,7,B");
    Open();
    Get(folder.File("seq.txt"));
    EXPECT_EQ(Record().entryCount, 2);
    EXPECT_EQ(Record().currentEntry, 2);
    EXPECT_EQ(Item(panel::kEntryCount).Text(), "2");
    EXPECT_EQ(Item(panel::kCurrentEntry).Text(), "2");
    EXPECT_EQ(Reps(), "7");
    EXPECT_EQ(Item(panel::kSegmentName).Text(), "B");
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(SequenceFilePanelTest, AnEmptyFileGivesOneEntryOfOneRepetition) {
    WriteText(folder.File("empty.txt"), "");
    // Four old entries, so that a count of 1 afterwards can only come from the load.
    Record() = RecordOf({{5, "A"}, {6, "B"}, {7, "C"}, {8, "D"}});
    Open();
    Get(folder.File("empty.txt"));
    EXPECT_EQ(Record().entryCount, 1);
    // The reader itself gives a count of 0 for an empty text, as the EmptyFile case shows; after
    // loading through the panel the record holds 1.
    EXPECT_EQ(Record().repetitions[1], 1);
    EXPECT_EQ(Reps(), "1");
    EXPECT_EQ(Item(panel::kSegmentName).Text(), "");
}

// The names have 17 and 16 characters, within the 24 the reader keeps. Only the second is shown
// after loading, so both a shown and an unshown entry are covered.
TEST_F(SequenceFilePanelTest, LongNamesAreKeptAsReadAlsoWhenShown) {
    WriteText(folder.File("long.txt"), "1,FIRST_LONG_NAME_X,2,SECOND_LONG_NAME");
    Open();
    Get(folder.File("long.txt"));
    EXPECT_EQ(Record().segments[1], "FIRST_LONG_NAME_X");
    EXPECT_EQ(Record().segments[2], "SECOND_LONG_NAME");
    EXPECT_EQ(Item(panel::kSegmentName).Text(), "SECOND_LONG_NAME");
}

TEST_F(SequenceFilePanelTest, ASegmentNameWithACommaIsNotSaved) {
    // Entries 2 and 3 both contain a comma; the message is expected to name the first of them.
    Record() = RecordOf({{3, "SINE"}, {1, "A,B"}, {2, "C,D"}});
    WriteText(folder.File("seq.txt"), "old");
    Open();
    Save(folder.File("seq.txt"));
    EXPECT_EQ(ReadText(folder.File("seq.txt")), "old");
    EXPECT_EQ(backend.messages, std::vector<std::string>{*UnsavableEntryMessage(Record())});
    // The comparison above takes its expected text from the same function, so the entry number is
    // checked separately.
    EXPECT_NE(backend.messages[0].find("Entry 2 "), std::string::npos) << backend.messages[0];
    EXPECT_EQ(backend.fileRequests.size(), 0u) << "refused before the dialog";
}

TEST_F(SequenceFilePanelTest, SavedEntriesComeBack) {
    Record() = RecordOf({{3, "SINE"}, {1, "RAMP"}});
    Record().name = "NOT_SAVED";
    Open();
    Save(folder.File("seq.txt"));
    EXPECT_EQ(ReadText(folder.File("seq.txt")), "3,SINE,1,RAMP");

    // Replacing the whole record also clears the name set above, and the different entry ensures
    // that the ones found later were read from the file.
    Record() = RecordOf({{9, "OTHER"}});
    Open();
    Get(folder.File("seq.txt"));
    EXPECT_EQ(EntriesOf(Record()), (std::vector<Entry>{{3, "SINE"}, {1, "RAMP"}}));
    EXPECT_EQ(Record().name, ""); // the name box is not touched by a file
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(SequenceFilePanelTest, UnreadableOrOversizedFilesLeaveTheRecordAndSaySo) {
    Record() = RecordOf({{3, "SINE"}, {1, "RAMP"}});
    // A successful load would select the last entry, 2, so a value still at 1 shows that nothing
    // was loaded.
    Record().currentEntry = 1;
    std::string oversized = "1,A";
    // The text starts with one entry and the loop adds kMaxListElements more, which is exactly one
    // too many.
    for (int i = 1; i < kMaxListElements + 1; ++i) {
        oversized += ",1,A";
    }
    WriteText(folder.File("big.txt"), oversized);
    Open();
    Get(folder.File("missing.txt"));
    // A directory instead of a file. Its message is counted below, but its text is not compared.
    Get(folder.Path().string());
    Get(folder.File("big.txt"));
    EXPECT_EQ(EntriesOf(Record()), (std::vector<Entry>{{3, "SINE"}, {1, "RAMP"}}));
    EXPECT_EQ(Record().currentEntry, 1);
    EXPECT_EQ(Item(panel::kEntryCount).Text(), "2");
    ASSERT_EQ(backend.messages.size(), 3u);
    EXPECT_EQ(backend.messages[0],
              ListFileOpenFailedMessage(folder.File("missing.txt"), std::strerror(ENOENT)));
    EXPECT_EQ(backend.messages[2],
              ListFileTooLongMessage(folder.File("big.txt"), kMaxListElements, "entries"));
}

TEST_F(SequenceFilePanelTest, AFailedSaveLeavesTheOldFileByteForByte) {
    const std::string old = "7,KEEP_ME,1,THIS";
    WriteText(folder.File("seq.txt"), old);
    Record() = RecordOf({{3, "SINE"}, {1, "RAMP"}, {2, "NOISE_LONGER"}});
    Open();
    {
        // The new text has 28 characters, far more than the limit of 4, so the write must fail
        // partway. The block ends the limit before the file is read back.
        FileSizeLimit limit(4); // a full disk, which stops root too
        ASSERT_TRUE(limit.Ok());
        Save(folder.File("seq.txt"));
    }
    EXPECT_EQ(ReadText(folder.File("seq.txt")), old);
    EXPECT_EQ(backend.messages, std::vector<std::string>{ListFileSaveFailedMessage(
                                    folder.File("seq.txt"), std::strerror(EFBIG))});
}

TEST_F(SequenceFilePanelTest, CancelledDialogsTouchNothing) {
    Record() = RecordOf({{3, "SINE"}});
    Open();
    ClickWithFile(panel::kGetFile, std::nullopt);
    ClickWithFile(panel::kSaveFile, std::nullopt);
    EXPECT_EQ(EntriesOf(Record()), (std::vector<Entry>{{3, "SINE"}}));
    // Two requests prove that both dialogs were really asked for, so the test cannot pass merely
    // because the clicks did nothing.
    EXPECT_EQ(backend.fileRequests.size(), 2u);
    EXPECT_TRUE(backend.messages.empty());
}

} // namespace
