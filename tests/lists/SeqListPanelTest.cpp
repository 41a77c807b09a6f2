// The sequence list panel on the headless backend: what it shows when it opens, its count and
// name rules, its arrows, and exactly what Send, Remove and Show ask of the instrument.
#include "ListPanelFixture.h"
#include "QueuedErrors.h"
#include "controls/ValueButton.h"
#include "lists/ListNameCheck.h"
#include "lists/SequenceEntries.h"
#include "resources/ResourceIds.h"

namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;
namespace panel = resources::ids::seqlist;
using liststest::kDown;
using liststest::kUp;

// Remove and Show both send this query. Tests use it as the key for the scripted catalog text and
// status, so it must match the panel's string exactly.
constexpr const char* kCatalog = "SOUR:LIST:SSEQ:CAT?";

// Drives the panel through its controls and compares three things: the boxes, the sequence record
// in the application, and the recorded driver calls. Tests start emulated or live, prepare the
// record, then open the panel, because opening is what brings the record into the boxes.
class SeqListPanelTest : public liststest::ListPanelTest {
protected:
    // Hands out the application's own record, not a copy, so a test can both prepare state through
    // it and see what the panel stored.
    SequenceRecord& Record() const { return App().Sequence(); }
    // May be called again within a test to make the panel show a record that was changed behind
    // its back.
    void Open() const { Command(cmd::kSeqListPanel); }
    std::string Reps() const { return Attached<CValueButton>(panel::kReps).Text(); }

    // Entries with their repetition counts and segment names, from 1.
    void Fill(const std::vector<std::pair<int16_t, std::string>>& entries) const {
        // Entries left from an earlier, longer Fill are not cleared. Only the lower count puts
        // them out of use.
        Record().entryCount = static_cast<int16_t>(entries.size());
        // A test that needs another current entry has to set it after Fill, since this line resets
        // it.
        Record().currentEntry = 1;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Slots count from 1 while the vector counts from 0, so the first pair goes to slot 1
            // and slot 0 is never written.
            Record().repetitions[i + 1] = entries[i].first;
            Record().segments[i + 1] = entries[i].second;
        }
    }
    // Answers the Integer Number dialog with the text and OK.
    void AnswerInteger(const std::string& text) {
        // Only queues the script, which runs once a click opens the dialog, so this must be called
        // before that click. The text is captured by value because the script outlives this call.
        backend.PushModalScript([text](gui::Dialog& dialog) {
            EXPECT_EQ(dialog.Template().id, ids::kIddIntNumber);
            dialog.Item(ids::number::kValueEdit).OperatorType(text);
            dialog.Item(gui::kIdOk).OperatorClick();
            // The returned Cancel does not undo the OK click above: the repetition test expects
            // the answer to be stored all the same.
            return gui::kIdCancel;
        });
    }
};

// With no name yet, Send and Remove are disabled, while the file buttons do not depend on a name.
// The defaults of 1 must reach the record as well as the boxes.
TEST_F(SeqListPanelTest, FirstOpeningShowsOneEntryOfOneRepetition) {
    StartEmulated();
    Open();
    EXPECT_EQ(Item(panel::kEntryCount).Text(), "1");
    EXPECT_EQ(Item(panel::kCurrentEntry).Text(), "1");
    EXPECT_EQ(Reps(), "1");
    EXPECT_EQ(Item(panel::kSegmentName).Text(), "");
    EXPECT_EQ(Item(panel::kName).Text(), "");
    EXPECT_FALSE(Item(panel::kSendSequence).IsEnabled());
    EXPECT_FALSE(Item(panel::kRemoveSequence).IsEnabled());
    EXPECT_TRUE(Item(panel::kGetFile).IsEnabled());
    EXPECT_TRUE(Item(panel::kSaveFile).IsEnabled());
    EXPECT_EQ(Record().entryCount, 1);
    EXPECT_EQ(Record().currentEntry, 1);
    EXPECT_EQ(Record().repetitions[1], 1);
}

TEST_F(SeqListPanelTest, ArrowsAndTypingTakeTheSameCountsFromOneToAHundred) {
    StartEmulated();
    Open();
    Arrow(panel::kEntryCountArrows, kDown);
    EXPECT_EQ(Record().entryCount, 1);
    Arrow(panel::kEntryCountArrows, kUp);
    EXPECT_EQ(Item(panel::kEntryCount).Text(), "2");

    // A refused count puts the count back into the box; 65540 is no 4 in disguise.
    for (const char* typed : {"1", "3", "2"}) {
        // The last accepted count is 2, which the refused values below rely on as the count to
        // fall back to.
        SCOPED_TRACE(typed);
        Enter(panel::kEntryCount, typed);
        EXPECT_EQ(Record().entryCount, std::stoi(typed));
        EXPECT_EQ(Item(panel::kEntryCount).Text(), typed);
    }
    // 0 and 101 lie just outside the range, and "abc" reads as 0. The large values would pass if
    // cut to 16 bits before the range check: -65532 would become 4 and 65537 would become 1.
    for (const char* refused : {"0", "101", "abc", "65540", "-65532", "65537"}) {
        SCOPED_TRACE(refused);
        Enter(panel::kEntryCount, refused);
        EXPECT_EQ(Record().entryCount, 2);
        EXPECT_EQ(Item(panel::kEntryCount).Text(), "2");
    }
    Enter(panel::kEntryCount, "4");
    EXPECT_EQ(Record().entryCount, 4);
    Enter(panel::kEntryCount, " 100x"); // read as atoi reads it
    EXPECT_EQ(Record().entryCount, 100);
    // At the upper limit the arrow stops; it neither passes 100 nor wraps round to 1.
    Arrow(panel::kEntryCountArrows, kUp);
    EXPECT_EQ(Record().entryCount, 100);
    EXPECT_EQ(Item(panel::kEntryCount).Text(), "100");
}

TEST_F(SeqListPanelTest, CurrentEntryStaysWithinTheCountAndFollowsTheBox) {
    StartEmulated();
    Fill({{3, "A"}, {5, "B"}, {2, "C"}});
    Open();
    Arrow(panel::kCurrentEntryArrows, kDown);
    EXPECT_EQ(Record().currentEntry, 1);
    // Five steps up from entry 1 with three entries end at 3, so the surplus steps are dropped.
    Arrow(panel::kCurrentEntryArrows, kUp, 5);
    EXPECT_EQ(Record().currentEntry, 3);
    EXPECT_EQ(Item(panel::kCurrentEntry).Text(), "3");
    EXPECT_EQ(Item(panel::kSegmentName).Text(), "C");

    Item(panel::kCurrentEntry).OperatorType("2"); // followed while typing
    EXPECT_EQ(Record().currentEntry, 2);
    EXPECT_EQ(Reps(), "5");
    EXPECT_EQ(Item(panel::kSegmentName).Text(), "B");
    Enter(panel::kCurrentEntry, "4"); // beyond the count: refused on leaving
    EXPECT_EQ(Record().currentEntry, 2);
    EXPECT_EQ(Item(panel::kCurrentEntry).Text(), "2");
}

TEST_F(SeqListPanelTest, LoweringTheCountBelowTheCurrentEntryMovesIt) {
    StartEmulated();
    // Each repetition count equals its entry number, so the Reps text also tells which entry the
    // panel is showing.
    Fill({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}});
    Record().currentEntry = 5;
    Open();
    Enter(panel::kEntryCount, "4"); // a typed count moves the current entry in as well
    EXPECT_EQ(Record().currentEntry, 4);
    EXPECT_EQ(Item(panel::kCurrentEntry).Text(), "4");
    EXPECT_EQ(Reps(), "4");
    EXPECT_EQ(Item(panel::kSegmentName).Text(), "D");
    // The count goes from 4 to 3 while entry 4 is current, so the arrow has to pull the current
    // entry in just as typing did.
    Arrow(panel::kEntryCountArrows, kDown);
    EXPECT_EQ(Record().entryCount, 3);
    EXPECT_EQ(Record().currentEntry, 3);
    EXPECT_EQ(Item(panel::kCurrentEntry).Text(), "3");
    EXPECT_EQ(Reps(), "3");
    EXPECT_EQ(Item(panel::kSegmentName).Text(), "C");
}

// A stored 0 marks an entry that was never set. Showing entry 2 writes 1 into the record, but
// entry 3, which was not shown, keeps its 0, and that lets Send recognise it as incomplete.
TEST_F(SeqListPanelTest, AnEntryNeverSetIsShownAndStoredAsOneRepetition) {
    StartEmulated();
    Fill({{7, "A"}, {0, "B"}, {0, "C"}});
    Open();
    Arrow(panel::kCurrentEntryArrows, kUp);
    EXPECT_EQ(Reps(), "1");
    EXPECT_EQ(Record().repetitions[2], 1);
    EXPECT_EQ(Record().repetitions[1], 7);
    EXPECT_EQ(Record().repetitions[3], 0);
}

TEST_F(SeqListPanelTest, RepsAreEnteredWithinOneTo4096) {
    StartEmulated();
    Open();
    // Unlike the entry count, a repetition count out of range is not refused but moved to the
    // nearest limit: 5000 is stored as 4096 and 0 as 1.
    const std::vector<std::pair<std::string, int16_t>> answers{
        {"12", 12}, {"5000", 4096}, {"0", 1}};
    for (const auto& [text, stored] : answers) {
        SCOPED_TRACE(text);
        AnswerInteger(text);
        Item(panel::kReps).OperatorClick();
        EXPECT_EQ(Record().repetitions[1], stored);
        EXPECT_EQ(Reps(), std::to_string(stored));
    }
    // Cancelling must leave the value alone, here the 1 stored by the last answer above.
    backend.PushModalScript([](gui::Dialog&) { return gui::kIdCancel; });
    Item(panel::kReps).OperatorClick();
    EXPECT_EQ(Record().repetitions[1], 1);
}

TEST_F(SeqListPanelTest, SegmentNamesAreKeptAsTheBoxShowsThem) {
    StartEmulated();
    Fill({{1, "OLD"}});
    Open();
    Item(panel::kSegmentName).OperatorType("TWELVE_CHARS");
    EXPECT_EQ(Record().segments[1], "TWELVE_CHARS");
    // Thirteen characters are stored uncut, one more than in the step before, so the record never
    // differs from what the box shows.
    Item(panel::kSegmentName).OperatorType("THIRTEEN_CHAR");
    EXPECT_EQ(Record().segments[1], "THIRTEEN_CHAR");
    Item(panel::kSegmentName).OperatorType("");
    EXPECT_EQ(Record().segments[1], "THIRTEEN_CHAR"); // typing away the text changes nothing
    Item(panel::kSegmentName).OperatorLeave();
    EXPECT_EQ(Record().segments[1], ""); // leaving an empty box empties the name
}

// The name is selected before the definition and again after it. Counts and segments travel as two
// lists matched by position, so entry 2 is the 5 in one and the B in the other.
TEST_F(SeqListPanelTest, SendFramesTheCountsAndSegmentsWithTheNameTwice) {
    StartLive();
    Fill({{1, "A"}, {5, "B"}, {2, "C"}});
    Open();
    Item(panel::kName).OperatorType("seq1");
    // Drops the calls made while starting and opening, so the comparison covers only what Send
    // does.
    ClearCalls();
    Item(panel::kSendSequence).OperatorClick();
    EXPECT_EQ(driver.calls,
              (std::vector<DriverCall>{CmdString("SOUR:LIST:SSEQ:SEL ", "seq1", 1),
                                       CmdInt("SOUR:LIST:SSEQ:DEF ", 3, 1),
                                       CmdString("SOUR:LIST:SSEQ:DWEL:COUN ", "1,5,2", 1),
                                       CmdString("SOUR:LIST:SSEQ:SEQ", "A,B,C", 1),
                                       CmdString("SOUR:LIST:SSEQ:SEL ", "seq1", 1)}));
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(SeqListPanelTest, ASingleEntryIsSentWithoutComma) {
    StartLive();
    Fill({{4096, "RAMP"}});
    Open();
    Item(panel::kName).OperatorType("S");
    ClearCalls();
    Item(panel::kSendSequence).OperatorClick();
    // Stops the test if a step is missing, because the lines below index into the calls.
    ASSERT_EQ(driver.calls.size(), 5u);
    EXPECT_EQ(driver.calls[2], CmdString("SOUR:LIST:SSEQ:DWEL:COUN ", "4096", 1));
    EXPECT_EQ(driver.calls[3], CmdString("SOUR:LIST:SSEQ:SEQ", "RAMP", 1));
}

TEST_F(SeqListPanelTest, ARefusedStepEndsSendAndShowsTheQueuedErrors) {
    StartLive();
    Fill({{1, "A"}, {2, "B"}});
    Open();
    Item(panel::kName).OperatorType("S");
    // The third step of Send is refused, so neither the segment list nor the closing selection may
    // follow.
    liststest::RefuseWithQueuedErrors(
        driver, "SOUR:LIST:SSEQ:DWEL:COUN ",
        {{-222, "-222,\"Data out of range\""}, {-224, "-224,\"Illegal parameter value\""}});
    ClearCalls();
    Item(panel::kSendSequence).OperatorClick();
    // Two queued errors take three error queries, since reading goes on until a query brings no
    // further error.
    EXPECT_EQ(Headers(),
              (std::vector<std::string>{"SOUR:LIST:SSEQ:SEL ", "SOUR:LIST:SSEQ:DEF ",
                                        "SOUR:LIST:SSEQ:DWEL:COUN ", "kvx2260_error_query",
                                        "kvx2260_error_query", "kvx2260_error_query"}));
    EXPECT_EQ(backend.messages,
              (std::vector<std::string>{
                  liststest::QueuedErrorMessage("-222,\"Data out of range\""),
                  liststest::QueuedErrorMessage("-224,\"Illegal parameter value\"")}));
    EXPECT_EQ(Item(panel::kName).Text(), "S");
    EXPECT_EQ(Record().name, "S");
}

// Raising the count from 1 to 3 leaves entries 2 and 3 with no segment and a count of 0. Send
// checks the record before its first command and names only the first incomplete entry.
TEST_F(SeqListPanelTest, EntriesTheArrowsAddedButNeverShowedAreRefusedBeforeSending) {
    StartLive();
    Fill({{2, "A"}});
    Open();
    Item(panel::kName).OperatorType("S");
    Arrow(panel::kEntryCountArrows, kUp, 2);
    ASSERT_EQ(Record().entryCount, 3);
    ClearCalls();
    Item(panel::kSendSequence).OperatorClick();
    EXPECT_TRUE(driver.calls.empty());
    EXPECT_EQ(backend.messages,
              std::vector<std::string>{
                  "Entry 2 of the sequence has no segment name and no repetition count. "
                  "Nothing was sent."});

    // Shown, an entry gets its repetition count, but still lacks its segment.
    backend.messages.clear();
    // Moving to entry 2 stores a repetition count of 1, so the message now complains of the
    // segment alone. Entry 3 still lacks both but comes later.
    Arrow(panel::kCurrentEntryArrows, kUp);
    Item(panel::kSendSequence).OperatorClick();
    EXPECT_TRUE(driver.calls.empty());
    EXPECT_EQ(
        backend.messages,
        std::vector<std::string>{"Entry 2 of the sequence has no segment name. Nothing was sent."});
}

// The count is given apart from the entries so that a case can hold entries beyond it. An empty
// message means the sequence is complete.
struct IncompleteCase {
    const char* name;
    std::vector<std::pair<int16_t, std::string>> entries;
    int16_t count;
    std::optional<std::string> message;
};

// Calls the check directly, without a panel. Only a count of 0 is taken as missing, so -3 passes.
// In the "no count" case entry 3 lacks both parts, yet entry 2 is named because it comes first.
TEST(SequenceEntries, TheFirstIncompleteEntryWithinTheCountIsNamed) {
    const std::vector<IncompleteCase> cases{
        {"complete", {{1, "A"}, {4096, "B"}}, 2, std::nullopt},
        {"beyond the count", {{1, "A"}, {0, ""}}, 1, std::nullopt},
        {"negative count is the instrument's to judge", {{-3, "A"}}, 1, std::nullopt},
        {"no count",
         {{1, "A"}, {0, "B"}, {0, ""}},
         3,
         "Entry 2 of the sequence has no repetition count. Nothing was sent."},
        {"no name", {{5, ""}}, 1, "Entry 1 of the sequence has no segment name. Nothing was sent."},
    };
    for (const IncompleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps entries of one case from filling gaps in the next.
        SequenceRecord record;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            record.repetitions[i + 1] = c.entries[i].first;
            record.segments[i + 1] = c.entries[i].second;
        }
        record.entryCount = c.count;
        EXPECT_EQ(IncompleteEntryMessage(record), c.message);
    }
}

TEST_F(SeqListPanelTest, ATenCharacterNameIsSentKeptAndPlayedInFull) {
    StartLive();
    Fill({{1, "A"}});
    Open();
    Item(panel::kName).OperatorFocus();
    Item(panel::kName).OperatorType("ABCDEFGHIJ");
    EXPECT_EQ(Record().name, "ABCDEFGHIJ");
    // Clicking Send leaves the name box first.
    Item(panel::kName).OperatorLeave();
    ClearCalls();
    Item(panel::kSendSequence).OperatorClick();
    // The first and last calls are the two selections that frame the definition; both must carry
    // all ten characters.
    EXPECT_EQ(driver.calls.front(), CmdString("SOUR:LIST:SSEQ:SEL ", "ABCDEFGHIJ", 1));
    EXPECT_EQ(driver.calls.back(), CmdString("SOUR:LIST:SSEQ:SEL ", "ABCDEFGHIJ", 1));
    EXPECT_EQ(Record().name, "ABCDEFGHIJ");
    // Set before Init is clicked, which is then expected to send the sequence name as the user
    // function.
    App().Settings().functionCode = 5;
    ClearCalls();
    Item(panel::kInit).OperatorClick();
    EXPECT_EQ(CountOf("SOUR:FUNC:USER "), 1);
    EXPECT_EQ(driver.calls.at(1), CmdString("SOUR:FUNC:USER ", "ABCDEFGHIJ", 1));
}

TEST_F(SeqListPanelTest, ANameThatCouldChainACommandIsRefusedBeforeAnythingIsSent) {
    StartLive();
    // A semicolon would end the command and start another. A comma would split one name into two,
    // so "SINE" and "A,B" would arrive as three segments.
    const std::vector<std::string> segments{"A;*RST", "A\"B", "A\nB", "A'B", "A#B", "A,B"};
    for (const std::string& segment : segments) {
        SCOPED_TRACE(segment);
        // The bad name sits in the second entry, so a check that stopped at the first would miss
        // it.
        Fill({{1, "SINE"}, {2, segment}});
        Open();
        Item(panel::kName).OperatorType("S");
        ClearCalls();
        backend.messages.clear();
        Item(panel::kSendSequence).OperatorClick();
        EXPECT_TRUE(driver.calls.empty());
        // Dereferencing the result relies on every listed segment holding a forbidden character,
        // so a valid name must not be added to this list.
        EXPECT_EQ(backend.messages, std::vector<std::string>{ForbiddenNameMessage(
                                        *FindForbiddenNameCharacter(segment))});
    }
    // With a valid segment in the only entry that counts, the sequence name is what remains to be
    // refused.
    Fill({{1, "SINE"}});
    Open();
    for (const char* name : {"S;*RST", "S,T"}) {
        SCOPED_TRACE(name);
        Item(panel::kName).OperatorType(name);
        ClearCalls();
        Item(panel::kSendSequence).OperatorClick();
        EXPECT_TRUE(driver.calls.empty());
    }
}

TEST_F(SeqListPanelTest, RemoveJudgesTheNameBeforeAnyQuery) {
    StartLive();
    Open();
    // The catalog text contains both names, so a Remove that asked the instrument first could find
    // a match. The empty call list shows that not even the query goes out.
    driver.texts[kCatalog] = "S;*RST,S,T";
    for (const char* name : {"S;*RST", "S,T"}) {
        SCOPED_TRACE(name);
        Item(panel::kName).OperatorType(name);
        ClearCalls();
        backend.messages.clear();
        Item(panel::kRemoveSequence).OperatorClick();
        EXPECT_TRUE(driver.calls.empty());
        EXPECT_EQ(backend.messages, std::vector<std::string>{
                                        ForbiddenNameMessage(*FindForbiddenNameCharacter(name))});
    }
}

TEST_F(SeqListPanelTest, ARefusedRemoveOrAFailedCatalogIsReportedAndKeepsTheName) {
    StartLive();
    Open();
    Item(panel::kName).OperatorType("seq1");
    // The catalog spells the name in capitals while the box holds "seq1"; the match ignores case,
    // so Remove goes on to select and delete.
    driver.texts[kCatalog] = "SEQ1";
    liststest::RefuseWithQueuedErrors(driver, "SOUR:LIST:SSEQ:DEL:SEL ",
                                      {{-221, "-221,\"Settings conflict\""}});
    ClearCalls();
    Item(panel::kRemoveSequence).OperatorClick();
    EXPECT_EQ(Headers(),
              (std::vector<std::string>{kCatalog, "SOUR:LIST:SSEQ:SEL ", "SOUR:LIST:SSEQ:DEL:SEL ",
                                        "kvx2260_error_query", "kvx2260_error_query"}));
    EXPECT_EQ(backend.messages, std::vector<std::string>{
                                    liststest::QueuedErrorMessage("-221,\"Settings conflict\"")});
    EXPECT_EQ(Item(panel::kName).Text(), "seq1");
    EXPECT_EQ(Record().name, "seq1");

    // The status stays set for both buttons. A failed query ends the action there: no error queue
    // is read, nothing is deleted and no list dialog opens.
    driver.statuses[kCatalog] = VI_ERROR_TMO;
    for (const int button : {panel::kRemoveSequence, panel::kShowSequence}) {
        SCOPED_TRACE(button);
        ClearCalls();
        backend.messages.clear();
        backend.modalRuns.clear();
        Item(button).OperatorClick();
        EXPECT_EQ(Headers(), std::vector<std::string>{kCatalog});
        EXPECT_EQ(backend.messages, std::vector<std::string>{"Time Out !"});
        EXPECT_TRUE(backend.modalRuns.empty());
        EXPECT_EQ(Item(panel::kName).Text(), "seq1");
    }
}

TEST_F(SeqListPanelTest, NameBoxEnablesSendAndRemove) {
    StartEmulated();
    Open();
    Item(panel::kName).OperatorType("X");
    EXPECT_TRUE(Item(panel::kSendSequence).IsEnabled());
    EXPECT_TRUE(Item(panel::kRemoveSequence).IsEnabled());
    // Emptying this box takes effect at once, in the record and on the buttons, whereas an emptied
    // segment box keeps its old name until it is left.
    Item(panel::kName).OperatorType("");
    EXPECT_FALSE(Item(panel::kSendSequence).IsEnabled());
    EXPECT_EQ(Record().name, "");

    Record().name = "KEPT";
    Open(); // a reopened panel shows the stored name
    EXPECT_EQ(Item(panel::kName).Text(), "KEPT");
    EXPECT_TRUE(Item(panel::kRemoveSequence).IsEnabled());
}

TEST_F(SeqListPanelTest, RemoveDeletesOnlyANameTheCatalogHolds) {
    StartLive();
    Open();
    Item(panel::kName).OperatorType("seq1");
    driver.texts[kCatalog] = "SEQ2";
    ClearCalls();
    Item(panel::kRemoveSequence).OperatorClick();
    // A name missing from the catalog ends Remove after the query, and the box keeps its text.
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{StringQuery(kCatalog, 1024)});
    EXPECT_EQ(Item(panel::kName).Text(), "seq1");

    driver.texts[kCatalog] = "SEQ2,SEQ1";
    ClearCalls();
    Item(panel::kRemoveSequence).OperatorClick();
    // The delete command carries no name and acts on the selected sequence, so the selection must
    // come first. It uses the catalog's spelling, SEQ1, not the typed one.
    EXPECT_EQ(driver.calls, (std::vector<DriverCall>{StringQuery(kCatalog, 1024),
                                                     CmdString("SOUR:LIST:SSEQ:SEL ", "SEQ1", 1),
                                                     Cmd("SOUR:LIST:SSEQ:DEL:SEL ")}));
    // A successful delete clears the name in box and record, which in turn disables both buttons.
    EXPECT_EQ(Item(panel::kName).Text(), "");
    EXPECT_EQ(Record().name, "");
    EXPECT_FALSE(Item(panel::kSendSequence).IsEnabled());
    EXPECT_FALSE(Item(panel::kRemoveSequence).IsEnabled());
}

TEST_F(SeqListPanelTest, ShowListsTheCatalogAndAnEmptyOneShowsNothing) {
    StartLive();
    Open();
    backend.modalRuns.clear();
    Item(panel::kShowSequence).OperatorClick();
    // No catalog text has been set at this point, so there is nothing to list and no dialog may
    // open.
    EXPECT_TRUE(backend.modalRuns.empty());

    driver.texts[kCatalog] = "B,A";
    // Captured by reference, which works because the script runs during the click below. Starting
    // at 0 makes the final check fail if the script never runs.
    int listed = 0;
    backend.PushModalScript([&listed](gui::Dialog& dialog) {
        listed = dialog.Item(ids::defined::kNameList).Count();
        return gui::kIdOk;
    });
    Item(panel::kShowSequence).OperatorClick();
    EXPECT_EQ(backend.modalRuns, std::vector<int>{ids::kIddDefinedLists});
    EXPECT_EQ(listed, 2);
}

} // namespace
