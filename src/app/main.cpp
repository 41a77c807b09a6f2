// The program: Qt's application object, the Qt backend of the class library, and the front
// panel's application object on top of them.
#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/SfpApp.h"
#include "platform/gui/StartupTrace.h"
#include "platform/qt/QtBackend.h"
#include "resources/Bitmaps.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QMetaObject>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

int g_signalWrite = -1;

constexpr char kSignalled = 1;
constexpr char kStopWatching = 0;
// How long the GUI thread may take to leave its message loops after a termination signal.
constexpr auto kLeaveWithin = std::chrono::milliseconds(800);

extern "C" void OnTerminationSignal(int) {
    // Nothing can be done about a full pipe: a byte is waiting there already.
    [[maybe_unused]] const ssize_t written = ::write(g_signalWrite, &kSignalled, 1);
}

// SIGTERM and SIGINT leave the program as Exit does: every message loop ends (a message box's
// and a modal dialog's too), the frame goes and the driver session is closed. A thread of its
// own waits for the signals, so they are seen also while the GUI thread is busy in the
// start-up. When the GUI thread is held in an exchange with an instrument that does not answer,
// it cannot leave in time; the process then ends at once and its connection closes with it.
class TerminationSignals {
public:
    TerminationSignals() {
        if (::pipe2(fds_.data(), O_CLOEXEC) != 0) {
            return; // the signals keep their default action
        }
        g_signalWrite = fds_[1];
        watcher_ = std::thread([this] { Watch(); });
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
    ~TerminationSignals() {
        if (g_signalWrite < 0) {
            return;
        }
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        Leaving();
        [[maybe_unused]] const ssize_t written = ::write(fds_[1], &kStopWatching, 1);
        watcher_.join();
        g_signalWrite = -1;
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    bool Requested() const { return requested_; }
    // The GUI thread is out of its message loops; the teardown that follows closes the session.
    void Leaving() {
        const std::lock_guard lock(mutex_);
        leaving_ = true;
        left_.notify_all();
    }

private:
    void Watch() {
        char byte = kStopWatching;
        while (::read(fds_[0], &byte, 1) == 1 && byte == kSignalled) {
            requested_ = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::quit(); },
                Qt::QueuedConnection);
            std::unique_lock lock(mutex_);
            if (!left_.wait_for(lock, kLeaveWithin, [this] { return leaving_; })) {
                ::_exit(0);
            }
        }
    }

    std::array<int, 2> fds_{-1, -1};
    std::thread watcher_;
    std::atomic<bool> requested_{false};
    std::mutex mutex_;
    std::condition_variable left_;
    bool leaving_ = false;
};

constexpr const char* kUsage =
    "Usage: k2260-sfp [/a RESOURCE] [/n] [/r] [--trace FILE]\n"
    "The soft front panel of the Corvena K2260 arbitrary, sweep and function generator.\n"
    "Without an instrument it works in Emulated mode.\n"
    "\n"
    "  /a RESOURCE  use this VISA resource without searching,\n"
    "               e.g. /a TCPIP0::127.0.0.1::5025::SOCKET\n"
    "  /n           accept every resource found and always let the operator choose\n"
    "  /r           reset the instrument when the session is opened\n"
    "  --trace FILE also write every message to the instrument and every reply to FILE\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Options are taken in any case and may start with '-' instead of '/'.\n";

// --help and --version answer on the terminal, before anything needs a display.
std::optional<int> AnswerInformationRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("k2260-sfp " K2260_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = AnswerInformationRequest(argc, argv)) {
        return *answered;
    }
    gui::StartupStep("main");
    QApplication application(argc, argv);
    gui::StartupStep("Qt application");
    qtgui::QtBackend::SetApplicationIcon(resources::IconResource(resources::ids::kIdiApplication),
                                         "com.corvena.k2260sfp");
    gui::StartupStep("application icon");
    TerminationSignals termination;
    qtgui::QtBackend backend;
    backend.SetIconProvider([](int id) { return &resources::IconResource(id); });

    const ProgramOptions options = TakeProgramOptions(argc, argv);
    CSfpApp app(backend, ParseCommandLine(options.commandLine));
    gui::StartupStep("application object");
    if (options.traceFile && !app.Trace().WriteTo(*options.traceFile)) {
        std::fprintf(stderr, "k2260-sfp: cannot write the trace to %s\n",
                     options.traceFile->c_str());
        return 2;
    }
    app.InitInstance(std::make_unique<CMainFrame>(app));
    const int code = termination.Requested() ? 0 : app.Run();
    termination.Leaving();
    return code;
}
