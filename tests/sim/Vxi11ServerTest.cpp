// The simulator's VXI-11 service on loopback: links, END and the termination character, the
// status byte, device clear, the abort channel, the portmapper, the fault switches, and a
// table of malformed records that must end in an RPC error reply or a closed connection.
#include "vxi11/Vxi11Server.h"

#include "RpcTestClient.h"
#include "commands/Device.h"
#include "options/FaultPlan.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace k2260sim {
namespace {

using namespace test;
using Clock = std::chrono::steady_clock;

// ONC RPC program numbers of the VXI-11 core and abort channels, 395183 and 395184 in decimal.
constexpr uint32_t kCore = 0x0607AF;
constexpr uint32_t kAsync = 0x0607B0;

// Runs a server on its own thread for the life of the object. The destructor stops it, so a test
// needs no clean-up even when an ASSERT leaves it early.
class RunningVxi11Server {
public:
    // Members are initialised in the order they are declared, so path_ has read the options before
    // they are moved into OnFreePorts. That order also puts device_ and path_ in place before the
    // members built on them.
    explicit RunningVxi11Server(ServerOptions options = {})
        : device_(DeviceConfig{}), path_(options, device_),
          server_(OnFreePorts(std::move(options)), path_) {
        // Listen comes before the thread, so the ports are settled when the constructor returns
        // and a client can connect at once, even before Run takes its first turn.
        const auto error = server_.Listen();
        EXPECT_FALSE(error) << *error;
        const auto logError = path_.OpenLog();
        EXPECT_FALSE(logError) << *logError;
        thread_ = std::thread([this] { server_.Run(); });
    }
    ~RunningVxi11Server() {
        // Stop must come before join, which waits for Run to return. The join cannot be left out:
        // destroying a joinable thread ends the process, and Run uses server_, which is destroyed
        // after this body.
        server_.Stop();
        thread_.join();
    }
    uint16_t Port() const { return server_.CorePort(); }
    uint16_t AbortPort() const { return server_.AbortPort(); }
    uint16_t PortmapperPort() const { return server_.PortmapperPort(); }
    // Waits until the server holds this many device_read calls that wait for a reply.
    bool AwaitPendingReads(int count) const {
        // PendingReads changes on the server's thread, so this polls it, for about 5 seconds at
        // most. The count must match exactly: if two reads stay waiting, a wait for one returns
        // false.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (server_.PendingReads() != count) {
            if (Clock::now() > deadline) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

private:
    static ServerOptions OnFreePorts(ServerOptions options) {
        // Port 0 lets the system choose a free port, so tests can run side by side without the
        // right to bind port 111, the portmapper's usual one.
        options.vxi11Port = 0;
        options.portmapperPort = 0;
        return options;
    }

    Device device_;
    MessagePath path_;
    Vxi11Server server_;
    std::thread thread_;
};

TEST(Vxi11ServerTest, LinksToInst0AndItsGpibAddressOnly) {
    ServerOptions options;
    options.gpibAddress = 5;
    RunningVxi11Server server(options);
    // Error 3 is VXI-11's "device not accessible". With gpibAddress 5, "gpib0,5" links and
    // "gpib0,9" does not; an empty name does not stand for inst0.
    const struct {
        const char* device;
        int32_t error;
    } cases[] = {{"inst0", 0}, {"INST0", 0}, {"gpib0,5", 0}, {"gpib0,9", 3}, {"inst1", 3}, {"", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        CoreTestClient client(server.Port(), c.device);
        EXPECT_EQ(client.CreateError(), c.error);
        if (c.error == 0) {
            EXPECT_EQ(client.AbortPort(), server.AbortPort());
            EXPECT_EQ(client.Query("*IDN?"), "CORVENA-SYSTEMS,K2260A,0,A.02.00\n");
        }
    }
}

TEST(Vxi11ServerTest, EndOrLineFeedEndsAMessage) {
    RunningVxi11Server server;
    CoreTestClient client(server.Port());
    // This write has neither END nor a line feed, so the message stays open. The next one
    // completes it, and the device gets VOLT:UNIT V;:VOLT 1.5 as one message.
    EXPECT_EQ(client.Write("VOLT:UNIT V;", false), 0);
    EXPECT_EQ(client.Write(":VOLT 1.5"), 0); // END alone ends it
    EXPECT_EQ(client.Query("VOLT?\n"), "+1.50000000E+000\n");
    EXPECT_EQ(client.Query("*OPT?\r\n"), "0,1\n");
}

TEST(Vxi11ServerTest, ReadsEndAtTheRequestCountTheTermCharAndEnd) {
    RunningVxi11Server server;
    CoreTestClient client(server.Port());
    ASSERT_EQ(client.Write("*IDN?"), 0);
    // One reply of 33 bytes is read in three pieces, each going on where the last one stopped: 8
    // bytes by count, 8 up to the comma, and the remaining 17.
    auto read = client.ReadOnce(8);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.data, "CORVENA-");
    EXPECT_EQ(read.reason, 1); // REQCNT
    read = client.ReadOnce(100, 2000, ',');
    EXPECT_EQ(read.data, "SYSTEMS,");
    EXPECT_EQ(read.reason, 2); // CHR
    // With a line feed as the termination character, the commas in the rest no longer end the
    // read. The reason is a set of bits, so CHR and END together make 6.
    read = client.ReadOnce(100, 2000, '\n');
    EXPECT_EQ(read.data, "K2260A,0,A.02.00\n");
    EXPECT_EQ(read.reason, 2 | 4); // CHR with END on the last byte
}

TEST(Vxi11ServerTest, ReadWithNothingToSayTimesOutOnTheDevicesTime) {
    RunningVxi11Server server;
    CoreTestClient client(server.Port());
    const auto start = Clock::now();
    // Error 15 is the I/O timeout. The lower bound shows that the 200 ms were waited out and not
    // refused at once; it leaves 10 ms for timer rounding.
    const auto read = client.ReadOnce(100, 200);
    EXPECT_EQ(read.error, 15);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(190));
}

TEST(Vxi11ServerTest, StatusByteShowsMessageAvailableAndEventStatus) {
    RunningVxi11Server server;
    CoreTestClient client(server.Port());
    uint32_t stb = 0;
    // *ESE 32 lets bit 5 of the event status register, the command error, through to ESB (0x20) in
    // the status byte. The mask 0x30 tests ESB and MAV (0x10) together.
    ASSERT_EQ(client.Write("*CLS;*ESE 32"), 0);
    ASSERT_EQ(client.ReadStatusByte(stb), 0);
    EXPECT_EQ(stb & 0x30, 0u);
    ASSERT_EQ(client.Write("*IDN?"), 0);
    ASSERT_EQ(client.ReadStatusByte(stb), 0);
    EXPECT_EQ(stb & 0x10, 0x10u); // MAV
    client.ReadOnce();
    ASSERT_EQ(client.Write("BOGUS:HEADER"), 0);
    ASSERT_EQ(client.ReadStatusByte(stb), 0);
    EXPECT_EQ(stb & 0x30, 0x20u); // ESB from the command error, no MAV
}

TEST(Vxi11ServerTest, DeviceClearDropsPendingAndDelayedOutput) {
    ServerOptions options;
    options.faults.replyDelayMs = 300;
    RunningVxi11Server server(options);
    CoreTestClient client(server.Port());
    ASSERT_EQ(client.Write("*IDN?"), 0);
    EXPECT_EQ(client.ReadOnce(100, 50).error, 15); // the reply is late
    EXPECT_EQ(client.Clear(), 0);
    // 500 ms is longer than the 300 ms delay, so a reply that outlived the clear would turn up in
    // this read instead of the timeout.
    EXPECT_EQ(client.ReadOnce(100, 500).error, 15); // and never comes after the clear
    EXPECT_EQ(client.Query("*OPT?"), "0,1\n");
}

TEST(Vxi11ServerTest, AbortEndsAWaitingRead) {
    RunningVxi11Server server;
    CoreTestClient client(server.Port());
    // The main thread is blocked in its read, so the abort comes from a second thread on its own
    // connection. It waits for the pending read first, since an earlier abort would find nothing
    // to end.
    std::thread aborter([&] {
        ASSERT_TRUE(server.AwaitPendingReads(1));
        RpcTestClient abort(client.AbortPort());
        const auto reply = abort.Call(kAsync, 1, 1, Word(static_cast<uint32_t>(client.Link())));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->results, Word(0));
    });
    const auto start = Clock::now();
    // Error 23 is VXI-11's abort. The read allows 10 seconds and the check below 5, so a mere
    // timeout fails both. An ASSERT here could leave the test before join and destroy a joinable
    // thread.
    EXPECT_EQ(client.ReadOnce(100, 10000).error, 23);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    aborter.join();
}

TEST(Vxi11ServerTest, APeerThatLeavesDuringAnEndlessReadFreesItsConnection) {
    ServerOptions options;
    options.maxConnections = 1;
    RunningVxi11Server server(options);
    {
        CoreTestClient leaving(server.Port());
        ASSERT_EQ(leaving.CreateError(), 0);
        // Sent by hand, because Call would wait for the reply. After the link come the size of 100
        // bytes, the longest timeout 32 bits can hold, and zeros for lock timeout, flags and
        // termination character.
        leaving.Rpc().Send(Marked(CallBody(99, kCore, 1, 12,
                                           Word(static_cast<uint32_t>(leaving.Link())) + Word(100) +
                                               Word(0xFFFFFFFFu) + Word(0) + Word(0) + Word(0))));
        ASSERT_TRUE(server.AwaitPendingReads(1));
    }
    // The only connection the server takes is free again at once.
    bool linked = false;
    // The server notices the closed connection on its own thread, so a first attempt may come too
    // early. Twenty attempts with pauses of 50 ms give it about a second.
    for (int attempt = 0; attempt < 20 && !linked; ++attempt) {
        CoreTestClient next(server.Port());
        linked = next.CreateError() == 0;
        if (!linked) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    EXPECT_TRUE(linked);
}

TEST(Vxi11ServerTest, LinksAreTheirConnectionsOwn) {
    RunningVxi11Server server;
    CoreTestClient first(server.Port());
    CoreTestClient second(server.Port());
    ASSERT_NE(first.Link(), second.Link());
    const auto reply = second.Rpc().Call(kCore, 1, 11,
                                         Word(static_cast<uint32_t>(first.Link())) + Word(0) +
                                             Word(0) + Word(8) + Opaque("*RST"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->results.substr(0, 4), Word(4)); // invalid link
    // The refused write leaves the link usable by its owner. Destroying it works once; after that
    // the number is unknown, error 4.
    EXPECT_EQ(first.Destroy(), 0);
    EXPECT_EQ(first.Destroy(), 4);
    EXPECT_EQ(second.Query("*IDN?"), "CORVENA-SYSTEMS,K2260A,0,A.02.00\n");
}

TEST(Vxi11ServerTest, PortmapperAndRpcbindTellTheCorePortOnly) {
    ServerOptions options;
    options.portmapper = true;
    RunningVxi11Server server(options);
    RpcTestClient client(server.PortmapperPort());
    // Protocol 6 is TCP and 17 is UDP. Port 0 means "not registered"; the abort channel gets it
    // too, since clients learn that port from the create_link reply.
    const struct {
        const char* what;
        uint32_t program, version, protocol, port;
    } cases[] = {{"core over TCP", kCore, 1, 6, server.Port()},
                 {"core over UDP", kCore, 1, 17, 0},
                 {"abort channel", kAsync, 1, 6, 0},
                 {"NFS", 100003, 3, 6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = client.Call(
            100000, 2, 3, Word(c.program) + Word(c.version) + Word(c.protocol) + Word(0));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->acceptStatus, 0u);
        EXPECT_EQ(reply->results, Word(c.port));
    }
    // rpcbind's GETADDR (versions 3 and 4), which libtirpc clients ask first.
    const std::string port =
        std::to_string(server.Port() >> 8) + "." + std::to_string(server.Port() & 0xFF);
    // A universal address ends in the port's high and low byte: 40000 is 156 * 256 + 64 and would
    // be told as 127.0.0.1.156.64. An empty address means "not registered".
    const struct {
        uint32_t version;
        const char* netid;
        std::string address;
    } addresses[] = {
        {4, "tcp", "127.0.0.1." + port}, {3, "tcp", "127.0.0.1." + port}, {4, "udp", ""}};
    for (const auto& a : addresses) {
        SCOPED_TRACE(a.netid);
        const auto reply = client.Call(100000, a.version, 3,
                                       Word(kCore) + Word(1) + Opaque(a.netid) +
                                           Opaque("127.0.0.1.0.111") + Opaque("libtirpc"));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->acceptStatus, 0u);
        EXPECT_EQ(reply->results, Opaque(a.address));
    }
    // accept_stat 2 is PROG_MISMATCH, and its results name the lowest and highest version served,
    // 2 and 4.
    const auto v5 = client.Call(100000, 5, 3, "");
    ASSERT_TRUE(v5);
    EXPECT_EQ(v5->acceptStatus, 2u);
    EXPECT_EQ(v5->results, Word(2) + Word(4));
}

TEST(Vxi11ServerTest, FaultSwitchesAndTheLogHoldOnVxi11) {
    const std::string log = ::testing::TempDir() + "vxi11-faults.log";
    std::remove(log.c_str());
    ServerOptions options;
    options.logFile = log;
    options.faults.noReplyOn = {"*OPT?"};
    options.faults.dropOn = {"*RST"};
    RunningVxi11Server server(options);
    CoreTestClient client(server.Port());
    EXPECT_EQ(client.Write("*OPT?"), 0);
    EXPECT_EQ(client.ReadOnce(100, 200).error, 15);
    EXPECT_EQ(client.Query("*IDN?"), "CORVENA-SYSTEMS,K2260A,0,A.02.00\n");
    // The result is not checked, as the connection may be gone before the write is answered.
    client.Write("*RST");
    EXPECT_TRUE(client.Rpc().ClosedByServer());
    std::ifstream in(log);
    std::string lines, line;
    while (std::getline(in, line)) {
        lines += line + "|";
    }
    EXPECT_EQ(lines, "*OPT?|*IDN?|*RST|");
}

TEST(Vxi11ServerTest, ReplyFaultSwitchesHoldOnVxi11) {
    ServerOptions options;
    options.faults.replyDelayOn = {{"*OPT?", 300}};
    options.faults.noLineEndOn = {"*IDN?"};
    options.faults.garbageOn = {"*ESR?"};
    options.faults.nanOn = {"VOLT?"};
    RunningVxi11Server server(options);
    CoreTestClient client(server.Port());
    // END still ends the reply whose LF was left off.
    EXPECT_EQ(client.Query("*IDN?"), "CORVENA-SYSTEMS,K2260A,0,A.02.00");
    EXPECT_EQ(client.Query("*ESR?"), std::string(kGarbageReply) + "\n");
    EXPECT_EQ(client.Query("VOLT?"), std::string(kNotANumberReply) + "\n");
    EXPECT_EQ(client.Write("*OPT?"), 0);
    // The timeout at 100 ms must not discard the reply due at 300 ms; the next read collects it,
    // unlike after a device clear.
    EXPECT_EQ(client.ReadOnce(100, 100).error, 15) << "the reply to *OPT? alone is late";
    EXPECT_EQ(client.ReadOnce(100, 2000).data, "0,1\n");
    EXPECT_EQ(client.Query("SYST:ERR?"), "+0,\"No error\"\n");
}

TEST(Vxi11ServerTest, DropAfterClosesOnceTheRepliesOfNMessagesAreRead) {
    ServerOptions options;
    // The count runs over messages, but the close waits for output: the second message arrives,
    // and the connection stays open until its reply is read.
    options.faults.dropAfter = 2;
    RunningVxi11Server server(options);
    CoreTestClient client(server.Port());
    EXPECT_EQ(client.Query("*OPT?"), "0,1\n");
    EXPECT_EQ(client.Write("*IDN?"), 0);
    EXPECT_FALSE(client.Rpc().ClosedByServer(200)) << "the second reply is still owed";
    EXPECT_EQ(client.ReadOnce().data, "CORVENA-SYSTEMS,K2260A,0,A.02.00\n");
    EXPECT_TRUE(client.Rpc().ClosedByServer());
}

TEST(Vxi11ServerTest, CallsThatArriveBackToBackAreAnsweredInOrder) {
    ServerOptions options;
    options.faults.replyDelayOn = {{"*IDN?", 200}};
    RunningVxi11Server server(options);
    CoreTestClient client(server.Port());
    ASSERT_EQ(client.CreateError(), 0);
    const std::string link = Word(static_cast<uint32_t>(client.Link()));
    auto write = [&](uint32_t xid, const std::string& message) {
        return Marked(
            CallBody(xid, kCore, 1, 11, link + Word(0) + Word(0) + Word(8) + Opaque(message)));
    };
    auto read = [&](uint32_t xid) {
        return Marked(CallBody(xid, kCore, 1, 12,
                               link + Word(100) + Word(5000) + Word(0) + Word(0) + Word(0)));
    };
    // A client that does not wait for each reply: the write behind the read of a late reply
    // waits with it, so the device sees the messages, and the client the replies, in order.
    client.Rpc().Send(write(101, "*IDN?") + read(102) + write(103, "*OPT?") + read(104) +
                      Marked(CallBody(105, kCore, 1, 0, "")));
    // Read replies hold error, reason and data; write replies hold error and the bytes taken, 5
    // for both queries. The null call 105 has no results, yet must wait its turn behind the late
    // reply.
    const std::string endOfMessage = Word(4);
    const struct {
        uint32_t xid;
        std::string results;
    } expected[] = {
        {101, Word(0) + Word(5)},
        {102, Word(0) + endOfMessage + Opaque("CORVENA-SYSTEMS,K2260A,0,A.02.00\n")},
        {103, Word(0) + Word(5)},
        {104, Word(0) + endOfMessage + Opaque("0,1\n")},
        {105, ""},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.xid);
        const auto reply = client.Rpc().Receive();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->xid, e.xid);
        EXPECT_EQ(reply->acceptStatus, 0u);
        EXPECT_EQ(reply->results, e.results);
    }
}

TEST(Vxi11ServerTest, SilentConnectionsAreClosedAfterTheIdleBoundAndTheLogSaysSo) {
    const std::string log = ::testing::TempDir() + "vxi11-idle.log";
    std::remove(log.c_str());
    ServerOptions options;
    // With a single place, the second client can be served only if closing the idle connection
    // also gives its place back.
    options.maxConnections = 1;
    options.idleTimeout = std::chrono::milliseconds(300);
    options.logFile = log;
    RunningVxi11Server server(options);
    CoreTestClient silent(server.Port());
    ASSERT_EQ(silent.Query("*OPC?"), "1\n");
    // The one place is taken until the silent client has had its time.
    EXPECT_TRUE(silent.Rpc().ClosedByServer());
    CoreTestClient next(server.Port());
    EXPECT_EQ(next.Query("*OPC?"), "1\n");
    std::ifstream in(log);
    std::string first, note;
    std::getline(in, first);
    std::getline(in, note);
    EXPECT_EQ(first, "*OPC?");
    EXPECT_EQ(note.rfind("# VXI-11: closed a connection idle for ", 0), 0u) << note;
}

// What the server must do with a record: answer with an RPC error (accepted with this
// accept_stat, or denied with this reject_stat), or close the connection.
enum class Outcome { kAccepted, kDenied, kClosed };

TEST(Vxi11ServerTest, MalformedRecordsGetAnErrorReplyOrAClosedConnection) {
    RunningVxi11Server server;
    // These connections create no link. The records that carry this number are to be refused for
    // their program or arguments, whatever the link.
    const std::string link = Word(1);
    // A record marker has the last-fragment flag in its top bit and the length in the other 31, so
    // 0xFFFFFFFF announces 2147483647 bytes. The length alone must decide, as at most 4 bytes
    // follow the marker that goes over the limit. Accept status 1 to 4 are PROG_UNAVAIL,
    // PROG_MISMATCH, PROC_UNAVAIL and GARBAGE_ARGS; reject status 0 is RPC_MISMATCH and 1 is
    // AUTH_ERROR. The status of a kClosed row is not compared.
    const struct {
        const char* what;
        std::string bytes;
        Outcome outcome;
        uint32_t status;
    } cases[] = {
        {"fragment longer than any record", Word(0xFFFFFFFFu) + "xxxx", Outcome::kClosed, 0},
        {"record just over the limit", Word(0x80000000u | (Vxi11Server::kMaxReceiveSize + 1025)),
         Outcome::kClosed, 0},
        {"fragments adding up over the limit",
         Word(Vxi11Server::kMaxReceiveSize) + std::string(Vxi11Server::kMaxReceiveSize, 'x') +
             Word(0x80000000u | 2048),
         Outcome::kClosed, 0},
        {"empty record", Marked(""), Outcome::kClosed, 0},
        {"header cut after the xid", Marked(Word(7)), Outcome::kClosed, 0},
        {"header cut inside the call", Marked(Word(7) + Word(0) + Word(2) + Word(kCore)),
         Outcome::kClosed, 0},
        {"unknown message type", Marked(Word(7) + Word(5) + std::string(40, '\0')),
         Outcome::kClosed, 0},
        {"RPC version 3", Marked(CallBody(7, kCore, 1, 0, "", 3)), Outcome::kDenied, 0},
        {"credentials longer than 400 bytes",
         Marked(CallBody(7, kCore, 1, 0, "", 2, Word(1) + Opaque(std::string(401, 'c')))),
         Outcome::kDenied, 1},
        {"credentials cut short", Marked(CallBody(7, kCore, 1, 0, "", 2, Word(1) + Word(64))),
         Outcome::kDenied, 1},
        {"unknown program", Marked(CallBody(7, 100003, 1, 0, "")), Outcome::kAccepted, 1},
        {"abort program on the core channel", Marked(CallBody(7, kAsync, 1, 1, link)),
         Outcome::kAccepted, 1},
        {"core version 2", Marked(CallBody(7, kCore, 2, 10, "")), Outcome::kAccepted, 2},
        {"unknown procedure", Marked(CallBody(7, kCore, 1, 99, "")), Outcome::kAccepted, 3},
        {"create_link without a device name",
         Marked(CallBody(7, kCore, 1, 10, Word(1) + Word(0) + Word(0))), Outcome::kAccepted, 4},
        {"device name longer than its bytes",
         Marked(CallBody(7, kCore, 1, 10, Word(1) + Word(0) + Word(0) + Word(100) + "inst0")),
         Outcome::kAccepted, 4},
        {"device_write data longer than allowed",
         Marked(
             CallBody(7, kCore, 1, 11,
                      link + Word(0) + Word(0) + Word(8) + Word(Vxi11Server::kMaxReceiveSize + 1))),
         Outcome::kAccepted, 4},
        {"device_read cut short", Marked(CallBody(7, kCore, 1, 12, link + Word(10))),
         Outcome::kAccepted, 4},
        {"device_readstb without a link", Marked(CallBody(7, kCore, 1, 13, "")), Outcome::kAccepted,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RpcTestClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        client.Send(c.bytes);
        if (c.outcome == Outcome::kClosed) {
            EXPECT_TRUE(client.ClosedByServer());
            continue;
        }
        const auto reply = client.Receive();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->xid, 7u);
        if (c.outcome == Outcome::kAccepted) {
            EXPECT_EQ(reply->replyStatus, 0u);
            EXPECT_EQ(reply->acceptStatus, c.status);
        } else {
            EXPECT_EQ(reply->replyStatus, 1u);
            EXPECT_EQ(reply->rejectStatus, c.status);
        }
        // The connection goes on serving after an error reply.
        const auto null = client.Call(kCore, 1, 0, "");
        ASSERT_TRUE(null);
        EXPECT_EQ(null->acceptStatus, 0u);
    }
    // A full session after the table shows that the server itself outlived the bad records, not
    // only single connections.
    CoreTestClient after(server.Port());
    EXPECT_EQ(after.Query("*IDN?"), "CORVENA-SYSTEMS,K2260A,0,A.02.00\n");
}

TEST(Vxi11ServerTest, RecordsMayComeInFragmentsAndRepliesAreIgnored) {
    RunningVxi11Server server;
    RpcTestClient client(server.Port());
    const std::string call = CallBody(9, kCore, 1, 0, "");
    // A reply sent to the server is dropped without an answer; the call after it is served.
    client.Send(Marked(Word(3) + Word(1) + Word(0)));
    // The call comes as 10 bytes, an empty fragment and the rest. The first cut falls inside the
    // third 4-byte word, so the bytes must be joined before they are decoded.
    client.Send(Marked(call.substr(0, 10), false) + Marked(call.substr(10, 0), false) +
                Marked(call.substr(10)));
    const auto reply = client.Receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->xid, 9u);
    EXPECT_EQ(reply->acceptStatus, 0u);
}

} // namespace
} // namespace k2260sim
