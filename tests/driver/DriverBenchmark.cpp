// What the driver and our VISA cost over a bare socket sending the same bytes to the same
// loopback peer. Each benchmark runs both paths interleaved, so both see the same machine load;
// its "ratio" counter is driver time over socket time.
//   unchecked query  "SOUR:FREQ?"           answered "+1.00000000E+003"
//   checked query    "SOUR:FREQ?;*ESR?"     answered "+1.00000000E+003;+0"
//   checked set      "VOLT 1.5;*ESR?"       answered "+0"
//   list send        "SOUR:LIST:SEGM:VOLT <n values>;*ESR?" answered "+0": the text is built
//                    once, as the list panels build it, and sent through kvx2260_cmdString.
//   builder segment  the waveform builder's send of a 262,144-point segment (select, define,
//                    voltages, each checked) through the live instrument and the driver; its
//                    voltage list built once, as the builder builds it.
#include "LoopbackListener.h"
#include "builder/BuilderLimits.h"
#include "builder/Formula.h"
#include "builder/SegmentSending.h"
#include "instrument/LiveInstrument.h"
#include "kvx2260.h"
#include "lists/SegmentVoltageList.h"
#include "platform/dynlib/EntryResolver.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each reply ends in a line feed because BareSocket::Exchange reads until it sees one.
constexpr char kFrequencyReply[] = "+1.00000000E+003\n";
constexpr char kCheckedFrequencyReply[] = "+1.00000000E+003;+0\n";
constexpr char kRegisterReply[] = "+0\n";

// A lean instrument: it keeps nothing of what it reads (a list send is megabytes) and answers
// each message by its end alone.
class BenchPeer {
public:
    BenchPeer() {
        // The listener is open and the port stored before the thread starts, so a client may
        // connect at once; its connection waits until Run accepts it.
        const auto listener = k2260::test::ListenOnLoopback();
        listener_ = listener.fd;
        port_ = listener.port;
        // The detached thread uses this object until the process ends, so the object must live as
        // long; Peer() keeps it in a static.
        std::thread([this] { Run(); }).detach();
    }

    std::uint16_t Port() const { return port_; }
    std::string Resource() const {
        return "TCPIP0::127.0.0.1::" + std::to_string(port_) + "::SOCKET";
    }

private:
    // The order of the tests matters: "SOUR:FREQ?;*ESR?" also ends with "*ESR?" and would get the
    // bare register reply if that were tested first. A message that asks nothing gets nullptr, and
    // then nothing is sent.
    static const char* ReplyTo(std::string_view message) {
        if (message.ends_with("SOUR:FREQ?;*ESR?")) {
            return kCheckedFrequencyReply;
        }
        if (message.ends_with("SOUR:FREQ?")) {
            return kFrequencyReply;
        }
        return message.ends_with("*ESR?") ? kRegisterReply : nullptr;
    }

    void Run() {
        std::map<int, std::string> clients; // descriptor -> the last bytes of a message
        // One mebibyte per read keeps the number of reads low for list messages of several
        // megabytes.
        std::vector<char> chunk(1 << 20);
        for (;;) {
            // Rebuilt on each round so that it follows clients that came or went. The listener has
            // index 0, and the clients start at index 1.
            std::vector<pollfd> watched{{listener_, POLLIN, 0}};
            for (const auto& [fd, tail] : clients) {
                watched.push_back({fd, POLLIN, 0});
            }
            ::poll(watched.data(), watched.size(), -1);
            if (watched[0].revents & POLLIN) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                const int on = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                // The new client is not in watched yet; its first bytes are picked up on the next
                // round.
                clients.emplace(fd, std::string());
            }
            for (std::size_t i = 1; i < watched.size(); ++i) {
                // Hang-ups and errors count as events too, so they reach recv, which reports the
                // end and lets the client be dropped.
                if (!watched[i].revents) {
                    continue;
                }
                const int fd = watched[i].fd;
                const ssize_t n = ::recv(fd, chunk.data(), chunk.size(), 0);
                if (n <= 0) {
                    ::close(fd);
                    // Erasing here is harmless to the loop, which runs over watched and not over
                    // the map.
                    clients.erase(fd);
                    continue;
                }
                Serve(fd, std::string_view(chunk.data(), static_cast<std::size_t>(n)), clients[fd]);
            }
        }
    }

    // Only a message's last bytes decide its reply, so only those are kept across reads.
    static void Serve(int fd, std::string_view bytes, std::string& tail) {
        // One read may hold several messages or only part of one. If "VOLT 1;*E" arrives first and
        // "SR?" with its line feed later, the tail joins them before the reply is chosen.
        for (auto end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n')) {
            tail.append(bytes.substr(0, end));
            if (const char* reply = ReplyTo(tail)) {
                (void)!::send(fd, reply, std::strlen(reply), MSG_NOSIGNAL);
            }
            // Without this, the end of one message would run into the start of the next.
            tail.clear();
            bytes.remove_prefix(end + 1);
        }
        // The longest ending ReplyTo looks for has 16 characters, so 64 bytes are enough. The new
        // bytes are cut to 64 before they are appended and the sum is cut again, so the tail never
        // grows with the size of a list left unfinished by a read.
        tail.append(bytes.substr(bytes.size() > 64 ? bytes.size() - 64 : 0));
        if (tail.size() > 64) {
            tail.erase(0, tail.size() - 64);
        }
    }

    int listener_ = -1;
    std::uint16_t port_ = 0;
};

BenchPeer& Peer() {
    // Created on the first call, which opens the listener and starts the thread; later calls from
    // the other benchmarks share the same peer.
    static BenchPeer peer;
    return peer;
}

class BareSocket {
public:
    explicit BareSocket(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        // Turns off the delay that TCP may add to small writes, which would otherwise hide the
        // cost being measured.
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect to the peer");
        }
    }
    ~BareSocket() { ::close(fd_); }
    BareSocket(const BareSocket&) = delete;
    BareSocket& operator=(const BareSocket&) = delete;

    // Writes the message as it is and reads the reply to its line feed.
    std::size_t Exchange(std::string_view message) {
        // A send may take only part of a large list, so the loop goes on from where the last one
        // stopped.
        for (std::size_t sent = 0; sent < message.size();) {
            const ssize_t n = ::send(fd_, message.data() + sent, message.size() - sent, 0);
            if (n <= 0) {
                throw std::runtime_error("peer closed");
            }
            sent += static_cast<std::size_t>(n);
        }
        char reply[256];
        std::size_t length = 0;
        // The test for length 0 comes first, so reply[length - 1] is not read before anything has
        // arrived. Stopping at a line feed in the last position relies on one reply per message,
        // with the next message sent only after that reply.
        while (length == 0 || reply[length - 1] != '\n') {
            const ssize_t n = ::recv(fd_, reply + length, sizeof reply - length, 0);
            if (n <= 0) {
                throw std::runtime_error("peer closed");
            }
            length += static_cast<std::size_t>(n);
        }
        return length;
    }

private:
    int fd_;
};

class DriverSession {
public:
    DriverSession() {
        std::string resource = Peer().Resource();
        // Error checking is switched on for each new session, so a benchmark that wants unchecked
        // calls must turn it off, as Query does.
        if (kvx2260_init(resource.data(), VI_FALSE, VI_FALSE, &vi_) != VI_SUCCESS ||
            kvx2260_errorQueryDetect(vi_, VI_TRUE) != VI_SUCCESS) {
            throw std::runtime_error("cannot open the driver session");
        }
    }
    ~DriverSession() { kvx2260_close(vi_); }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    ViSession Session() const { return vi_; }

private:
    ViSession vi_ = VI_NULL;
};

// Anything but VI_SUCCESS stops the run, VISA's positive warning codes included, so a timing can't
// come from calls that did not fully succeed.
void Check(ViStatus status) {
    if (status != VI_SUCCESS) {
        throw std::runtime_error("driver call failed: " + std::to_string(status));
    }
}

// Runs `socket` and `driver` in turn, once per iteration, and reports both times and their
// ratio.
template <typename SocketSide, typename DriverSide>
void Interleaved(benchmark::State& state, SocketSide socket, DriverSide driver) {
    Clock::duration socketTime{};
    Clock::duration driverTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        socket();
        // One clock reading ends the socket's time and starts the driver's, so nothing between the
        // two goes uncounted.
        const auto middle = Clock::now();
        driver();
        driverTime += Clock::now() - middle;
        socketTime += middle - start;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["socket_us"] =
        std::chrono::duration<double, std::micro>(socketTime).count() / iterations;
    state.counters["driver_us"] =
        std::chrono::duration<double, std::micro>(driverTime).count() / iterations;
    // Uses the totals, since the number of iterations cancels out: 3 ms of driver time over 2 ms
    // of socket time gives 1.5.
    state.counters["ratio"] = std::chrono::duration<double>(driverTime).count() /
                              std::chrono::duration<double>(socketTime).count();
}

void Query(benchmark::State& state, bool checked) {
    BareSocket socket(Peer().Port());
    DriverSession session;
    Check(kvx2260_errorQueryDetect(session.Session(), checked ? VI_TRUE : VI_FALSE));
    // The socket sends the complete text by hand, including the "*ESR?" that the driver adds
    // itself when checking is on. If the driver's wording changes, this text and ReplyTo must
    // follow, or the two sides no longer do the same work.
    const std::string message = checked ? "SOUR:FREQ?;*ESR?\n" : "SOUR:FREQ?\n";
    char header[] = "SOUR:FREQ?";
    ViReal64 value = 0;
    Interleaved(
        state, [&] { benchmark::DoNotOptimize(socket.Exchange(message)); },
        [&] {
            Check(kvx2260_cmdReal64_Q(session.Session(), header, &value));
            benchmark::DoNotOptimize(value);
        });
}

void BM_UncheckedQuery(benchmark::State& state) {
    Query(state, false);
}
BENCHMARK(BM_UncheckedQuery);

void BM_CheckedQuery(benchmark::State& state) {
    Query(state, true);
}
BENCHMARK(BM_CheckedQuery);

// Needs no call to kvx2260_errorQueryDetect, because DriverSession starts with checking on.
void BM_CheckedSet(benchmark::State& state) {
    BareSocket socket(Peer().Port());
    DriverSession session;
    char header[] = "VOLT";
    Interleaved(
        state, [&] { benchmark::DoNotOptimize(socket.Exchange("VOLT 1.5;*ESR?\n")); },
        [&] { Check(kvx2260_cmdReal(session.Session(), header, 1.5, 1)); });
}
BENCHMARK(BM_CheckedSet);

// "0.841471,0.909297,..." as the segment panel writes its voltages.
std::string VoltageList(std::int64_t count) {
    std::string text;
    char value[32];
    for (std::int64_t i = 0; i < count; ++i) {
        // The comma goes before each value but the first, so the list has none at its end. The
        // argument is i + 1, so the list starts with sin(1) = 0.841471 and not with 0.
        const int length = std::snprintf(value, sizeof value, "%s%.6g", i ? "," : "",
                                         std::sin(static_cast<double>(i + 1)));
        text.append(value, static_cast<std::size_t>(length));
    }
    return text;
}

void BM_ListSend(benchmark::State& state) {
    BareSocket socket(Peer().Port());
    DriverSession session;
    // Built before the timed loop, so only the sending is measured and not the formatting of up to
    // a million values.
    const std::string list = VoltageList(state.range(0));
    const std::string message = "SOUR:LIST:SEGM:VOLT " + list + ";*ESR?\n";
    // This header ends in a blank, unlike "VOLT" above, which matches the start of the message for
    // the socket.
    char header[] = "SOUR:LIST:SEGM:VOLT ";
    Interleaved(
        state, [&] { benchmark::DoNotOptimize(socket.Exchange(message)); },
        [&] {
            // The cast is needed because the driver's parameter is not const.
            Check(kvx2260_cmdString(session.Session(), header, const_cast<char*>(list.c_str()), 1));
        });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(message.size()));
}
// Each Arg is a number of voltages and reaches the benchmark as state.range(0).
BENCHMARK(BM_ListSend)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The live instrument on the driver linked into this program, owning the session.
std::unique_ptr<CLiveInstrument> LiveInstrumentOn(ViSession session) {
    dynlib::EntryTable driver;
    // The instrument looks its driver functions up by name, so each name here must match the
    // function beside it exactly.
    driver.Add("kvx2260_cmdInt", &kvx2260_cmdInt);
    driver.Add("kvx2260_cmdString", &kvx2260_cmdString);
    driver.Add("kvx2260_close", &kvx2260_close);
    driver.Add("kvx2260_error_message", &kvx2260_error_message);
    const dynlib::EntryTable visa;
    return std::make_unique<CLiveInstrument>(session, driver, visa, [] { return int16_t{5}; });
}

void BM_BuilderSegmentSend(benchmark::State& state) {
    BareSocket socket(Peer().Port());
    ViSession session = VI_NULL;
    std::string resource = Peer().Resource();
    // Opened by hand and not through DriverSession: the live instrument takes over the session,
    // and a DriverSession would close it a second time.
    if (kvx2260_init(resource.data(), VI_FALSE, VI_FALSE, &session) != VI_SUCCESS ||
        kvx2260_errorQueryDetect(session, VI_TRUE) != VI_SUCCESS) {
        throw std::runtime_error("cannot open the driver session");
    }
    const auto instrument = LiveInstrumentOn(session);
    const auto volts =
        builder::EvaluateFormula("sin(2*pi*x) + 0.3*sin(6*pi*x)", builder::kMaxSegmentPoints);
    const std::string list = SegmentVoltageList(*volts);
    // The order is that of a real send: select the segment, define its size, then fill it. Each
    // message asks for its own register reply, and Exchange waits for it before the next one goes
    // out, so the socket side makes three round trips.
    const std::vector<std::string> messages{
        "SOUR:LIST:SEGM:SEL BIG;*ESR?\n",
        "SOUR:LIST:SEGM:DEF " + std::to_string(builder::kMaxSegmentPoints) + ";*ESR?\n",
        "SOUR:LIST:SEGM:VOLT " + list + ";*ESR?\n"};
    Interleaved(
        state,
        [&] {
            for (const std::string& message : messages) {
                benchmark::DoNotOptimize(socket.Exchange(message));
            }
        },
        [&] { builder::SendSegmentList(*instrument, "BIG", builder::kMaxSegmentPoints, list); });
}
// Milliseconds apply to the times the library prints; the counters set in Interleaved stay in
// microseconds.
BENCHMARK(BM_BuilderSegmentSend)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which runs the benchmarks that the BENCHMARK lines registered before main began.
BENCHMARK_MAIN();
