// Frequency list files: the text Save File writes, what Get File makes of it while the current
// point stays, round trips to six significant digits, and the failures that leave the list.
#include "lists/FrequencyListFile.h"

#include "FileSizeLimit.h"
#include "ListPanelFixture.h"
#include "controls/EngineeringNumber.h"
#include "controls/ValueButton.h"
#include "lists/ListFileCommands.h"
#include "lists/ListFileText.h"
#include "resources/ResourceIds.h"

#include <cerrno>
#include <cstring>

namespace {

namespace cmd = resources::ids::cmd;
namespace panel = resources::ids::freqlist;
using liststest::FileSizeLimit;
using liststest::ReadText;
using liststest::WriteText;

// Frequencies are stored from slot 1, so slot 0 is left alone: RecordOf({1000, 2000}) sets
// pointCount to 2, frequencies[1] to 1000 and frequencies[2] to 2000. The copy has no bound of its
// own, so callers pass at most kMaxListElements values. The current point is not checked against
// the count.
FrequencyListRecord RecordOf(const std::vector<double>& frequencies, int16_t current = 1) {
    FrequencyListRecord record;
    record.pointCount = static_cast<int16_t>(frequencies.size());
    record.currentPoint = current;
    std::copy(frequencies.begin(), frequencies.end(), record.frequencies.begin() + 1);
    return record;
}

// The inverse of RecordOf: takes slots 1 to pointCount, so a count of 0 gives an empty vector.
std::vector<double> FrequenciesOf(const FrequencyListRecord& record) {
    return {record.frequencies.begin() + 1, record.frequencies.begin() + 1 + record.pointCount};
}

std::vector<double> Read(std::string_view text) {
    // Point 5 of an empty list is out of range on purpose. Loading has to leave it at 5 even when
    // fewer than five fields arrive, because fitting it to the new count is the panel's work.
    FrequencyListRecord record = RecordOf({}, 5);
    const auto fields = SplitListFields(text, kMaxListElements);
    if (!fields || !LoadFrequencyListFields(*fields, record)) {
        // ADD_FAILURE is used because a fatal ASSERT cannot return from a function with a result.
        // The caller then compares against the list as it stands.
        ADD_FAILURE() << "refused: " << text;
    }
    EXPECT_EQ(record.currentPoint, 5);
    return FrequenciesOf(record);
}

TEST(FrequencyListFileText, FrequenciesAreWrittenAsGeneralNumbersWithThreeExponentDigits) {
    // 2000000 has exponent 6 and needs one digit, so it takes the exponent form. 1234567 also has
    // exponent 6 but needs seven digits, which keeps it plain.
    EXPECT_EQ(FormatFrequencyListFile(RecordOf({1000, 1500.5, 2000000})), "1000,1500.5,2e+006");
    EXPECT_EQ(FormatFrequencyListFile(RecordOf({0.0001, 42.9e6, 1234567, 42949672.96})),
              "0.0001,4.29e+007,1234567,42949672.96");
}

TEST(FrequencyListFileText, TheReaderFollowsTheListFileRules) {
    EXPECT_EQ(Read("1000,2e+006,3E+06"), (std::vector<double>{1000, 2e6, 3e6}));
    // The trailing comma opens a fourth, empty field, and an empty field reads as 0.
    EXPECT_EQ(Read("1,2,3,"), (std::vector<double>{1, 2, 3, 0}));
    // Empty text is one empty field, so it loads as a single frequency of 0 and is not refused.
    EXPECT_EQ(Read(""), std::vector<double>{0});
    EXPECT_EQ(Read("0.5\n"), std::vector<double>{0.5});
    EXPECT_EQ(Read("kHz,12abc"), (std::vector<double>{0, 12}));
    // 26 digits: the first 24 form one value, the rest the next.
    EXPECT_EQ(Read("10000000000000000000000012"), (std::vector<double>{1e23, 12}));
}

TEST(FrequencyListFileText, AHundredFrequenciesComeBackExactly) {
    std::vector<double> frequencies;
    for (int i = 1; i <= kMaxListElements; ++i) {
        // The multiples need more than six digits, so the exact comparison fails if the writer
        // rounds to six. The list is also full, which uses slot kMaxListElements.
        frequencies.push_back(i * 123456.789);
    }
    EXPECT_EQ(Read(FormatFrequencyListFile(RecordOf(frequencies))), frequencies);
}

TEST(FrequencyListFileText, MoreFrequenciesThanTheRecordHoldsAreRefused) {
    FrequencyListRecord record = RecordOf({1000, 2000});
    // The fields go straight to the loader, past the limit in SplitListFields, so it is the
    // loader's own bound that refuses them.
    const std::vector<std::string> fields(kMaxListElements + 1, "1");
    EXPECT_FALSE(LoadFrequencyListFields(fields, record));
    EXPECT_EQ(FrequenciesOf(record), (std::vector<double>{1000, 2000}));
}

// --- Get File and Save File on the panel ------------------------------------------------------

class FrequencyListFilePanelTest : public liststest::ListPanelTest {
protected:
    void SetUp() override {
        StartEmulated();
        // Tests compare the whole message list, so anything raised during start-up is dropped
        // first.
        backend.messages.clear();
    }
    // A reference to the application's own record: a test assigns to it before Open so that the
    // panel starts from that list.
    FrequencyListRecord& Record() const { return App().FrequencyList(); }
    void Open() const { Command(cmd::kFreqListPanel); }
    std::string Shown() const { return Attached<CValueButton>(panel::kFrequency).Text(); }
    void Get(const std::string& path) { ClickWithFile(panel::kGetFile, path); }
    void Save(const std::string& path) { ClickWithFile(panel::kSaveFile, path); }
};

TEST_F(FrequencyListFilePanelTest, LoadingMovesACurrentPointBeyondTheNewCountToTheLast) {
    // The current point 5 exceeds the two values loaded, so it must move to 2 and the button must
    // show the new second value, 200.
    Record() = RecordOf({1000, 2000, 3000, 4000, 5000}, 5);
    WriteText(folder.File("two.txt"), "100,200");
    Open();
    Get(folder.File("two.txt"));
    EXPECT_EQ(Record().pointCount, 2);
    EXPECT_EQ(Record().currentPoint, 2);
    EXPECT_EQ(Item(panel::kPointCount).Text(), "2");
    EXPECT_EQ(Item(panel::kCurrentPoint).Text(), "2");
    EXPECT_EQ(Shown(), FormatEngineering(200));
    EXPECT_TRUE(backend.messages.empty());

    // Both arrows step again.
    Item(panel::kCurrentPointArrows).OperatorScroll(gui::Notification::ScrollLineDown);
    EXPECT_EQ(Record().currentPoint, 1);
    EXPECT_EQ(Shown(), FormatEngineering(100));
    Item(panel::kCurrentPointArrows).OperatorScroll(gui::Notification::ScrollLineUp);
    EXPECT_EQ(Record().currentPoint, 2);
}

TEST_F(FrequencyListFilePanelTest, LoadingKeepsACurrentPointWithinTheNewCount) {
    Record() = RecordOf({1000, 2000, 3000}, 2);
    WriteText(folder.File("four.txt"), "100,200,300,400");
    Open();
    Get(folder.File("four.txt"));
    EXPECT_EQ(Record().pointCount, 4);
    EXPECT_EQ(Record().currentPoint, 2);
    // Point 2 stays current but its value is the loaded 200, no longer the 2000 from before.
    EXPECT_EQ(Shown(), FormatEngineering(200));
}

TEST_F(FrequencyListFilePanelTest, SavedFrequenciesComeBack) {
    Record() = RecordOf({1000, 1500.5, 2000000});
    Open();
    Save(folder.File("list.txt"));
    EXPECT_EQ(ReadText(folder.File("list.txt")), "1000,1500.5,2e+006");

    // Another list takes the place of the saved one, so the last check passes only if Get File
    // really restores the values.
    Record() = RecordOf({7});
    Open();
    Get(folder.File("list.txt"));
    EXPECT_EQ(FrequenciesOf(Record()), (std::vector<double>{1000, 1500.5, 2000000}));
}

TEST_F(FrequencyListFilePanelTest, UnreadableOrOversizedFilesLeaveTheListAndSaySo) {
    Record() = RecordOf({1000, 2000});
    // One value plus kMaxListElements more makes exactly one too many.
    std::string oversized = "1";
    for (int i = 1; i <= kMaxListElements; ++i) {
        oversized += ",1";
    }
    WriteText(folder.File("big.txt"), oversized);
    Open();
    Get(folder.File("missing.txt"));
    Get(folder.File("big.txt"));
    EXPECT_EQ(FrequenciesOf(Record()), (std::vector<double>{1000, 2000}));
    EXPECT_EQ(backend.messages,
              (std::vector<std::string>{
                  ListFileOpenFailedMessage(folder.File("missing.txt"), std::strerror(ENOENT)),
                  ListFileTooLongMessage(folder.File("big.txt"), kMaxListElements, "values")}));
}

TEST_F(FrequencyListFilePanelTest, AFailedSaveLeavesTheOldFileByteForByte) {
    const std::string old = "1,2,3";
    WriteText(folder.File("list.txt"), old);
    Record() = RecordOf({1000, 1500.5, 2000000});
    Open();
    {
        // The list needs 18 bytes, so a limit of 4 makes the write fail with EFBIG. The limit is
        // confined to this block, away from the checks below.
        FileSizeLimit limit(4);
        ASSERT_TRUE(limit.Ok());
        Save(folder.File("list.txt"));
    }
    // The old text must survive whole, so a failing save may not have truncated the file first.
    EXPECT_EQ(ReadText(folder.File("list.txt")), old);
    EXPECT_EQ(backend.messages, std::vector<std::string>{ListFileSaveFailedMessage(
                                    folder.File("list.txt"), std::strerror(EFBIG))});
}

} // namespace
