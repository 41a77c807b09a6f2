// The I/O trace window on the headless backend in Emulated mode: it lists the trace and
// follows it after each event (never inside a bus call), marks failures, copies and saves the
// trace and its script, and carries the console.
#include "app/TraceWindowDlg.h"
#include "instrument/Instrument.h"
#include "instrument/IoTrace.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>

namespace apptest {
namespace {

namespace cmd = resources::ids::cmd;
namespace trace = resources::ids::trace;
using ::testing::HasSubstr;

// VISA errors are negative 32-bit statuses. The literal is above INT32_MAX, so the cast makes it
// -1073807339, which the list shows as VI_ERROR_TMO.
constexpr int32_t kTimeOut = static_cast<int32_t>(0xBFFF0015);

class TraceWindowTest : public AppTest {
protected:
    // Opens the window the way the operator does, through the menu command, and runs the posted
    // work before looking for it. It throws because an ASSERT macro cannot be used in a function
    // that returns a value. Calling it again while the window is hidden shows the same object.
    CTraceWindowDlg& Open() {
        Command(cmd::kIoTrace);
        backend.RunPosted();
        if (Frame().TraceWindow() == nullptr) {
            throw std::logic_error("no trace window");
        }
        return *Frame().TraceWindow();
    }
    // Needs a list with at least one entry: an empty one would ask for index -1.
    static std::string Last(const gui::Control& list) {
        std::string text;
        list.ItemText(list.Count() - 1, text);
        return text;
    }
    // Binary mode keeps line ends as written, so the result can be compared byte for byte. A file
    // that cannot be opened reads as an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The process id in the name keeps test programs running at the same time from sharing a file.
    std::string Scratch(const std::string& name) const {
        return (std::filesystem::temp_directory_path() /
                ("k2260-trace-window-" + std::to_string(::getpid()) + "-" + name))
            .string();
    }
};

TEST_F(TraceWindowTest, ListsTheTraceAndFollowsItAfterTheEvent) {
    StartEmulated();
    CTraceWindowDlg& window = Open();
    const gui::Control& list = window.Item(trace::kEntries);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(static_cast<std::size_t>(list.Count()), App().Trace().Entries().size());

    const int before = list.Count();
    App().Instrument().SetAmplitude(1.5, 1);
    EXPECT_EQ(list.Count(), before); // inside the bus call nothing is touched
    backend.RunPosted();
    ASSERT_EQ(list.Count(), before + 1);
    EXPECT_THAT(Last(list), HasSubstr("-> VOLT 1.5"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // two spaces mark a success, "! " below marks a failure.
    EXPECT_EQ(Last(list).rfind("  ", 0), 0u);
    EXPECT_EQ(list.Selection(), list.Count() - 1);

    // Recorded straight into the trace, since a failed read is wanted without making the emulated
    // instrument fail.
    App().Trace().Record(TraceDirection::kRead, "", TraceClock(), 12.0, kTimeOut);
    backend.RunPosted();
    EXPECT_EQ(Last(list).rfind("! ", 0), 0u);
    EXPECT_THAT(Last(list), HasSubstr("VI_ERROR_TMO"));

    // Clear takes effect within the click, on the list and on the trace behind it, so no posted
    // work is run here.
    window.Item(trace::kClear).OperatorClick();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(App().Trace().Entries().empty());
}

TEST_F(TraceWindowTest, CopiesAndSavesTheTraceAndItsScript) {
    StartEmulated();
    // Taken after start-up, so that the comparison at the end shows that copying and saving raised
    // no further box.
    const std::size_t boxes = backend.messages.size(); // Emulated mode says why
    CTraceWindowDlg& window = Open();
    // One set and one query, so that the script has a line to keep and a line to leave out.
    App().Instrument().SetFunction(2, 1);
    int16_t function = 0;
    App().Instrument().GetFunction(function);
    backend.RunPosted();

    window.Item(trace::kCopy).OperatorClick();
    std::string lines;
    // The expected text uses the window's own line format, so this checks which entries are
    // copied, their order and the newline after each, not the wording.
    for (const TraceEntry& entry : App().Trace().Entries()) {
        lines += CTraceWindowDlg::ListLine(entry) + "\n";
    }
    EXPECT_EQ(backend.clipboard, lines);

    const std::string traceFile = Scratch("trace.txt");
    // The file name must be queued before the click, because the click asks for it and writes the
    // file before it returns.
    backend.fileAnswers.push_back(traceFile);
    window.Item(trace::kSave).OperatorClick();
    EXPECT_EQ(Read(traceFile), lines);
    EXPECT_TRUE(backend.fileRequests.back().save);
    EXPECT_TRUE(backend.fileRequests.back().confirmOverwrite);

    const std::string script = Scratch("script.scpi");
    window.Item(trace::kQueriesAsComments).OperatorClick(); // queries left out
    backend.fileAnswers.push_back(script);
    window.Item(trace::kSaveScript).OperatorClick();
    // The newlines on both sides demand a whole line, so neither a commented-out command nor a
    // longer one would match.
    EXPECT_THAT(Read(script), HasSubstr("\nSOUR:FUNC SQU\n"));
    EXPECT_THAT(Read(script), ::testing::Not(HasSubstr("# SOUR:FUNC?")));
    EXPECT_EQ(backend.messages.size(), boxes);
    std::filesystem::remove(traceFile);
    std::filesystem::remove(script);
}

TEST_F(TraceWindowTest, ConsoleSetsAndAsksTheEmulatedInstrument) {
    StartEmulated();
    CTraceWindowDlg& window = Open();
    window.Item(trace::kCommand).OperatorType("SOUR:FUNC TRI");
    window.Item(trace::kSend).OperatorClick();
    window.Item(trace::kCommand).OperatorType("sour:func?");
    // Takes the OK path instead of the Send button; the window must stay visible afterwards, as
    // checked below.
    window.DeliverOk(); // Enter sends too
    std::vector<std::string> console;
    const gui::Control& list = window.Item(trace::kConsole);
    for (int i = 0; i < list.Count(); ++i) {
        std::string text;
        list.ItemText(i, text);
        console.push_back(text);
    }
    // Sent lines are echoed after "> " and a reply is indented by two spaces. The set command has
    // no reply, so two sends give three lines.
    EXPECT_THAT(console, ::testing::ElementsAre("> SOUR:FUNC TRI", "> sour:func?", "  TRI"));
    EXPECT_EQ(window.Item(trace::kCommand).Text(), "");
    EXPECT_TRUE(window.IsVisible());
    int16_t function = 0;
    App().Instrument().GetFunction(function);
    // The driver reads back 3 for TRI, so the console and the driver talk to the same emulated
    // instrument.
    EXPECT_EQ(function, 3);

    window.DeliverCancel(); // the close box hides it; the menu shows it again
    EXPECT_FALSE(window.IsVisible());
    App().Instrument().SetOutputState(1, 1); // traced while hidden
    backend.RunPosted();
    // Equal addresses show that closing kept the window object, so references taken earlier still
    // hold.
    EXPECT_EQ(&Open(), &window);
    EXPECT_TRUE(window.IsVisible());
    const gui::Control& entries = window.Item(trace::kEntries);
    EXPECT_EQ(static_cast<std::size_t>(entries.Count()), App().Trace().Entries().size());
    EXPECT_THAT(Last(entries), HasSubstr("-> OUTP:STAT 1"));
}

} // namespace
} // namespace apptest
