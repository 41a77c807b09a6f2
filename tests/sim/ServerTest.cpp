// The simulator on a loopback socket: framing, several clients on one instrument, bounds,
// the fault switches and the message log.
#include "rawsocket/Server.h"

#include "RpcTestClient.h"
#include "TestSocket.h"
#include "commands/Device.h"
#include "device/ListMemory.h"
#include "vxi11/Vxi11Server.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace k2260sim {
namespace {

// The longest wait for a reply that should come. A read ends as soon as its line is complete, so
// the length costs time only on failure. Tests that expect silence pass a shorter time, because
// they wait it out in full.
constexpr int kReplyTimeoutMs = 3000;

// The simulator serving on a free loopback port in a thread of the test.
class RunningServer {
public:
    // Listen() and OpenLog() finish before the thread starts, so the port is known and the log
    // open when the constructor returns. The checks are EXPECT, since a fatal gtest assertion
    // cannot be used in a constructor.
    explicit RunningServer(ServerOptions options = {}, DeviceConfig config = {})
        : device_(std::move(config)), path_(options, device_),
          server_(OnFreePort(std::move(options)), path_) {
        const auto error = server_.Listen();
        EXPECT_FALSE(error) << *error;
        const auto logError = path_.OpenLog();
        EXPECT_FALSE(logError) << *logError;
        thread_ = std::thread([this] { server_.Run(); });
    }
    // The thread must be joined before the members go: destroying a joinable std::thread ends the
    // program, and Run() still uses server_.
    ~RunningServer() { StopAndInspect(); }
    uint16_t Port() const { return server_.BoundPort(); }
    // Only once the server has stopped may the test look into the device.
    Device& StopAndInspect() {
        // Called from the test's thread while Run() is in the other one. A test that has inspected
        // the device gets here a second time through the destructor; the thread is then no longer
        // joinable and the join is skipped.
        server_.Stop();
        if (thread_.joinable()) {
            thread_.join();
        }
        return device_;
    }

private:
    // Overrides the port on a copy, so that tests never compete for a fixed one.
    static ServerOptions OnFreePort(ServerOptions options) {
        options.port = 0;
        return options;
    }

    // The order of these members matters, since they are initialised in this order and not in that
    // of the constructor's list. path_ is built from device_ and must read the options before
    // server_ moves them away; server_ in turn needs path_.
    Device device_;
    MessagePath path_;
    Server server_;
    std::thread thread_;
};

// Cuts the byte stream of TestSocket into reply lines. Bytes after the first LF stay in Received()
// for the next call, so several replies arriving together are handed out one by one.
class Client : public test::TestSocket {
public:
    using TestSocket::TestSocket;

    // The next reply line without its LF; nothing on time-out or when the server closed.
    std::optional<std::string> ReadLine(int timeoutMs = kReplyTimeoutMs) {
        // The buffer is searched before waiting, so a line that is already there returns at once.
        // The time-out applies to each Fill(), not to the whole line. On a time-out a partial line
        // stays buffered and the next reply is appended to it.
        while (true) {
            const size_t lf = Received().find('\n');
            if (lf != std::string::npos) {
                std::string line = Received().substr(0, lf);
                Received().erase(0, lf + 1);
                return line;
            }
            if (!Fill(timeoutMs)) {
                return std::nullopt;
            }
        }
    }

    // A missing reply becomes a text that no test expects, so callers can compare plain strings.
    // An earlier reply left unread would be returned here in place of the one asked for.
    std::string Ask(const std::string& message) {
        Send(message + "\n");
        return ReadLine().value_or("<no reply>");
    }

    bool ClosedByServer(int timeoutMs = kReplyTimeoutMs) {
        return TestSocket::ClosedByServer(timeoutMs);
    }
};

TEST(ServerTest, AnswersLfAndCrLfTerminatedMessagesWithLf) {
    RunningServer server;
    Client client(server.Port());
    ASSERT_TRUE(client.Connected());
    client.Send("*IDN?\n");
    EXPECT_EQ(client.ReadLine(), "CORVENA-SYSTEMS,K2260A,0,A.02.00");
    // Three messages go out in one write and only the last has queries. Its "+0" from *ESR? shows
    // that the CRs were not taken as part of the messages, as that would have raised an error.
    client.Send("*CLS\r\nVOLT:UNIT V;:VOLT 1.5\r\nVOLT?;*ESR?\r\n");
    EXPECT_EQ(client.ReadLine(), "+1.50000000E+000;+0");
    // A message split over several writes is one message.
    client.Send("SYST:");
    client.Send("ERR");
    // The CR may arrive apart from its LF, so the server cannot count on finding both in one read.
    client.Send("?\r");
    client.Send("\n");
    EXPECT_EQ(client.ReadLine(), "+0,\"No error\"");
}

TEST(ServerTest, ClientsShareOneInstrument) {
    RunningServer server;
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 8; ++i) {
        clients.push_back(std::make_unique<Client>(server.Port()));
        ASSERT_TRUE(clients.back()->Connected());
    }
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(i);
        clients[i]->Send("SOUR:FREQ " + std::to_string(1000 + i) + "\n");
        // Reading back on the same connection first proves that the setting has been executed.
        // Messages on different connections have no order of their own, so the neighbour could
        // otherwise ask too early. The neighbour of the last client is the first: (7 + 1) % 8 = 0.
        const std::string expected = clients[i]->Ask("SOUR:FREQ?");
        EXPECT_EQ(clients[(i + 1) % clients.size()]->Ask("SOUR:FREQ?"), expected);
    }
}

TEST(ServerTest, ConnectionsBeyondTheLimitAreClosed) {
    ServerOptions options;
    options.maxConnections = 2;
    RunningServer server(options);
    Client first(server.Port());
    Client second(server.Port());
    // Both answers show that the server has taken these two connections before the third one
    // arrives.
    EXPECT_EQ(first.Ask("*OPC?"), "1");
    EXPECT_EQ(second.Ask("*OPC?"), "1");
    Client third(server.Port());
    // The system may complete the third connect by itself, so the refusal is seen as a close and
    // not as a failed connect.
    EXPECT_TRUE(third.ClosedByServer());
    EXPECT_EQ(first.Ask("*OPC?"), "1");
}

TEST(ServerTest, OverlongMessageIsDiscardedWithAnErrorItsLastQueryAnswered) {
    ServerOptions options;
    options.maxLineLength = 4096;
    RunningServer server(options);
    Client client(server.Port());
    // The message is far over the 4096 bytes allowed, yet its tail is still looked at for a query.
    // The 8 in the reply is the device-dependent error bit of the standard event register.
    client.Send("*CLS\nSOUR:LIST:SEGM:VOLT " + std::string(70000, '1') + ";*ESR?\n");
    EXPECT_EQ(client.ReadLine(), "+8") << "the chained *ESR? learns of the error";
    client.Send("VOLT " + std::string(70000, '1') + "\n");
    EXPECT_EQ(client.Ask("SYST:ERR?"), "-363,\"Input buffer overrun\"");
    // Each overlong message leaves one entry in the error queue and each SYST:ERR? takes one out.
    // Reading *ESR? did not empty the queue, so two entries come before "No error".
    EXPECT_EQ(client.Ask("SYST:ERR?"), "-363,\"Input buffer overrun\"");
    EXPECT_EQ(client.Ask("SYST:ERR?"), "+0,\"No error\"");
}

TEST(ServerTest, TakesAMessageHoldingTheLargestSegmentList) {
    RunningServer server;
    Client client(server.Port());
    std::string message = "*CLS;SOUR:LIST:SEGM:SEL BIG;VOLT 0.000000";
    // Starts at 1 because the first point, 0.000000, is already in the message. Each further point
    // adds 10 characters, and the default line limit must hold them all.
    for (size_t i = 1; i < ListMemory::kMaxSegmentPoints; ++i) {
        message += ",-1.250000";
    }
    client.Send(message + ";*ESR?\n");
    // Allows a minute, since a list of this size takes far longer to send and parse than other
    // messages.
    EXPECT_EQ(client.ReadLine(60000), "+0");
    EXPECT_EQ(client.Ask("SOUR:LIST:SEGM:SEL BIG;VOLT:POIN?"),
              "+" + std::to_string(ListMemory::kMaxSegmentPoints));
}

TEST(ServerTest, BinaryBytesAreInvalidCharacters) {
    RunningServer server;
    Client client(server.Port());
    // The length is given because the fourth byte is a NUL, at which a string built from the
    // pointer alone would end: 4 bytes plus the 5 of "*IDN?" make 9.
    client.Send(std::string("\x01\x02\xff\x00*IDN?", 9) + "\n");
    // Had the bad message been answered after all, its reply would be read here instead.
    EXPECT_EQ(client.Ask("SYST:ERR?"), "-101,\"Invalid character\"");
    EXPECT_EQ(client.Ask("*OPC?"), "1");
}

TEST(ServerTest, ReplyDelayHoldsEachReply) {
    ServerOptions options;
    options.faults.replyDelayMs = 300;
    RunningServer server(options);
    Client client(server.Port());
    const auto start = std::chrono::steady_clock::now();
    client.Send("*OPC?\n*IDN?\n");
    EXPECT_FALSE(client.ReadLine(100)); // not within the first 100 ms
    EXPECT_EQ(client.ReadLine(), "1");
    EXPECT_EQ(client.ReadLine(), "CORVENA-SYSTEMS,K2260A,0,A.02.00");
    // Two replies of 300 ms each make 600: the second delay starts after the first has run out.
    // The clock starts before the send, so a slow machine cannot break this lower bound.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
}

TEST(ServerTest, ReplyDelayOnAHeaderHoldsOnlyItsReplies) {
    ServerOptions options;
    // Headers match without regard to case, so the first and last entries are for the same query,
    // with 400 and 200 ms. The silence of 300 ms checked below lies between the two and tells
    // which one was used.
    options.faults.replyDelayOn = {{"*idn?", 400}, {"SYST:ERR?", 100}, {"*IDN?", 200}};
    RunningServer server(options);
    Client client(server.Port());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Ask("*OPC?"), "1");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    client.Send("*IDN?\n*OPC?\n");
    EXPECT_FALSE(client.ReadLine(300)) << "the longest delay given for the header holds";
    EXPECT_EQ(client.ReadLine(), "CORVENA-SYSTEMS,K2260A,0,A.02.00");
    EXPECT_EQ(client.ReadLine(), "1") << "replies keep their order";
}

TEST(ServerTest, NoReplyExecutesButAnswersNothing) {
    ServerOptions options;
    options.faults.noReply = true;
    RunningServer server(options);
    Client client(server.Port());
    client.Send("*IDN?\nSOUR:FUNC SQU;:SOUR:FUNC?\n");
    EXPECT_FALSE(client.ReadLine(300));
    // The pause of 300 ms above gave the server time to run the message; stopping it first makes
    // the model safe to read from this thread.
    EXPECT_EQ(server.StopAndInspect().Model().generator.function, WaveFunction::kSquare);
}

TEST(ServerTest, EveryNoReplyOnHeaderSilencesItsQueryAlone) {
    ServerOptions options;
    options.faults.noReplyOn = {"*idn?", "SYST:ERR?"};
    RunningServer server(options);
    Client client(server.Port());
    // The silenced query is the last part of a longer message, and the parts before it must still
    // take effect.
    client.Send("*CLS;SOUR:FUNC SQU;*IDN?\n");
    EXPECT_FALSE(client.ReadLine(300));
    client.Send("SYST:ERR?\n");
    EXPECT_FALSE(client.ReadLine(300));
    // Nothing late arrives to be taken for the next answer; the message itself was executed.
    EXPECT_EQ(client.Ask("SOUR:FUNC?"), "SQU");
    client.Send("*IDN\n"); // another header, even a near one, is answered as usual
    // 32 is the command error bit. The *CLS at the start cleared the register, so the unknown
    // header *IDN is the only cause.
    EXPECT_EQ(client.Ask("*ESR?"), "+32");
}

TEST(ServerTest, DropAfterClosesOnceTheRepliesOfNMessagesAreOut) {
    ServerOptions options;
    options.faults.dropAfter = 2;
    RunningServer server(options);
    Client client(server.Port());
    // All three messages arrive together, so the third is already waiting when the connection is
    // dropped. It must not run: the function is still a sine at the end.
    client.Send("*OPC?\n*IDN?\nSOUR:FUNC SQU\n");
    EXPECT_EQ(client.ReadLine(), "1");
    EXPECT_EQ(client.ReadLine(), "CORVENA-SYSTEMS,K2260A,0,A.02.00");
    EXPECT_TRUE(client.ClosedByServer());
    Client other(server.Port());
    EXPECT_EQ(other.Ask("*OPC?"), "1") << "each connection counts its own messages";
    EXPECT_EQ(server.StopAndInspect().Model().generator.function, WaveFunction::kSine);
}

TEST(ServerTest, DropOnAHeaderClosesInsteadOfExecutingAfterEarlierReplies) {
    ServerOptions options;
    options.faults.dropOn = {"syst:err?", "*RST"};
    RunningServer server(options);
    Client client(server.Port());
    // The header to drop on comes second in its message, yet the SOUR:FUNC before it must not run
    // either. The message therefore has to be searched before any part of it is executed.
    client.Send("*OPC?\nSOUR:FUNC SQU;SYST:ERR?\n");
    EXPECT_EQ(client.ReadLine(), "1");
    EXPECT_TRUE(client.ClosedByServer());
    Client other(server.Port());
    other.Send("*rst\n");
    EXPECT_TRUE(other.ClosedByServer());
    EXPECT_EQ(server.StopAndInspect().Model().generator.function, WaveFunction::kSine);
}

TEST(ServerTest, RepliesAreBrokenAsTheSwitchesSay) {
    ServerOptions options;
    options.faults.noLineEndOn = {"*IDN?"};
    options.faults.garbageOn = {"*OPT?"};
    options.faults.nanOn = {"SOUR:FREQ?", "VOLT?"};
    RunningServer server(options);
    Client client(server.Port());
    // Only the part of the reply that belongs to the named query is replaced; the *ESR? chained to
    // it is answered as usual.
    EXPECT_EQ(client.Ask("*CLS;SOUR:FREQ?;*ESR?"), "9.91E+37;+0");
    EXPECT_EQ(client.Ask("VOLT?"), "9.91E+37");
    EXPECT_EQ(client.Ask("*OPT?"), std::string(kGarbageReply));
    client.Send("*IDN?\n");
    EXPECT_FALSE(client.ReadLine(300));
    // The identity without its LF is still in the client's buffer, so the "1" of this query joins
    // it: "A.02.00" and "1" read as "A.02.001".
    EXPECT_EQ(client.Ask("*OPC?"), "CORVENA-SYSTEMS,K2260A,0,A.02.001");
    EXPECT_EQ(client.Ask("SYST:ERR?"), "+0,\"No error\"");
}

TEST(ServerTest, RepliesStillReachAPeerThatClosedItsSendingSide) {
    RunningServer server;
    Client client(server.Port());
    client.Send("*OPC?\n*IDN?\n");
    // Half-close is how a pipe into a socket tool ends.
    client.ShutdownSending();
    EXPECT_EQ(client.ReadLine(), "1");
    EXPECT_EQ(client.ReadLine(), "CORVENA-SYSTEMS,K2260A,0,A.02.00");
    EXPECT_TRUE(client.ClosedByServer());
}

TEST(ServerTest, LogHoldsEveryMessageAsReceived) {
    char path[] = "/tmp/k2260-sim-log-XXXXXX";
    // mkstemp writes the name it chose into the array, which is why path is not a pointer to a
    // literal. Only the name is needed, as the server opens the log itself.
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        ServerOptions options;
        options.logFile = path;
        RunningServer server(options);
        Client client(server.Port());
        client.Send("SOUR:FREQ 1000\r\n");
        client.Send("VOLT?;*ESR?\n");
        // Waiting for the reply makes sure both messages were received before the block ends and
        // stops the server.
        EXPECT_TRUE(client.ReadLine());
    }
    std::ifstream log(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    ::unlink(path);
    EXPECT_EQ(lines, (std::vector<std::string>{"SOUR:FREQ 1000", "VOLT?;*ESR?"}));
}

// A file that cannot be opened gives an empty list.
std::vector<std::string> LogLines(const std::string& path) {
    std::ifstream log(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ServerTest, SilentConnectionsAreClosedAfterTheIdleBoundAndTheLogSaysSo) {
    const std::string log = ::testing::TempDir() + "raw-idle.log";
    // A log left by an earlier run could upset the exact line count below.
    std::remove(log.c_str());
    ServerOptions options;
    options.maxConnections = 2;
    options.idleTimeout = std::chrono::milliseconds(300);
    options.logFile = log;
    RunningServer server(options);
    Client first(server.Port());
    Client second(server.Port());
    ASSERT_EQ(first.Ask("*OPC?"), "1");
    ASSERT_EQ(second.Ask("*OPC?"), "1");
    // Two clients that say nothing more hold every place, until they have had their time.
    EXPECT_TRUE(first.ClosedByServer());
    EXPECT_TRUE(second.ClosedByServer());
    Client next(server.Port());
    EXPECT_EQ(next.Ask("*OPC?"), "1");
    // The server is still running, so lines must have reached the file by the time the client sees
    // their effect. Expected are two queries, two notes and the last query.
    const std::vector<std::string> lines = LogLines(log);
    ASSERT_EQ(lines.size(), 5u);
    for (const size_t note : {2, 3}) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(lines[note].rfind("# raw socket: closed a connection idle for ", 0), 0u)
            << lines[note];
    }
    EXPECT_EQ(lines[4], "*OPC?");
}

TEST(ServerTest, AConnectionThatTalksOrIsOwedAReplyIsNotIdle) {
    ServerOptions options;
    options.idleTimeout = std::chrono::milliseconds(1000);
    // The delay is longer than the idle bound, so this client stays silent past it and is kept
    // only because a reply is due.
    options.faults.replyDelayOn = {{"*IDN?", 1500}};
    RunningServer server(options);
    Client waiting(server.Port());
    waiting.Send("*IDN?\n");
    Client talking(server.Port());
    // Eight rounds of 150 ms take at least 1200 ms, over the bound of 1000, so the connection
    // survives only if each message restarts the idle time.
    for (int i = 0; i < 8; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ASSERT_EQ(talking.Ask("*OPC?"), "1") << "after " << (i + 1) * 150 << " ms";
    }
    EXPECT_EQ(waiting.ReadLine(), "CORVENA-SYSTEMS,K2260A,0,A.02.00");
}

TEST(ServerTest, BothTransportsWriteWholeLinesToOneLogInTheOrderTheDeviceRanThem) {
    const std::string log = ::testing::TempDir() + "both-transports.log";
    std::remove(log.c_str());
    ServerOptions options;
    options.port = 0;
    options.vxi11Port = 0;
    options.logFile = log;
    Device device(DeviceConfig{});
    MessagePath path(options, device);
    Server raw(options, path);
    Vxi11Server vxi11(options, path);
    ASSERT_FALSE(raw.Listen());
    ASSERT_FALSE(vxi11.Listen());
    ASSERT_FALSE(path.OpenLog());
    std::thread rawThread([&] { raw.Run(); });
    std::thread vxi11Thread([&] { vxi11.Run(); });
    // Each message makes a segment, so the catalog lists them in the order they ran; the
    // padding makes each line long enough to leave a stream's buffer in several writes.
    const std::string padding = [] {
        std::string text;
        for (int i = 0; i < 8000; ++i) {
            // 8000 times 5 characters make 40000 for each message.
            text += ";*OPC";
        }
        return text;
    }();
    auto message = [&](char kind, int i) {
        return "SOUR:LIST:SEGM:SEL " + std::string(1, kind) + std::to_string(i) + padding;
    };
    constexpr int kEach = 30;
    std::thread rawClient([&] {
        Client client(raw.BoundPort());
        for (int i = 0; i < kEach; ++i) {
            client.Send(message('R', i) + "\n");
        }
        // Raw messages without a query are not acknowledged, so this answer is the proof that the
        // 30 before it have run.
        EXPECT_EQ(client.Ask("*OPC?"), "1");
    });
    std::thread vxi11Client([&] {
        test::CoreTestClient client(vxi11.CorePort());
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(client.Write(message('V', i)), 0);
        }
        EXPECT_EQ(client.Query("*OPC?"), "1\n");
    });
    // The clients finish first, as stopping the servers earlier could lose messages. Both server
    // threads must then end before the log and the device are read here.
    rawClient.join();
    vxi11Client.join();
    raw.Stop();
    vxi11.Stop();
    rawThread.join();
    vxi11Thread.join();
    std::string logged;
    for (const std::string& line : LogLines(log)) {
        if (line == "*OPC?") {
            continue;
        }
        // "SOUR:LIST:SEGM:SEL " is 19 characters long, so the name, such as R7, runs from there to
        // the first semicolon.
        const std::string name = line.substr(19, line.find(';') - 19);
        // Compared whole, not printed: a line is 40 kB.
        ASSERT_TRUE(line == message(name[0], std::stoi(name.substr(1))))
            << "the line of " << name << " is mixed with another";
        logged += (logged.empty() ? "" : ",") + name;
    }
    // The names are joined with commas as in the catalog's reply, so one comparison checks both
    // the order and that no message is missing.
    EXPECT_EQ(logged, device.Execute("SOUR:LIST:SEGM:CAT?"));
}

} // namespace
} // namespace k2260sim
