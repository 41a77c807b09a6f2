// The waveform builder in Live mode against the simulator: a segment of the instrument's whole
// 262,144 points built from a formula is sent through our VISA and the driver, shows in the
// simulator's catalog, and reads back over a second connection with the values sent. The same
// segment in Emulated mode shows in the I/O trace as the messages that stand for it.
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "app/MainFrame.h"
#include "builder/WaveformBuilderDlg.h"
#include "instrument/IoTrace.h"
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

constexpr const char* kFormula = "sin(2*pi*x) + 0.3*sin(6*pi*x)";

double Expected(std::size_t k) {
    const double x = static_cast<double>(k) / 262143.0;
    return std::sin(2 * M_PI * x) + 0.3 * std::sin(6 * M_PI * x);
}

class WaveformBuilderLiveTest : public FrontPanelTest {
protected:
    // Builds the full segment from the formula and sends it under the name.
    void SendFullSegment(const std::string& name) {
        Command(ids::cmd::kWaveformBuilder);
        ASSERT_NE(Frame().WaveformBuilder(), nullptr);
        B(b::kSource).OperatorSelect(1);
        Type(b::kFormula, kFormula);
        Type(b::kPoints, "262144");
        B(b::kLoad).OperatorClick();
        Type(b::kName, name);
        B(b::kSend).OperatorClick();
        ProcessEvents();
    }
    // Each field must read back as the point sent, to six decimals.
    static void ExpectFormulaPoints(const std::vector<std::string>& fields) {
        ASSERT_EQ(fields.size(), 262144u);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (std::fabs(std::stod(fields[k]) - Expected(k)) > 5.01e-7) {
                ADD_FAILURE() << "point " << k << ": " << fields[k] << ", not " << Expected(k);
                return;
            }
        }
    }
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
    SendFullSegment("big");
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());

    EXPECT_EQ(simulator.Ask("SOUR:LIST:SEGM:CAT?"), "BIG");
    const auto points = AskLong(simulator.Port(), "SOUR:LIST:SEGM:SEL BIG;:SOUR:LIST:SEGM:VOLT?");
    ASSERT_TRUE(points.has_value());
    ExpectFormulaPoints(SplitCatalog(*points));
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"");
}

TEST_F(WaveformBuilderLiveTest, InEmulatedModeTheTraceShowsTheSegmentSent) {
    Start("k2260-sfp"); // no resource: Emulated mode after one message
    backend_.ClearBoxes();
    App().Trace().Clear();
    SendFullSegment("emu");
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    std::vector<std::string> writes;
    for (const TraceEntry& entry : App().Trace().Entries()) {
        if (entry.direction == TraceDirection::kWrite &&
            entry.text.rfind("SOUR:LIST:SEGM:", 0) == 0) {
            writes.push_back(entry.text);
        }
    }
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0], "SOUR:LIST:SEGM:SEL emu");
    EXPECT_EQ(writes[1], "SOUR:LIST:SEGM:DEF 262144");
    const std::string prefix = "SOUR:LIST:SEGM:VOLT ";
    ASSERT_EQ(writes[2].rfind(prefix, 0), 0u);
    ExpectFormulaPoints(SplitCatalog(writes[2].substr(prefix.size())));
}

} // namespace
} // namespace e2e
