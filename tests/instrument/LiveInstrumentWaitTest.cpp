// The live instrument's exchanges as bus operations of the class library: what the wait
// indicator names, Cancel as a time-out, and no second exchange while one waits.
#include "LiveInstrumentFixture.h"
#include "instrument/InstrumentError.h"
#include "instrument/IoTrace.h"
#include "platform/gui/Application.h"
#include "platform/gui/BusWait.h"
#include "support/HeadlessBackend.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Checks how the live instrument behaves while the GUI thread waits for a driver call that runs on
// the bus thread. WaitThrough routes exchanges through the application, and the headless backend
// calls duringBusWait on the GUI thread during the wait, where a test can read the header, cancel
// or try another exchange. The fake's onCall hook runs inside the driver call and holds it open
// meanwhile. Trace events recorded on the bus thread reach the trace only once the GUI thread
// takes them up.
constexpr const char* kFrequencyQuery = "SOUR:FREQ? ";

// A driver call that blocks, as one waiting for a reply does, until viTerminate ends it with
// VI_ERROR_ABORT; it reports its message to the trace first, from the bus thread, as the
// driver's trace callback does.
class BlockedCall {
public:
    // Both hooks capture this, and onCall also refers to the trace, so the object and the trace
    // must outlive every driver call made while the hooks are installed.
    BlockedCall(FakeDriver& fake, CIoTrace& trace, const std::string& header) {
        fake.statuses[header] = VI_ERROR_ABORT;
        fake.onCall = [this, &trace, header](const DriverCall& call) {
            if (call.header != header) {
                return;
            }
            onBusThread_ = std::this_thread::get_id() != gui_;
            // This must come before the block: the indicator takes its header from the message,
            // and the test cancels only after looking for that header.
            trace.Record(TraceDirection::kWrite, "SOUR:FREQ?;*ESR?\n", TraceClock(), 0.001, 0);
            std::unique_lock lock(mutex_);
            // The predicate covers a terminate that arrives before the wait begins. Without any
            // terminate the call still ends after five seconds, and the count of terminations then
            // fails the test instead of hanging it.
            ended_.wait_for(lock, 5s, [this] { return terminated_; });
        };
        fake.onTerminate = [this] {
            const std::lock_guard lock(mutex_);
            terminated_ = true;
            ended_.notify_all();
        };
    }

    bool OnBusThread() const { return onBusThread_; }

private:
    // Taken at construction, so the object has to be created on the thread that plays the GUI.
    const std::thread::id gui_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable ended_;
    bool terminated_ = false;
    bool onBusThread_ = false;
};

class LiveInstrumentWaitTest : public LiveInstrumentTest {
protected:
    void SetUp() override {
        LiveInstrumentTest::SetUp();
        instrument->SetTrace(&trace);
        instrument->WaitThrough(&app);
    }

    // The header the indicator names, once the bus thread has written the message.
    static std::string HeaderOnceWritten(const gui::BusWait& wait) {
        // The header comes from another thread and may be empty at first. After five seconds the
        // empty string is returned, which fails the caller's comparison.
        const auto until = std::chrono::steady_clock::now() + 5s;
        std::string header;
        while ((header = wait.header()).empty() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(1ms);
        }
        return header;
    }

    // app is built from backend, so backend has to be declared first.
    headless::HeadlessBackend backend;
    gui::Application app{backend};
    CIoTrace trace;
};

TEST_F(LiveInstrumentWaitTest, CancelEndsTheWaitAsATimeOutAndTheNextActionGoesOverTheBus) {
    BlockedCall blocked(fake, trace, kFrequencyQuery);
    std::string named;
    // Starts at a value other than the expected 0, so the check fails if the wait hook never runs.
    std::size_t traceDuringTheWait = 99;
    backend.duringBusWait = [&](const gui::BusWait& wait) {
        named = HeaderOnceWritten(wait);
        traceDuringTheWait = trace.Entries().size();
        ASSERT_TRUE(wait.cancel);
        wait.cancel();
    };
    double hertz = 0;
    EXPECT_THROW(instrument->GetFrequency(hertz), CInstrumentError);

    EXPECT_TRUE(blocked.OnBusThread());
    EXPECT_EQ(named, "SOUR:FREQ?");
    EXPECT_EQ(gui::WaitIndicatorText(named), "Waiting for the instrument to answer SOUR:FREQ?");
    EXPECT_EQ(traceDuringTheWait, 0u) << "the bus thread's events wait for the GUI thread";
    EXPECT_EQ(fake.terminations, 1);
    // The driver call ended with VI_ERROR_ABORT, but the instrument reports a cancelled wait as a
    // time-out and does not count the link as lost.
    EXPECT_EQ(instrument->GetLastStatus(), VI_ERROR_TMO);
    ASSERT_EQ(trace.Entries().size(), 1u);
    EXPECT_EQ(trace.Entries()[0].text, "SOUR:FREQ?;*ESR?");
    EXPECT_FALSE(instrument->LinkLost());

    // As after a time-out: silent until the operator's next action, which goes over the bus.
    backend.duringBusWait = nullptr;
    // Removing the hook keeps later driver calls from running code that belongs to blocked.
    fake.onCall = nullptr;
    fake.calls.clear();
    instrument->BeginAction();
    fake.numbers["VOLT?"] = 2.5;
    double volts = 0;
    instrument->GetAmplitude(volts);
    EXPECT_EQ(volts, 2.5);
    EXPECT_EQ(fake.calls, std::vector<DriverCall>{Real64Query("VOLT?")});
}

TEST_F(LiveInstrumentWaitTest, NoSecondExchangeStartsWhileOneWaits) {
    std::vector<DriverCall> callsDuringTheWait;
    int32_t nestedStatus = 0;
    bool nestedRaised = false;
    backend.duringBusWait = [&](const gui::BusWait&) {
        // If the nested exchange did start a wait, this hook would be entered again; returning
        // here stops endless recursion and lets the checks below report it.
        if (backend.busWaits > 1) {
            return;
        }
        double volts = 0;
        try {
            instrument->GetAmplitude(volts);
        } catch (const CInstrumentError&) {
            nestedRaised = true;
            // Read at once, before the outer exchange finishes and can set the status anew.
            nestedStatus = instrument->GetLastStatus();
        }
    };
    fake.onCall = [&](const DriverCall& call) {
        if (call.header == kFrequencyQuery) {
            std::this_thread::sleep_for(20ms); // still running while the GUI thread tries
        }
    };
    double hertz = 0;
    instrument->GetFrequency(hertz);
    EXPECT_TRUE(nestedRaised);
    EXPECT_EQ(nestedStatus, CLiveInstrument::kBusyStatus);
    // The refused exchange never reached the driver.
    EXPECT_EQ(fake.calls, std::vector<DriverCall>{Real64Query(kFrequencyQuery)});
    EXPECT_FALSE(instrument->LinkLost());
    EXPECT_EQ(backend.busWaits, 1);
}

TEST_F(LiveInstrumentWaitTest, WithoutViTerminateTheIndicatorOffersNoCancel) {
    // A copy, so the fake's own table keeps viTerminate for other tests.
    dynlib::EntryTable visa = fake.visaEntries;
    visa.Remove("viTerminate");
    // Answering 1 makes the frequency query go over the bus; without an exchange there would be no
    // wait to observe.
    CLiveInstrument withoutTerminate(kTestSession, fake.driverEntries, visa,
                                     [] { return int16_t{1}; });
    withoutTerminate.WaitThrough(&app);
    // Starts as true, so the test cannot pass unless the hook has run.
    bool cancelOffered = true;
    backend.duringBusWait = [&](const gui::BusWait& wait) { cancelOffered = bool(wait.cancel); };
    double hertz = 0;
    withoutTerminate.GetFrequency(hertz);
    EXPECT_FALSE(cancelOffered);
    EXPECT_EQ(backend.busWaits, 1);
}

} // namespace
