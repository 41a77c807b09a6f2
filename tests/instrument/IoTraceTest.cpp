// The I/O trace: order, the newest kept within its bounds, failures with their texts, the file
// written as it happens, and the program's own VISA calls recorded through their wrapper.
#include "instrument/IoTrace.h"

#include "instrument/TracedVisaIo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The literal does not fit a signed 32-bit integer, hence the cast; as a status it is negative,
// which marks a VISA error.
constexpr int32_t kTimeOut = static_cast<int32_t>(0xBFFF0015);

// Both "\n" and "\r\n" are removed. A read that timed out without data still gets its entry, with
// empty text, and its failure text starts with the name of the VISA status.
TEST(IoTraceTest, RecordsInOrderWithoutTheLineEnd) {
    CIoTrace trace;
    trace.Record(TraceDirection::kWrite, "SOUR:FUNC SIN;*ESR?\n", 100.0, 0.001, 0);
    trace.Record(TraceDirection::kRead, "+0\r\n", 100.001, 0.002, 0);
    trace.Record(TraceDirection::kRead, "", 100.01, 12.0, kTimeOut);

    const auto& entries = trace.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, 1u);
    EXPECT_EQ(entries[0].text, "SOUR:FUNC SIN;*ESR?");
    EXPECT_EQ(entries[1].text, "+0");
    EXPECT_FALSE(entries[1].Failed());
    EXPECT_TRUE(entries[2].Failed());
    EXPECT_EQ(entries[2].failure, "VI_ERROR_TMO: Timeout expired before operation completed.");
}

TEST(IoTraceTest, KeepsTheNewestWithinItsCountAndItsBytes) {
    CIoTrace byCount(10000);
    for (int i = 0; i < 100000; ++i) {
        byCount.Record(TraceDirection::kWrite, "*OPC?", 0, 0, 0);
    }
    EXPECT_EQ(byCount.Entries().size(), 10000u);
    // Of 100000 entries the last 10000 stay, so the oldest one left is 100000 - 10000 + 1 = 90001.
    // Numbers belong to the recording and not to the position in the list.
    EXPECT_EQ(byCount.Entries().front().number, 90001u);
    EXPECT_EQ(byCount.RecordedCount(), 100000u);

    CIoTrace byBytes(100, 1000);
    const std::string list(400, '1');
    for (int i = 0; i < 5; ++i) {
        byBytes.Record(TraceDirection::kWrite, list, 0, 0, 0);
    }
    // Two texts of 400 fit into 1000 bytes and a third would make 1200, so of five entries only 4
    // and 5 are left.
    EXPECT_EQ(byBytes.Entries().size(), 2u);
    EXPECT_EQ(byBytes.Entries().front().number, 4u);

    // One entry larger than the whole budget is still kept: the newest is never dropped.
    byBytes.Record(TraceDirection::kWrite, std::string(5000, '2'), 0, 0, 0);
    ASSERT_EQ(byBytes.Entries().size(), 1u);
    EXPECT_EQ(byBytes.Entries().front().number, 6u);

    // Clearing drops the entries but not the numbering: the next one is 7, after the large entry
    // 6.
    byBytes.Clear();
    EXPECT_TRUE(byBytes.Entries().empty());
    byBytes.Record(TraceDirection::kWrite, list, 0, 0, 0);
    EXPECT_EQ(byBytes.Entries().front().number, 7u);
}

TEST(IoTraceTest, TellsItsObserverAndItsFileAsEntriesCome) {
    // The process id keeps test programs that run at the same time from writing to the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("io-trace-" + std::to_string(::getpid()));
    CIoTrace trace;
    std::vector<std::string> seen;
    trace.SetObserver([&](const TraceEntry& entry) { seen.push_back(entry.text); });
    ASSERT_TRUE(trace.WriteTo(path.string()));
    trace.Record(TraceDirection::kWrite, "VOLT 1\n", 0, 0, 0);
    trace.Record(TraceDirection::kRead, "", 0, 0, kTimeOut);

    EXPECT_EQ(seen, (std::vector<std::string>{"VOLT 1", ""}));
    // The trace is still open at this point, so the lines are found only if each entry reaches the
    // file when it is recorded.
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    // Removed before the fatal assertion, which would otherwise leave the file behind when it
    // fails.
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" -> VOLT 1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" <- "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("[VI_ERROR_TMO"), std::string::npos) << lines[1];

    EXPECT_FALSE(trace.WriteTo("/proc/no-such-folder/trace"));
}

// A tab becomes the four characters \x09 and DEL becomes \x7F, so an entry stays on one line. A
// status without a known name is shown in hexadecimal.
TEST(IoTraceTest, LinesShowControlCharactersAndUnknownStatuses) {
    TraceEntry entry;
    entry.text = std::string("A\tB\x7F", 4);
    entry.status = static_cast<int32_t>(0xBFFC0013);
    entry.failure = TraceStatusText(entry.status);
    const std::string line = FormatTraceLine(entry);
    EXPECT_NE(line.find("A\\x09B\\x7F"), std::string::npos) << line;
    EXPECT_NE(line.find("[status 0xBFFC0013]"), std::string::npos) << line;
}

// A VISA stand-in for the wrapper: answers one reply and a scripted status.
ViStatus g_status = 0;
// A plain function pointer cannot carry state, so the status comes from the global above, which
// the test sets before each call.
ViStatus FakeWrite(ViSession, ViBuf, ViUInt32 count, ViPUInt32 written) {
    *written = count;
    return g_status;
}
ViStatus FakeRead(ViSession, ViPBuf buffer, ViUInt32 size, ViPUInt32 read) {
    // Four characters without the terminator. A smaller buffer gets only the beginning, so a size
    // of 2 yields "0,".
    static const char kReply[] = "0,1\n";
    *read = std::min<ViUInt32>(size, sizeof kReply - 1);
    std::memcpy(buffer, kReply, *read);
    return g_status;
}

TEST(TracedVisaIoTest, RecordsWhatTheProgramWritesAndReadsItself) {
    CIoTrace trace;
    const CTracedVisaIo io(FakeWrite, FakeRead, &trace);
    const ViByte query[] = {'*', 'O', 'P', 'T', '?', '\n'};
    ViUInt32 count = 0;
    g_status = 0;
    EXPECT_EQ(io.Write(1, query, sizeof query, &count), 0);
    EXPECT_EQ(count, sizeof query);
    ViByte reply[2] = {};
    // The read fails and still delivers two bytes. Wrapper and trace must keep both the status and
    // the data.
    g_status = kTimeOut;
    EXPECT_EQ(io.Read(1, reply, sizeof reply, &count), kTimeOut);
    EXPECT_EQ(count, 2u);

    ASSERT_EQ(trace.Entries().size(), 2u);
    EXPECT_EQ(trace.Entries()[0].text, "*OPT?");
    EXPECT_EQ(trace.Entries()[0].direction, TraceDirection::kWrite);
    EXPECT_EQ(trace.Entries()[1].text, "0,");
    EXPECT_TRUE(trace.Entries()[1].Failed());

    // Without entry points the wrapper answers its own status and sets the count to 0, replacing
    // the 2 left from the read.
    const CTracedVisaIo missing(nullptr, nullptr, nullptr);
    EXPECT_EQ(missing.Write(1, query, sizeof query, &count), CTracedVisaIo::kMissingEntryStatus);
    EXPECT_EQ(count, 0u);
}

} // namespace
