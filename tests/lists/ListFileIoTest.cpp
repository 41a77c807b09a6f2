// Reading and writing list files: a failed read says why, a failed save leaves the old file
// as it was, byte for byte, and leaves nothing behind.
#include "lists/ListFileIo.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "lists/ListFileCommands.h"
#include "support/AppFixture.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using liststest::FileSizeLimit;
using liststest::ReadText;
using liststest::TempFolder;
using liststest::WriteText;

// Drives ReadListFile and WriteListFile on real files in a TempFolder, then the commands built on
// them through the fake backend. The plain tests compare a result's ok and reason with the
// system's error texts and read the file again to see what is on disk. The fixture's tests queue
// file dialog answers in backend.fileAnswers, run a command, then look at the recorded requests
// and messages. EntriesIn counts what a folder holds, so a helper file left behind by a save shows
// up as a second entry.
size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

TEST(ListFileIo, ReadsTheWholeFile) {
    TempFolder folder;
    WriteText(folder.File("a.txt"), "1,2,3,\n");
    // The text starts filled so that a read which appended instead of replacing would be caught.
    std::string text = "left over";
    const ListFileResult read = ReadListFile(folder.File("a.txt"), text);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(text, "1,2,3,\n");
}

TEST(ListFileIo, AFileThatCannotBeOpenedOrReadSaysWhy) {
    TempFolder folder;
    std::string text;
    const ListFileResult missing = ReadListFile(folder.File("missing.txt"), text);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.reason, std::strerror(ENOENT));
    // Linux lets a folder be opened for reading and fails only the read itself, with EISDIR, so
    // this reaches a later step than the missing file does.
    const ListFileResult folderRead = ReadListFile(folder.Path().string(), text);
    EXPECT_FALSE(folderRead.ok);
    EXPECT_EQ(folderRead.reason, std::strerror(EISDIR));
    // A device would never end.
    const ListFileResult device = ReadListFile("/dev/zero", text);
    EXPECT_FALSE(device.ok);
    EXPECT_TRUE(text.empty());
}

TEST(ListFileIo, AnOverlongFileIsReadOnlyFarEnoughToShowIt) {
    TempFolder folder;
    // Twice the limit goes in and one character more than the limit comes out: enough to tell an
    // overlong file from one that is exactly full, while the read itself still counts as ok.
    WriteText(folder.File("big.txt"), std::string(kMaxListFileBytes * 2, '1'));
    std::string text;
    EXPECT_TRUE(ReadListFile(folder.File("big.txt"), text).ok);
    EXPECT_EQ(text.size(), kMaxListFileBytes + 1);
}

TEST(ListFileIo, SaveCreatesOrReplacesAndKeepsThePermissions) {
    TempFolder folder;
    const std::string path = folder.File("seg.txt");
    ASSERT_TRUE(WriteListFile(path, "0,1.5").ok);
    EXPECT_EQ(ReadText(path), "0,1.5");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteListFile(path, "7").ok);
    EXPECT_EQ(ReadText(path), "7");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also carries the file type, so the mask keeps only the permission bits. The mode was
    // changed between the two saves; a replacement left with default permissions would normally
    // differ here.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(ListFileIo, SaveThroughALinkReplacesTheFileItNames) {
    TempFolder folder;
    const std::string target = folder.File("real.txt");
    const std::string link = folder.File("link.txt");
    WriteText(target, "old");
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(WriteListFile(link, "new").ok);
    // A save that renamed its new file onto the link's own path would turn the link into a regular
    // file and leave the target old, so both are checked.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadText(target), "new");
}

TEST(ListFileIo, AFailedWriteLeavesTheOldFileByteForByte) {
    TempFolder folder;
    const std::string path = folder.File("seg.txt");
    const std::string old = "0,1,0,-1";
    WriteText(path, old);
    // Declared outside the block so that the limit is out of scope before the old file and the
    // folder are looked at.
    ListFileResult result;
    {
        // A full disk as root meets it: the new file cannot grow past 4 bytes.
        FileSizeLimit limit(4);
        ASSERT_TRUE(limit.Ok());
        // The 21 characters are more than the 4 allowed, so the write has to break off partway.
        result = WriteListFile(path, "0.5,0.25,0.125,0.0625");
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, std::strerror(EFBIG));
    EXPECT_EQ(ReadText(path), old);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "the new file is removed";
}

TEST(ListFileIo, SaveWhereNoFileCanBeMadeFails) {
    TempFolder folder;
    WriteText(folder.File("plain"), "x");
    // The folder is a regular file: nothing can be created in it, not even by root.
    const ListFileResult result = WriteListFile(folder.File("plain") + "/seg.txt", "1");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, std::strerror(ENOTDIR));
    EXPECT_EQ(ReadText(folder.File("plain")), "x");
}

TEST(ListFileIo, SaveIntoAReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders; the size limit test covers it";
    }
    TempFolder folder;
    const std::string path = folder.File("seg.txt");
    WriteText(path, "1,2,3");
    // Without owner write no entry can be created or renamed in the folder, but seg.txt itself
    // stays writable. A save that overwrote it in place would succeed and fail this test.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    const ListFileResult result = WriteListFile(path, "4,5,6");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(ReadText(path), "1,2,3");
}

// --- The commands with their dialogs and messages ---------------------------------------------

class ListFileCommandsTest : public apptest::AppTest {
protected:
    // Starting leaves messages of its own; they are dropped so that the tests can compare the
    // whole message list.
    void SetUp() override {
        StartEmulated();
        backend.messages.clear(); // why Emulated mode
    }
    TempFolder folder;
};

TEST_F(ListFileCommandsTest, CancelReadsNothingAndSaysNothing) {
    // An empty answer stands for a cancelled dialog. It is queued before the command, which takes
    // it while it runs.
    backend.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(GetListFileFields(100, 100, "values").has_value());
    backend.fileAnswers.push_back(std::nullopt);
    SaveListFileText("1,2");
    EXPECT_TRUE(backend.messages.empty());
    ASSERT_EQ(backend.fileRequests.size(), 2u);
    EXPECT_FALSE(backend.fileRequests[0].save);
    EXPECT_EQ(backend.fileRequests[0].initialName, "*.*");
    EXPECT_TRUE(backend.fileRequests[1].save);
    EXPECT_TRUE(backend.fileRequests[1].confirmOverwrite);
    EXPECT_EQ(backend.fileRequests[1].initialName, "*.*");
}

TEST_F(ListFileCommandsTest, EachFailureIsShownOnce) {
    const std::string missing = folder.File("missing.txt");
    backend.fileAnswers.push_back(missing);
    EXPECT_FALSE(GetListFileFields(100, 100, "values").has_value());

    const std::string big = folder.File("big.txt");
    // 101 commas make 102 empty fields, over the 100 allowed, so the file opens and reads well but
    // is refused for its length.
    WriteText(big, std::string(101, ','));
    backend.fileAnswers.push_back(big);
    EXPECT_FALSE(GetListFileFields(100, 100, "values").has_value());

    // Only the path is queued here; by the time the save runs, "plain" is a regular file and
    // nothing can be made below it.
    backend.fileAnswers.push_back(folder.File("plain") + "/x");
    WriteText(folder.File("plain"), "");
    SaveListFileText("1");

    const std::vector<std::string> expected{
        ListFileOpenFailedMessage(missing, std::strerror(ENOENT)),
        ListFileTooLongMessage(big, 100, "values"),
        ListFileSaveFailedMessage(folder.File("plain") + "/x", std::strerror(ENOTDIR))};
    // Comparing the whole list checks the order too, and that no failure is reported twice.
    EXPECT_EQ(backend.messages, expected);
    EXPECT_NE(expected[1].find("more than 100 values"), std::string::npos);
}

TEST_F(ListFileCommandsTest, FieldsAndSavedTextGoThroughTheChosenFile) {
    const std::string path = folder.File("list.txt");
    // The same path is queued once for the save and again for the read, so the fields come from
    // what was really written.
    backend.fileAnswers.push_back(path);
    SaveListFileText("3,SINE,1,RAMP");
    EXPECT_EQ(ReadText(path), "3,SINE,1,RAMP");
    backend.fileAnswers.push_back(path);
    const auto fields = GetListFileFields(200, 100, "entries");
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(*fields, (std::vector<std::string>{"3", "SINE", "1", "RAMP"}));
    EXPECT_TRUE(backend.messages.empty());
}

} // namespace
