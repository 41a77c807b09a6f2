// The program: Qt's application object, the Qt backend of the class library, and the front
// panel's application object on top of them.
#include "app/CommandLine.h"
#include "app/SfpApp.h"
#include "platform/qt/QtBackend.h"
#include "resources/Bitmaps.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

int g_signalWrite = -1;

extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    // Nothing can be done about a full pipe: a byte is waiting there already.
    [[maybe_unused]] const ssize_t written = ::write(g_signalWrite, &byte, 1);
}

// SIGTERM and SIGINT end the message loop (every loop, a modal one too) from the GUI thread, so
// the program leaves as through Exit: the frame goes, the driver session is closed. A signal
// that arrives while the start-up runs a message box ends the program once the start-up is
// done.
class QuitOnTerminationSignals {
public:
    QuitOnTerminationSignals() {
        if (::pipe2(fds_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            return; // the signals keep their default action
        }
        g_signalWrite = fds_[1];
        notifier_.emplace(fds_[0], QSocketNotifier::Read);
        QObject::connect(&*notifier_, &QSocketNotifier::activated, &*notifier_, [this] {
            char bytes[16];
            while (::read(fds_[0], bytes, sizeof bytes) > 0) {
            }
            requested_ = true;
            QCoreApplication::quit();
        });
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
    ~QuitOnTerminationSignals() {
        if (g_signalWrite < 0) {
            return;
        }
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        notifier_.reset();
        g_signalWrite = -1;
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    QuitOnTerminationSignals(const QuitOnTerminationSignals&) = delete;
    QuitOnTerminationSignals& operator=(const QuitOnTerminationSignals&) = delete;

    bool Requested() const { return requested_; }

private:
    bool requested_ = false;
    std::array<int, 2> fds_{-1, -1};
    std::optional<QSocketNotifier> notifier_;
};

constexpr const char* kUsage =
    "Usage: k2260-sfp [/a RESOURCE] [/n] [/r]\n"
    "The soft front panel of the Corvena K2260 arbitrary, sweep and function generator.\n"
    "Without an instrument it works in Emulated mode.\n"
    "\n"
    "  /a RESOURCE  use this VISA resource without searching,\n"
    "               e.g. /a TCPIP0::127.0.0.1::5025::SOCKET\n"
    "  /n           accept every resource found and always let the operator choose\n"
    "  /r           reset the instrument when the session is opened\n"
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
    QApplication application(argc, argv);
    qtgui::QtBackend::SetApplicationIcon(resources::IconResource(resources::ids::kIdiApplication),
                                         "com.corvena.k2260sfp");
    const QuitOnTerminationSignals termination;
    qtgui::QtBackend backend;
    backend.SetIconProvider([](int id) { return &resources::IconResource(id); });

    CSfpApp app(backend, ParseCommandLine(JoinArguments(argc, argv)));
    app.InitInstance();
    return termination.Requested() ? 0 : app.Run();
}
