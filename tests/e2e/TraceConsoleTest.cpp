// The I/O trace window and its SCPI console on the real front panel against the simulator:
// the trace holds, one for one and in order, what the simulator received; the console's
// answers, errors and refusals; a query that times out; the script it exports, replayed.
#include "ChildProcess.h"
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "app/MainFrame.h"
#include "app/TraceWindowDlg.h"
#include "instrument/Instrument.h"
#include "instrument/IoTrace.h"
#include "platform/dynlib/LibraryLocations.h"
#include "platform/qt/QtDialogPeer.h"
#include "resources/ResourceIds.h"

#include <QDir>
#include <QWidget>
#include <dlfcn.h>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/wait.h>

namespace e2e {
namespace {

namespace cmd = resources::ids::cmd;
namespace main = resources::ids::main;
namespace trace = resources::ids::trace;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class TraceConsoleTest : public FrontPanelTest {
protected:
    // Throws instead of asserting because GoogleTest's fatal assertions need a function that
    // returns void, and this one returns a reference.
    CTraceWindowDlg& OpenTraceWindow() {
        Command(cmd::kIoTrace);
        CTraceWindowDlg* window = Frame().TraceWindow();
        if (window == nullptr || !window->IsVisible()) {
            throw std::runtime_error("the trace window did not open");
        }
        return *window;
    }
    // The operator types the line into the console and presses Send.
    std::vector<std::string> Send(CTraceWindowDlg& window, const std::string& line) {
        // The count before sending marks where the new lines begin, so the result holds only what
        // this command added: its echo and any answer, error or refusal.
        const int before = window.Item(trace::kConsole).Count();
        window.Item(trace::kCommand).OperatorType(line);
        window.Item(trace::kSend).OperatorClick();
        ProcessEvents();
        return Items(window.Item(trace::kConsole), before);
    }
    static std::vector<std::string> Items(const gui::Control& list, int from = 0) {
        std::vector<std::string> items;
        for (int i = from; i < list.Count(); ++i) {
            std::string text;
            list.ItemText(i, text);
            items.push_back(text);
        }
        return items;
    }
    // Reads are left out, since the simulator's log holds only what it received.
    std::vector<std::string> TracedWrites() {
        std::vector<std::string> writes;
        for (const TraceEntry& entry : App().Trace().Entries()) {
            if (entry.direction == TraceDirection::kWrite) {
                writes.push_back(entry.text);
            }
        }
        return writes;
    }
    static void SavePictureOf(CTraceWindowDlg& window, const std::string& fileName) {
        // The fatal assertion below leaves just this function, so a missing peer fails the test
        // but does not stop the caller.
        auto* peer = dynamic_cast<qtgui::QtDialogPeer*>(window.Peer());
        ASSERT_NE(peer, nullptr);
        // The top-level window is grabbed and not the peer's own widget, so the picture shows all
        // of it.
        QWidget* top = peer->Widget()->window();
        // Pending events are handled first so that the picture shows the latest entries.
        ProcessEvents();
        const QString folder = QStringLiteral(K2260_PICTURES_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(top->grab().save(folder + "/" + QString::fromStdString(fileName)));
    }
};

TEST_F(TraceConsoleTest, TraceHoldsWhatTheSimulatorReceivedOneForOneInOrder) {
    Simulator simulator(scratch_.Path(), "sim");
    Start("k2260-sfp /a " + simulator.SocketResource());
    MainItem(main::kFunction).OperatorSelect(2);
    ProcessEvents();
    CTraceWindowDlg& window = OpenTraceWindow();
    Send(window, "SOUR:FUNC?");
    // Opening the Frequency panel with the trace window already open checks that the list follows
    // new traffic.
    Command(cmd::kFreqPanel);

    // This test must not call Ask before this point: its message would travel on a connection of
    // its own and appear in the simulator's log but not in the trace.
    EXPECT_EQ(TracedWrites(), simulator.Log());
    // The window lists every entry, newest selected, and follows them as they come.
    const gui::Control& list = window.Item(trace::kEntries);
    EXPECT_EQ(static_cast<std::size_t>(list.Count()), App().Trace().Entries().size());
    EXPECT_EQ(list.Selection(), list.Count() - 1);
    EXPECT_EQ(Items(list).back(), CTraceWindowDlg::ListLine(App().Trace().Entries().back()));
    SavePictureOf(window, "io-trace-window.png");

    window.Item(trace::kCopy).OperatorClick();
    const std::string copied = backend_.Clipboard();
    // The copied text has one newline for each entry, so counting them counts the entries.
    EXPECT_EQ(static_cast<long>(std::count(copied.begin(), copied.end(), '\n')), list.Count());
    window.Item(trace::kClear).OperatorClick();
    EXPECT_TRUE(App().Trace().Entries().empty());
    EXPECT_EQ(window.Item(trace::kEntries).Count(), 0);
}

TEST_F(TraceConsoleTest, ConsoleShowsAnswersAndErrorsAndRefusesChainsUnsent) {
    Simulator simulator(scratch_.Path(), "sim");
    Start("k2260-sfp /a " + simulator.SocketResource());
    CTraceWindowDlg& window = OpenTraceWindow();

    // The echo of the command starts with "> " and what comes back is indented by two spaces.
    EXPECT_THAT(Send(window, "*IDN?"),
                ::testing::ElementsAre("> *IDN?", "  CORVENA-SYSTEMS,K2260A,0,A.02.00"));
    const auto unknown = Send(window, "SOUR:BOGUS 1");
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[1].rfind("  Error: -113,", 0), 0u) << unknown[1];
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\""); // the console emptied the queue

    // Counted after the question above, because Ask adds a message to the same log.
    const std::size_t logged = simulator.Log().size();
    // Three ways to get more than one message into a line: a semicolon, a newline in the middle
    // and a carriage return at the end. Each must be refused before anything reaches the
    // instrument.
    for (const std::string line : {"OUTP:STAT 1;*RST", "*RST\n*CLS", "VOLT 1\r"}) {
        const auto refused = Send(window, line);
        ASSERT_EQ(refused.size(), 2u) << line;
        EXPECT_EQ(refused[1].rfind("  Not sent: ", 0), 0u) << refused[1];
        EXPECT_EQ(window.Item(trace::kCommand).Text(), line); // kept, to be mended
    }
    EXPECT_EQ(simulator.Log().size(), logged);
    EXPECT_THAT(simulator.Log(), Not(Contains(HasSubstr("*RST"))));
}

TEST_F(TraceConsoleTest, QueryThatTimesOutLeavesTheSessionUsable) {
    Simulator simulator(scratch_.Path(), "sim", {"--no-reply-on", "*TST?"});
    Start("k2260-sfp /a " + simulator.SocketResource());
    // A shorter time-out than the program's 12 s, through the same driver entry.
    const std::string driver = dynlib::ProgramDirectory() + "/libkvx2260.so";
    // RTLD_NOLOAD yields a handle only if the library is already in the process. The time-out must
    // be set in the very copy that holds the front panel's session; loading another would not
    // reach it.
    void* handle = ::dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    // The pointer outlives the dlclose that follows, because that gives back only the reference
    // taken here while the program's own keeps the library loaded.
    auto setTimeOut =
        reinterpret_cast<int32_t (*)(uint32_t, int32_t)>(::dlsym(handle, "kvx2260_timeOut"));
    ::dlclose(handle);
    ASSERT_NE(setTimeOut, nullptr);
    ASSERT_EQ(setTimeOut(App().Instrument().GetSession(), 500), 0);
    CTraceWindowDlg& window = OpenTraceWindow();

    // The simulator never answers *TST?, so the console shows the echo and then the time-out in
    // place of an answer.
    EXPECT_THAT(Send(window, "*TST?"), ::testing::ElementsAre("> *TST?", "  Error: Time Out !"));
    // A command that succeeds has nothing to report, so only its echo appears. The query after it
    // must get its own answer, which shows that the time-out left the exchange in step.
    EXPECT_THAT(Send(window, "SOUR:FUNC TRI"), ::testing::ElementsAre("> SOUR:FUNC TRI"));
    EXPECT_THAT(Send(window, "SOUR:FUNC?"), ::testing::ElementsAre("> SOUR:FUNC?", "  TRI"));
    EXPECT_TRUE(backend_.BoxTexts().empty());
    EXPECT_EQ(simulator.Ask("SOUR:FUNC?"), "TRI");
    SavePictureOf(window, "io-trace-time-out.png"); // the failed read marked with "!"
    const std::vector<std::string> shown = Items(window.Item(trace::kEntries));
    const auto failed =
        std::count_if(App().Trace().Entries().begin(), App().Trace().Entries().end(),
                      [](const TraceEntry& entry) { return entry.Failed(); });
    // Without this, the comparison below would also hold with no failure traced and no line
    // marked, 0 against 0.
    EXPECT_GE(failed, 1);
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const std::string& line) { return line.rfind("! ", 0) == 0; }),
              failed);
}

TEST_F(TraceConsoleTest, ExportedScriptReplaysOnTheSimulator) {
    Simulator simulator(scratch_.Path(), "sim");
    Start("k2260-sfp /a " + simulator.SocketResource());
    MainItem(main::kFunction).OperatorSelect(3);
    ProcessEvents();
    CTraceWindowDlg& window = OpenTraceWindow();
    Send(window, "VOLT:UNIT V");
    Send(window, "VOLT 0.5");

    const auto script = scratch_.Path() / "run.scpi";
    // The file name has to wait in the backend before the click, which asks for it.
    backend_.AnswerNextFile(script.string());
    window.Item(trace::kSaveScript).OperatorClick();
    ProcessEvents();
    std::ifstream in(script);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The newline on both sides makes each match a whole line, so "SOUR:FUNC TRI" with something
    // appended would not pass.
    EXPECT_THAT(text, HasSubstr("\nSOUR:FUNC TRI\n"));
    // Queries are exported as comments, so a replay sends only the commands that change something.
    EXPECT_THAT(text, HasSubstr("\n# SOUR:FUNC?\n"));
    EXPECT_THAT(text, HasSubstr("\nVOLT 0.5\n"));
    EXPECT_THAT(text, Not(HasSubstr(";*ESR?"))); // the driver's own check is taken off

    ChildProcess good(K2260_SIM_PROGRAM, {"--replay", script.string()});
    auto status = good.WaitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);

    // The temporary stream closes at the end of this statement, so the added line is on disk
    // before the next replay opens the file.
    std::ofstream(script, std::ios::app) << "SOUR:BOGUS 1\n";
    ChildProcess bad(K2260_SIM_PROGRAM, {"--replay", script.string()});
    // The report is read before the exit is awaited; it must name the error and repeat the line
    // that caused it.
    const auto report = bad.ReadLine(std::chrono::seconds(10));
    ASSERT_TRUE(report.has_value());
    EXPECT_THAT(*report, HasSubstr(": -113,\"Undefined header\" in: SOUR:BOGUS 1"));
    status = bad.WaitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(status && WIFEXITED(*status));
    // Status 1 is the simulator's own verdict on a script with a rejected line, against 0 for the
    // same script without it.
    EXPECT_EQ(WEXITSTATUS(*status), 1);
}

} // namespace
} // namespace e2e
