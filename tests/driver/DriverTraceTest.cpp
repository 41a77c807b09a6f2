// The I/O trace: every write and read of the driver reported once, in order, with its status;
// the clear that brings a link back in step reported too.
#include "DriverTestSupport.h"
#include "visa.h"

#include <chrono>
#include <ctime>

namespace k2260::test {
namespace {

using namespace std::chrono_literals;

// The data is held as a string of its own, so a test can still compare it after the callback has
// returned.
struct Event {
    ViSession vi;
    ViInt32 direction;
    std::string data;
    double startTime;
    double duration;
    ViStatus status;
};

// Records the events while it lives; the callback is the process's, so it is always removed.
class TraceRecorder {
public:
    // The object's own address is the callback's context, which is why the recorder can be neither
    // copied nor moved.
    TraceRecorder() { kvx2260_set_trace_callback(&Record, this); }
    ~TraceRecorder() { kvx2260_set_trace_callback(nullptr, nullptr); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    std::vector<Event> events;

private:
    static void Record(const kvx2260_trace_event* event, void* context) {
        // The text is taken by pointer and length, not up to a zero byte, so a read that got
        // nothing becomes an empty string.
        static_cast<TraceRecorder*>(context)->events.push_back(
            {event->vi, event->direction, std::string(event->data, event->length), event->startTime,
             event->duration, event->status});
    }
};

class DriverTraceTest : public DriverTest {};

TEST_F(DriverTraceTest, ACheckedCommandIsOneWriteAndOneRead) {
    Answer({{"VOLT 1.5;*ESR?", "+0\n"}});
    ASSERT_EQ(kvx2260_errorQueryDetect(vi_, VI_TRUE), VI_SUCCESS);
    // The recorder starts after the error check was switched on, so only the traffic of
    // kvx2260_cmdReal is counted.
    TraceRecorder trace;
    // std::time gives whole seconds, so the later check of startTime allows one second of slack.
    // It still shows that both count from the same epoch.
    const double before = static_cast<double>(std::time(nullptr));
    char header[] = "VOLT";
    const auto callStart = std::chrono::steady_clock::now();
    EXPECT_EQ(kvx2260_cmdReal(vi_, header, 1.5, 1), VI_SUCCESS);
    const double callDuration =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - callStart).count();
    ASSERT_EQ(trace.events.size(), 2u);
    const Event& write = trace.events[0];
    const Event& read = trace.events[1];
    EXPECT_EQ(write.vi, vi_);
    EXPECT_EQ(write.direction, KVX2260_TRACE_WRITE);
    EXPECT_EQ(write.data, "VOLT 1.5;*ESR?\n");
    EXPECT_EQ(write.status, VI_SUCCESS);
    EXPECT_EQ(read.vi, vi_);
    EXPECT_EQ(read.direction, KVX2260_TRACE_READ);
    EXPECT_EQ(read.data, "+0\n");
    // VISA reports this status when a read ended at the termination character, here the line feed
    // after "+0".
    EXPECT_EQ(read.status, VI_SUCCESS_TERM_CHAR);
    EXPECT_GE(write.startTime, before - 1);
    EXPECT_LE(write.startTime + write.duration, read.startTime);
    // The read waited for the peer's answer, and both calls lie within the command.
    EXPECT_GT(read.duration, 0);
    EXPECT_GT(write.duration, 0);
    EXPECT_LE(write.duration + read.duration, callDuration);
}

TEST_F(DriverTraceTest, ATimeOutAndTheClearThatFollowsAreReported) {
    Answer({{"VOLT?", "+2.5\n"}});
    // The time-out is 100 ms; the failed read must then report at least 0.09 s, which leaves 10 ms
    // for timer tolerance.
    ASSERT_EQ(kvx2260_timeOut(vi_, 100), VI_SUCCESS);
    TraceRecorder trace;
    ViReal64 value = 0;
    char silent[] = "SOUR:FREQ?";
    char answered[] = "VOLT?";
    // This query is not in the peer's table, so its read can only end by time-out.
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, silent, &value), VI_ERROR_TMO);
    EXPECT_EQ(kvx2260_cmdReal64_Q(vi_, answered, &value), VI_SUCCESS);
    ASSERT_EQ(trace.events.size(), 5u);
    EXPECT_EQ(trace.events[0].direction, KVX2260_TRACE_WRITE);
    EXPECT_EQ(trace.events[0].data, "SOUR:FREQ?\n");
    EXPECT_EQ(trace.events[1].direction, KVX2260_TRACE_READ);
    EXPECT_EQ(trace.events[1].status, VI_ERROR_TMO);
    EXPECT_EQ(trace.events[1].data, "");
    EXPECT_GE(trace.events[1].duration, 0.09);
    // The clear has to come after the failed read and before the next write, so that the second
    // query starts on a link that is in step.
    EXPECT_EQ(trace.events[2].direction, KVX2260_TRACE_CLEAR);
    EXPECT_EQ(trace.events[2].status, VI_SUCCESS);
    EXPECT_EQ(trace.events[3].direction, KVX2260_TRACE_WRITE);
    EXPECT_EQ(trace.events[3].data, "VOLT?\n");
    EXPECT_EQ(trace.events[4].direction, KVX2260_TRACE_READ);
    EXPECT_EQ(trace.events[4].data, "+2.5\n");
}

TEST_F(DriverTraceTest, RefusedTextIsNoBusEventAndNullRemovesTheCallback) {
    char header[] = "SOUR:LIST:SEGM:SEL ";
    char bad[] = "A;*RST";
    char good[] = "A";
    {
        TraceRecorder trace;
        // The ';' would end the argument and make "*RST" a command of its own. The text is refused
        // before a write, so the trace stays empty.
        EXPECT_EQ(kvx2260_cmdString(vi_, header, bad, 0), KVX2260_ERROR_INVALID_CHARACTER);
        EXPECT_TRUE(trace.events.empty());
        EXPECT_EQ(kvx2260_cmdString(vi_, header, good, 0), VI_SUCCESS);
        // This message goes out without ";*ESR?", so there is one write and no read to report.
        EXPECT_EQ(trace.events.size(), 1u);
    }
    // The recorder is gone and has removed itself: nothing may call it now.
    EXPECT_EQ(kvx2260_cmdString(vi_, header, good, 0), VI_SUCCESS);
    // One message comes from inside the block and one from after it; the refused text left none.
    EXPECT_EQ(Sent(2), (std::vector<std::string>{"SOUR:LIST:SEGM:SEL A", "SOUR:LIST:SEGM:SEL A"}));
}

} // namespace
} // namespace k2260::test
