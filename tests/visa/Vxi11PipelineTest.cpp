// A VXI-11 query in one round trip, against a device that reads the next call only after it
// answered the one before: the read goes out with the write and the answers stay each its
// own query's, also when a write fails, when a device answers one query twice, and with the
// read-ahead turned off.
#include "FakeVxi11Device.h"
#include "VisaTestSupport.h"

#include <chrono>
#include <numeric>

namespace k2260::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Answers a query (a message ending in '?') with "re:" and the query, a command with nothing.
std::string Echo(const std::string& message) {
    return !message.empty() && message.back() == '?' ? "re:" + message + "\n" : "";
}

class Vxi11Pipeline : public VisaTest {
protected:
    ViSession OpenOn(FakeVxi11Device& device, const std::string& options = "") {
        std::string line = device.MapLine();
        line.insert(line.size() - 1, options);
        UseResourceMap(line);
        const ViSession vi = Open("TCPIP0::127.0.0.1::inst0::INSTR");
        EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
        return vi;
    }
    std::string Ask(ViSession vi, const std::string& query) {
        EXPECT_EQ(WriteText(vi, query), VI_SUCCESS) << query;
        const ReadResult read = ReadText(vi, 256);
        EXPECT_EQ(read.status, VI_SUCCESS) << query;
        return read.text;
    }
};

TEST_F(Vxi11Pipeline, AQuerysReadGoesOutWithItsWriteAndGetsItsOwnAnswer) {
    FakeVxi11Device device(Echo);
    const ViSession vi = OpenOn(device);
    EXPECT_EQ(Ask(vi, "A?"), "re:A?\n");
    // A '?' in a string or a block is no query: a read sent with it would wait for nothing.
    ASSERT_EQ(WriteText(vi, "DISP:TEXT \"why?\""), VI_SUCCESS);
    ASSERT_EQ(WriteText(vi, "DATA #13a?b"), VI_SUCCESS);
    EXPECT_EQ(Ask(vi, "SYST:ERR?"), "re:SYST:ERR?\n");
    EXPECT_EQ(device.ReadsSentAhead(), 2);
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(Vxi11Pipeline, AReadAnsweredBeforeItsWriteIsKeptForItsQuery) {
    FakeVxi11Device device(Echo, 1024, true);
    const ViSession vi = OpenOn(device);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 500), VI_SUCCESS);
    EXPECT_EQ(Ask(vi, "A?"), "re:A?\n");
    EXPECT_EQ(Ask(vi, "B?"), "re:B?\n");
    EXPECT_EQ(device.ReadsSentAhead(), 2);
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(Vxi11Pipeline, AResponseReadAheadIsStillAMessageAvailable) {
    FakeVxi11Device device(Echo);
    const ViSession vi = OpenOn(device);
    ASSERT_EQ(WriteText(vi, "*IDN?"), VI_SUCCESS);
    ViUInt16 stb = 0;
    ASSERT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb, FakeVxi11Device::kStatusByte | 0x10);
    const ReadResult read = ReadText(vi, 256);
    EXPECT_EQ(read.status, VI_SUCCESS);
    EXPECT_EQ(read.text, "re:*IDN?\n");
    ASSERT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb, FakeVxi11Device::kStatusByte);
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(Vxi11Pipeline, AReplyLongerThanTheReadWaitsForTheNextRead) {
    FakeVxi11Device device(Echo);
    const ViSession vi = OpenOn(device);
    ASSERT_EQ(WriteText(vi, "LONG?"), VI_SUCCESS);
    ReadResult read = ReadText(vi, 4);
    EXPECT_EQ(read.status, VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(read.text, "re:L");
    read = ReadText(vi, 64);
    EXPECT_EQ(read.status, VI_SUCCESS);
    EXPECT_EQ(read.text, "ONG?\n");
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(Vxi11Pipeline, WithTheReadAheadOffEveryReadWaitsForItsWrite) {
    FakeVxi11Device device(Echo);
    const ViSession vi = OpenOn(device, " vxi11-pipeline=off");
    EXPECT_EQ(Ask(vi, "A?"), "re:A?\n");
    EXPECT_EQ(Ask(vi, "B?"), "re:B?\n");
    EXPECT_EQ(device.ReadsSentAhead(), 0);
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(Vxi11Pipeline, AFailedWriteFailsItsQueryAndTheNextQueryGetsItsOwnAnswer) {
    FakeVxi11Device device(Echo);
    const ViSession vi = OpenOn(device);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 300), VI_SUCCESS);
    const auto start = Clock::now();
    EXPECT_EQ(WriteText(vi, "FAIL?"), VI_ERROR_IO);
    // At once when the abort stops the read, else by the read's own time-out and its grace.
    EXPECT_LT(Clock::now() - start, 1500ms);
    EXPECT_EQ(Ask(vi, "B?"), "re:B?\n");
    EXPECT_EQ(Ask(vi, "C?"), "re:C?\n");
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(Vxi11Pipeline, TheRestOfAnAnswerGivenTwiceIsDroppedWhenTheNextQueryGoesOut) {
    FakeVxi11Device device([](const std::string& message) {
        return message == "SOUR:FREQ?" ? std::string("1000.0\n2000.0\n") : Echo(message);
    });
    const ViSession vi = OpenOn(device);
    ASSERT_EQ(WriteText(vi, "SOUR:FREQ?"), VI_SUCCESS);
    const ReadResult first = ReadText(vi, 256);
    EXPECT_EQ(first.status, VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(first.text, "1000.0\n");
    EXPECT_EQ(Ask(vi, "VOLT?"), "re:VOLT?\n");
    EXPECT_EQ(Ask(vi, "VOLT?"), "re:VOLT?\n");
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(Vxi11Pipeline, ADeviceThatSaysItTakesAnyLengthStillGetsPiecesOfAtMostAMebibyte) {
    FakeVxi11Device device(Echo, 0xFFFFFFFFu);
    const ViSession vi = OpenOn(device);
    const std::string message(3 << 20, 'x');
    ViUInt32 written = 0;
    ASSERT_EQ(WriteText(vi, message, &written), VI_SUCCESS);
    EXPECT_EQ(written, message.size());
    const auto sizes = device.WriteSizes();
    EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), std::size_t{0}), message.size());
    for (const std::size_t size : sizes) {
        EXPECT_LE(size, std::size_t{1} << 20);
    }
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

} // namespace
} // namespace k2260::test
