// Faults of the link, through the driver's C API and our VISA against the simulator: the
// faulted operation fails with its own status, the next operation gets its own answer (as the
// simulator holds it, read over a connection of its own), and the instrument recorded no error
// the client caused.
#include "ScratchDirectory.h"
#include "Simulator.h"
#include "kvx2260.h"
#include "visa.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr ViInt32 kFaultTimeoutMs = 400; // the driver's time-out for the faulted query
constexpr ViInt32 kTimeoutMs = 3000;     // and for everything else

struct LinkFault {
    const char* name;
    std::vector<std::string> options; // the simulator's fault switches
    bool killPeer;                    // the simulator dies before the faulted query
    ViStatus expected;
};

void PrintTo(const LinkFault& fault, std::ostream* out) {
    *out << fault.name;
}

// The status of a link that is gone: the front panel's Sync reopens the session then.
bool Lost(ViStatus status) {
    return status == VI_ERROR_CONN_LOST;
}

class LinkFaultTest : public ::testing::TestWithParam<LinkFault> {
protected:
    ViSession Open(const Simulator& simulator) {
        std::string resource = simulator.SocketResource();
        ViSession vi = VI_NULL;
        EXPECT_EQ(kvx2260_init(resource.data(), VI_TRUE, VI_FALSE, &vi), VI_SUCCESS);
        EXPECT_EQ(kvx2260_errorQueryDetect(vi, VI_TRUE), VI_SUCCESS);
        EXPECT_EQ(kvx2260_timeOut(vi, kTimeoutMs), VI_SUCCESS);
        return vi;
    }

    ScratchDirectory scratch_;
};

TEST_P(LinkFaultTest, TheFaultedQueryFailsAndTheNextGetsItsOwnAnswer) {
    const LinkFault& fault = GetParam();
    // A killed peer is followed by a new one on the same port.
    auto simulator = fault.killPeer
                         ? Simulator::OnKeptPort(scratch_.Path(), "sim", fault.options)
                         : std::make_unique<Simulator>(scratch_.Path(), "sim", fault.options);
    ASSERT_EQ(simulator->Ask("*CLS;SOUR:FREQ 1234;:SOUR:VOLT 1.25;*OPC?"), "1");
    ViSession vi = Open(*simulator);
    ASSERT_NE(vi, static_cast<ViSession>(VI_NULL));

    if (fault.killPeer) {
        const uint16_t port = simulator->Port();
        simulator->Kill();
        ViReal64 ignored = 0;
        const auto start = Clock::now();
        EXPECT_EQ(kvx2260_cmdReal64_Q(vi, const_cast<ViString>("SOUR:FREQ?"), &ignored),
                  fault.expected);
        ViInt16 complete = 0;
        EXPECT_LT(kvx2260_opc_Q(vi, &complete), VI_SUCCESS);
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kTimeoutMs / 2))
            << "a link that is gone fails at once, without waiting for the time-out";
        simulator = std::make_unique<Simulator>(
            scratch_.Path(), "restarted", std::vector<std::string>{"--port", std::to_string(port)});
    } else {
        ASSERT_EQ(kvx2260_timeOut(vi, kFaultTimeoutMs), VI_SUCCESS);
        ViReal64 frequency = 0;
        EXPECT_EQ(kvx2260_cmdReal64_Q(vi, const_cast<ViString>("SOUR:FREQ?"), &frequency),
                  fault.expected);
        ASSERT_EQ(kvx2260_timeOut(vi, kTimeoutMs), VI_SUCCESS);
    }
    if (Lost(fault.expected)) {
        kvx2260_close(vi);
        vi = Open(*simulator);
    }

    // A value neither the faulted reply nor the earlier setting could pass for.
    ASSERT_EQ(simulator->Ask("SOUR:VOLT 2.5;*OPC?"), "1");
    const auto held = simulator->Ask("SOUR:VOLT?");
    ASSERT_TRUE(held);
    ViReal64 volts = 0;
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi, const_cast<ViString>("SOUR:VOLT?"), &volts), VI_SUCCESS);
    EXPECT_DOUBLE_EQ(volts, std::stod(*held));
    EXPECT_EQ(simulator->Ask("SYST:ERR?"), "+0,\"No error\"");
    EXPECT_EQ(kvx2260_close(vi), VI_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LinkFaultTest,
    ::testing::Values(
        LinkFault{"LateReply", {"--reply-delay", "900"}, false, VI_ERROR_TMO},
        LinkFault{
            "LateReplyToOneQuery", {"--reply-delay-on", "SOUR:FREQ?=900"}, false, VI_ERROR_TMO},
        LinkFault{"NoReply", {"--no-reply-on", "SOUR:FREQ?"}, false, VI_ERROR_TMO},
        LinkFault{"LinkClosedByThePeer", {"--drop-on", "SOUR:FREQ?"}, false, VI_ERROR_CONN_LOST},
        LinkFault{"PeerKilled", {}, true, VI_ERROR_CONN_LOST},
        LinkFault{"ReplyWithoutLineEnd", {"--no-line-end-on", "SOUR:FREQ?"}, false, VI_ERROR_TMO},
        LinkFault{"Garbage", {"--garbage-on", "SOUR:FREQ?"}, false, KVX2260_ERROR_INV_RESPONSE},
        LinkFault{"NotANumber", {"--nan-on", "SOUR:FREQ?"}, false, KVX2260_ERROR_INV_RESPONSE}),
    [](const ::testing::TestParamInfo<LinkFault>& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e
