// A VXI-11 query through our VISA beside liblxi's VXI-11 query and beside our VISA's raw
// socket, all against one simulator. The interleaved run puts the three under the same load;
// its counters give the time per query and the ratios "vxi11_over_lxi" (ours against liblxi)
// and "vxi11_over_socket" (what VXI-11 costs over the raw socket), and beside them our VXI-11
// query with its read-ahead off ("vxi11_serial_us", "serial_over_socket": two round trips).
//
// liblxi always asks the portmapper, so the simulator runs with --portmapper; where port 111
// cannot be bound the liblxi benchmarks say so and are skipped.
#include "ScratchDirectory.h"
#include "Simulator.h"
#include "visa.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <lxi.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kQuery[] = "*OPT?\n";
constexpr char kReply[] = "0,1\n";
constexpr char kSerialName[] = "GPIB0::9::INSTR";

// State shared by every benchmark in the process. portmapper turns false when the simulator had to
// be started without one, and the liblxi runs test it before they connect.
struct Bench {
    e2e::ScratchDirectory scratch;
    std::unique_ptr<e2e::Simulator> sim;
    bool portmapper = true;
};

Bench& Setup() {
    static Bench* bench = [] {
        auto* made = new Bench;
        try {
            made->sim = std::make_unique<e2e::Simulator>(made->scratch.Path(), "bench",
                                                         std::vector<std::string>{"--portmapper"});
        } catch (const std::runtime_error&) {
            made->portmapper = false;
            made->sim = std::make_unique<e2e::Simulator>(
                made->scratch.Path(), "bench", std::vector<std::string>{"--vxi11-port", "0"});
        }
        const std::string port = " vxi11-port=" + std::to_string(made->sim->Vxi11Port());
        // The same device once more with its read-ahead off: the query in two round trips.
        const auto map = made->scratch.Write("visa-resources",
                                             "TCPIP0::127.0.0.1::inst0::INSTR" + port + "\n" +
                                                 kSerialName + "  TCPIP0::127.0.0.1::inst0::INSTR" +
                                                 port + " vxi11-pipeline=off\n");
        ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
        return made;
    }();
    return *bench;
}

class VisaQuery {
public:
    explicit VisaQuery(const std::string& resource) {
        // The || chain stops at the first failure, so viOpen never sees an unopened resource
        // manager. The termination character, a line feed by default, is what ends a reply on the
        // raw socket, which has no END indicator.
        if (viOpenDefaultRM(&rm_) != VI_SUCCESS ||
            viOpen(rm_, const_cast<ViRsrc>(resource.c_str()), VI_NULL, 0, &vi_) != VI_SUCCESS ||
            viSetAttribute(vi_, VI_ATTR_TERMCHAR_EN, VI_TRUE) != VI_SUCCESS) {
            throw std::runtime_error("cannot open " + resource);
        }
    }
    // Closing the resource manager session also closes the sessions opened through it, so vi_
    // needs no close of its own.
    ~VisaQuery() { viClose(rm_); }

    void Run() {
        ViUInt32 count = 0;
        char reply[64];
        // The write must return exactly VI_SUCCESS, but the read accepts positive codes too,
        // because ending at the termination character is reported as one. count is reused: after
        // viRead it holds the reply's length.
        if (viWrite(vi_, reinterpret_cast<ViBuf>(const_cast<char*>(kQuery)), sizeof kQuery - 1,
                    &count) != VI_SUCCESS ||
            viRead(vi_, reinterpret_cast<ViBuf>(reply), sizeof reply, &count) < VI_SUCCESS ||
            std::string(reply, count) != kReply) {
            throw std::runtime_error("query failed");
        }
    }

private:
    ViSession rm_ = VI_NULL;
    ViSession vi_ = VI_NULL;
};

class LxiQuery {
public:
    LxiQuery() {
        lxi_init();
        device_ = lxi_connect("127.0.0.1", 0, "inst0", 2000, VXI11);
        // Throwing here means the destructor does not run, so a negative handle is never passed to
        // lxi_disconnect.
        if (device_ < 0) {
            throw std::runtime_error("liblxi cannot connect");
        }
    }
    ~LxiQuery() { lxi_disconnect(device_); }

    void Run() {
        char reply[64];
        if (lxi_send(device_, kQuery, sizeof kQuery - 1, 2000) < 0) {
            throw std::runtime_error("liblxi send failed");
        }
        const int count = lxi_receive(device_, reply, sizeof reply, 2000);
        // The sign is tested before the cast, because a negative count would become a huge size_t
        // length.
        if (count < 0 || std::string(reply, static_cast<size_t>(count)) != kReply) {
            throw std::runtime_error("liblxi query failed");
        }
    }

private:
    int device_ = -1;
};

std::string SocketResource() {
    return Setup().sim->SocketResource();
}

// The query object is built by the caller, so opening the link stays outside the measured loop.
template <typename Query>
void Repeat(benchmark::State& state, Query& query) {
    for (auto _ : state) {
        query.Run();
    }
}

void BM_OurVisaSocketQuery(benchmark::State& state) {
    VisaQuery query(SocketResource());
    Repeat(state, query);
}
BENCHMARK(BM_OurVisaSocketQuery);

void BM_OurVisaVxi11Query(benchmark::State& state) {
    // Called for its side effect: it starts the simulator and publishes the map that gives this
    // name its port.
    Setup();
    VisaQuery query("TCPIP0::127.0.0.1::inst0::INSTR");
    Repeat(state, query);
}
BENCHMARK(BM_OurVisaVxi11Query);

void BM_LiblxiVxi11Query(benchmark::State& state) {
    if (!Setup().portmapper) {
        state.SkipWithError("port 111 cannot be bound here, and liblxi needs the portmapper");
        return;
    }
    LxiQuery query;
    Repeat(state, query);
}
BENCHMARK(BM_LiblxiVxi11Query);

void BM_Interleaved(benchmark::State& state) {
    if (!Setup().portmapper) {
        state.SkipWithError("port 111 cannot be bound here, and liblxi needs the portmapper");
        return;
    }
    VisaQuery socket(SocketResource());
    VisaQuery vxi11("TCPIP0::127.0.0.1::inst0::INSTR");
    VisaQuery serial(kSerialName);
    LxiQuery lxi;
    const std::function<void()> runs[] = {[&] { socket.Run(); }, [&] { vxi11.Run(); },
                                          [&] { lxi.Run(); }, [&] { serial.Run(); }};
    constexpr std::size_t kRuns = std::size(runs);
    Clock::duration totals[kRuns]{};
    // The order turns every iteration, so that none of them always follows another.
    for (std::size_t turn = 0; auto _ : state) {
        for (std::size_t i = 0; i < kRuns; ++i) {
            const std::size_t which = (turn + i) % kRuns;
            const auto start = Clock::now();
            runs[which]();
            totals[which] += Clock::now() - start;
        }
        ++turn;
    }
    const auto us = [&](std::size_t which) {
        return std::chrono::duration<double, std::micro>(totals[which]).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["socket_us"] = us(0);
    state.counters["vxi11_us"] = us(1);
    state.counters["lxi_us"] = us(2);
    state.counters["vxi11_serial_us"] = us(3);
    state.counters["vxi11_over_lxi"] = us(1) / us(2);
    state.counters["vxi11_over_socket"] = us(1) / us(0);
    state.counters["serial_over_socket"] = us(3) / us(0);
}
BENCHMARK(BM_Interleaved);

} // namespace

BENCHMARK_MAIN();
