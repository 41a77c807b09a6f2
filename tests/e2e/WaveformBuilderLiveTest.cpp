// The waveform builder in Live mode against the simulator: a segment of the instrument's whole
// 262,144 points built from a formula is sent through our VISA and the driver, shows in the
// simulator's catalog, and reads back over a second connection with the values sent.
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "app/MainFrame.h"
#include "builder/WaveformBuilderDlg.h"
#include "lists/ListCatalog.h"
#include "resources/ResourceIds.h"

#include <arpa/inet.h>
#include <cmath>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace e2e {
namespace {

namespace ids = resources::ids;
namespace b = resources::ids::wavebuilder;

// A query whose reply is megabytes long, on a connection of its own: read until its line end.
std::optional<std::string> AskLong(uint16_t port, const std::string& message) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::optional<std::string> reply;
    const std::string line = message + "\n";
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
        std::string received;
        std::vector<char> chunk(1 << 16);
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) {
                break;
            }
            const ssize_t n = ::recv(fd, chunk.data(), chunk.size(), 0);
            if (n <= 0) {
                break;
            }
            const std::size_t before = received.size();
            received.append(chunk.data(), static_cast<std::size_t>(n));
            if (const auto lf = received.find('\n', before); lf != std::string::npos) {
                reply = received.substr(0, lf);
                break;
            }
        }
    }
    ::close(fd);
    return reply;
}

class WaveformBuilderLiveTest : public FrontPanelTest {
protected:
    gui::Control& B(int id) { return Frame().WaveformBuilder()->Item(id); }
    void Type(int id, const std::string& text) {
        B(id).OperatorFocus();
        B(id).OperatorType(text);
        B(id).OperatorLeave();
    }
};

TEST_F(WaveformBuilderLiveTest, AFullSegmentFromAFormulaReadsBackFromTheSimulator) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    backend_.ClearBoxes();
    Command(ids::cmd::kWaveformBuilder);
    ASSERT_NE(Frame().WaveformBuilder(), nullptr);
    B(b::kSource).OperatorSelect(1);
    Type(b::kFormula, "sin(2*pi*x) + 0.3*sin(6*pi*x)");
    Type(b::kPoints, "262144");
    B(b::kLoad).OperatorClick();
    Type(b::kName, "big");
    B(b::kSend).OperatorClick();
    ProcessEvents();
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());

    EXPECT_EQ(simulator.Ask("SOUR:LIST:SEGM:CAT?"), "BIG");
    const auto points = AskLong(simulator.Port(), "SOUR:LIST:SEGM:SEL BIG;:SOUR:LIST:SEGM:VOLT?");
    ASSERT_TRUE(points.has_value());
    const std::vector<std::string> fields = SplitCatalog(*points);
    ASSERT_EQ(fields.size(), 262144u);
    const std::vector<double>& built = Frame().WaveformBuilder()->BuiltSegment();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const double x = static_cast<double>(k) / 262143.0;
        const double expected = std::sin(2 * M_PI * x) + 0.3 * std::sin(6 * M_PI * x);
        const double read = std::stod(fields[k]);
        // Six decimals as sent.
        if (std::fabs(read - expected) > 5.01e-7 || std::fabs(read - built[k]) > 5.01e-7) {
            ADD_FAILURE() << "point " << k << ": read " << fields[k] << ", built " << built[k];
            break;
        }
    }
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"");
}

} // namespace
} // namespace e2e
