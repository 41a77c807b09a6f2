// Cost of an error-checked query through driver and our VISA, against the same round trip on a
// bare socket to the same loopback peer. The "ratio" counter is driver time over socket time.
#include "ScriptedPeer.h"
#include "kvx2260.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using k2260::test::ScriptedPeer;
using Clock = std::chrono::steady_clock;

ScriptedPeer& Peer() {
    static ScriptedPeer peer([](const std::string& message) {
        return std::optional<ScriptedPeer::Reply>(
            ScriptedPeer::Reply{message == "*ESR?" ? "+0\n" : "+1.00000000E+003;+0\n"});
    });
    return peer;
}

class BareSocket {
public:
    explicit BareSocket(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect to the peer");
        }
    }
    ~BareSocket() { ::close(fd_); }

    // The same exchange the driver makes: one checked query, read to its line feed.
    double Query() {
        static constexpr char kMessage[] = "SOUR:FREQ?;*ESR?\n";
        ::send(fd_, kMessage, sizeof kMessage - 1, 0);
        std::string reply;
        char chunk[256];
        while (reply.empty() || reply.back() != '\n') {
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) {
                throw std::runtime_error("peer closed");
            }
            reply.append(chunk, static_cast<std::size_t>(n));
        }
        return std::stod(reply);
    }

private:
    int fd_;
};

class DriverSession {
public:
    DriverSession() {
        std::string resource = Peer().SocketResource();
        if (kvx2260_init(resource.data(), VI_FALSE, VI_FALSE, &vi_) != VI_SUCCESS ||
            kvx2260_errorQueryDetect(vi_, VI_TRUE) != VI_SUCCESS) {
            throw std::runtime_error("cannot open the driver session");
        }
    }
    ~DriverSession() { kvx2260_close(vi_); }

    double Query() {
        char header[] = "SOUR:FREQ? ";
        ViReal64 value = 0;
        if (kvx2260_cmdReal64_Q(vi_, header, &value) != VI_SUCCESS) {
            throw std::runtime_error("query failed");
        }
        return value;
    }

private:
    ViSession vi_ = VI_NULL;
};

void BM_BareSocketCheckedQuery(benchmark::State& state) {
    BareSocket socket(Peer().Port());
    for (auto _ : state) {
        benchmark::DoNotOptimize(socket.Query());
    }
}
BENCHMARK(BM_BareSocketCheckedQuery);

void BM_DriverCheckedQuery(benchmark::State& state) {
    DriverSession session;
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.Query());
    }
}
BENCHMARK(BM_DriverCheckedQuery);

// Both paths interleaved, so that both see the same machine load.
void BM_DriverOverBareSocket(benchmark::State& state) {
    BareSocket socket(Peer().Port());
    DriverSession session;
    Clock::duration socketTime{};
    Clock::duration driverTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(socket.Query());
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(session.Query());
        driverTime += Clock::now() - middle;
        socketTime += middle - start;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["socket_us"] =
        std::chrono::duration<double, std::micro>(socketTime).count() / iterations;
    state.counters["driver_us"] =
        std::chrono::duration<double, std::micro>(driverTime).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(driverTime).count() /
                              std::chrono::duration<double>(socketTime).count();
}
BENCHMARK(BM_DriverOverBareSocket);

} // namespace

BENCHMARK_MAIN();
