/*
 * Checks what the operator sees and hears when an instrument operation fails. Report passes a
 * status to ReportInstrumentError together with a scripted instrument and services that only
 * record. The callback that restarts the poll timer writes into the same list as the services, so
 * one comparison covers the order of beeps, boxes and timer steps. The status decides whether the
 * error queue is read, the time-out text is shown or the instrument is asked for its message. In
 * each case the timer is stopped first and restarted last.
 */
#include "instrument/ErrorReport.h"

#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// An instrument whose error queue and error messages the test scripts.
class CScriptedInstrument final : public CInstrument {
public:
    // Each QueryError takes the next entry; nullopt text answers no text. An empty script
    // answers code 0 and the empty text, as an empty queue does.
    std::deque<std::pair<int32_t, std::optional<std::string>>> queue;
    // When set, QueryError answers this entry for ever.
    std::optional<std::pair<int32_t, std::string>> endless;
    // Unset makes GetErrorMessage answer null, while an empty string makes it answer an empty
    // text. The report has to cope with both.
    std::optional<std::string> errorMessage;
    // The statuses GetErrorMessage was asked about, which shows that the original status is passed
    // on and that a time-out asks for none.
    std::vector<int32_t> messageStatuses;
    int queries = 0;

    // The endless entry wins over the queue. For an entry without text the code is still set, so
    // the caller sees an error code together with a null text.
    const char* QueryError(int32_t& code) override {
        ++queries;
        if (endless) {
            code = endless->first;
            return SetResultText(endless->second);
        }
        if (queue.empty()) {
            code = 0;
            return SetResultText("");
        }
        // This binding copies the pair. With a reference, the text would be gone after pop_front.
        auto [next, text] = queue.front();
        queue.pop_front();
        code = next;
        return text ? SetResultText(*text) : nullptr;
    }

    const char* GetErrorMessage(int32_t status) override {
        messageStatuses.push_back(status);
        return errorMessage ? SetResultText(*errorMessage) : nullptr;
    }
};

// Every service call in order, the poll timer restart included.
class CRecordingServices final : public gui::Services {
public:
    // Public, so that the fixture's restart callback can add its own entry between those of the
    // services.
    std::vector<std::string> events;
    void MessageBox(const std::string& text) override { events.push_back("box: " + text); }
    void Beep() override { events.push_back("beep"); }
    void StopMainTimer(int id) override { events.push_back("stop " + std::to_string(id)); }
    void StartMainTimer(int id, unsigned milliseconds) override {
        events.push_back("start " + std::to_string(id) + " " + std::to_string(milliseconds));
    }
    // Runs the work at once on the calling thread and logs it, so a report that used a bus
    // operation would no longer match the expected lists.
    bool RunBusOperation(const gui::BusWait& /*wait*/, const std::function<void()>& work) override {
        events.push_back("bus operation");
        work();
        return true;
    }
};

class ErrorReportTest : public ::testing::Test {
protected:
    // With the default texts the boxes read "Instrument reports error: ..." and "Time Out !".
    void Report(int32_t status, const ErrorReportTexts& texts = {}) {
        ReportInstrumentError(
            instrument, status, services,
            [this] { services.events.push_back("restart poll timer"); }, texts);
    }

    CScriptedInstrument instrument;
    CRecordingServices services;
};

TEST_F(ErrorReportTest, EveryQueuedErrorGetsABeepAndAMessageInOrder) {
    // Code 0 ends the queue and its "No error" is not shown, so four queries lead to three boxes.
    instrument.queue = {{-222, "Data out of range"},
                        {-113, "Undefined header"},
                        {-350, "Queue overflow"},
                        {0, "No error"}};
    // The literal is too large for int32_t, and the cast turns it into the negative status that
    // drivers return.
    Report(static_cast<int32_t>(0xBFFC0D07));
    EXPECT_EQ(services.events, (std::vector<std::string>{
                                   "stop 1",
                                   "beep",
                                   "box: Instrument reports error: Data out of range",
                                   "beep",
                                   "box: Instrument reports error: Undefined header",
                                   "beep",
                                   "box: Instrument reports error: Queue overflow",
                                   "restart poll timer",
                               }));
    EXPECT_EQ(instrument.queries, 4);
}

TEST_F(ErrorReportTest, AQueryWithoutTextEndsTheQueue) {
    // The second entry has an error code but no text. That alone ends the reading, so the third
    // entry is never asked for.
    instrument.queue = {{-222, "Data out of range"}, {-100, std::nullopt}, {-113, "never shown"}};
    Report(kInstrumentQueueErrorStatus);
    EXPECT_EQ(services.events, (std::vector<std::string>{
                                   "stop 1",
                                   "beep",
                                   "box: Instrument reports error: Data out of range",
                                   "restart poll timer",
                               }));
}

TEST_F(ErrorReportTest, AQueueThatNeverEmptiesIsShownAtMostTheBoundNumberOfTimes) {
    // The queue never answers code 0 here, so only the bound can end the loop.
    instrument.endless = {{-200, "Execution error"}};
    Report(kInstrumentQueueErrorStatus);
    EXPECT_EQ(instrument.queries, kMaxQueuedErrorMessages);
    // One beep and one box for each message, plus stopping and restarting the timer.
    EXPECT_EQ(services.events.size(), 2u + 2u * kMaxQueuedErrorMessages);
    EXPECT_EQ(services.events.back(), "restart poll timer");
}

TEST_F(ErrorReportTest, AQueuedMessageIsCutAt299Characters) {
    instrument.queue = {{-222, std::string(400, 'x')}};
    Report(kInstrumentQueueErrorStatus);
    ASSERT_EQ(services.events.size(), 4u);
    // The limit covers the whole message, prefix included: "Instrument reports error: " takes 26
    // characters, which leaves 273 of the 400. The "box: " in front is added by the recording
    // services.
    EXPECT_EQ(services.events[2].size(), std::string("box: ").size() + 299);
}

TEST_F(ErrorReportTest, TheApplicationsTextsAreUsedAndTheInstrumentsTextIsNeverAFormat) {
    // Used as a format, this text would make the formatting read arguments that do not exist. It
    // has to appear in the box unchanged.
    instrument.queue = {{-100, "bad %s %n %d"}};
    Report(kInstrumentQueueErrorStatus, {"Fehler: %s!", "Zeit"});
    Report(kTimeOutStatus, {"Fehler: %s!", "Zeit"});
    EXPECT_EQ(services.events, (std::vector<std::string>{
                                   "stop 1",
                                   "beep",
                                   "box: Fehler: bad %s %n %d!",
                                   "restart poll timer",
                                   "stop 1",
                                   "box: Zeit",
                                   "restart poll timer",
                               }));
}

TEST_F(ErrorReportTest, ATimeOutShowsTimeOutWithoutAskingTheInstrument) {
    // A time-out gives a box without a beep, and neither the queue nor the message is asked for,
    // as the instrument is not answering.
    Report(static_cast<int32_t>(0xBFFF0015));
    EXPECT_EQ(services.events,
              (std::vector<std::string>{"stop 1", "box: Time Out !", "restart poll timer"}));
    EXPECT_EQ(instrument.queries, 0);
    EXPECT_TRUE(instrument.messageStatuses.empty());
}

TEST_F(ErrorReportTest, AnyOtherStatusShowsTheInstrumentsMessageForIt) {
    instrument.errorMessage = "VISA: I/O error";
    Report(static_cast<int32_t>(0xBFFF003E));
    EXPECT_EQ(services.events,
              (std::vector<std::string>{"stop 1", "box: VISA: I/O error", "restart poll timer"}));
    EXPECT_EQ(instrument.messageStatuses, std::vector<int32_t>{static_cast<int32_t>(0xBFFF003E)});
}

TEST_F(ErrorReportTest, AStatusWithoutMessageShowsNoBox) {
    // The first call gets a null message and the second an empty one. Neither opens a box, yet the
    // timer is still stopped and restarted.
    Report(-1);
    EXPECT_EQ(services.events, (std::vector<std::string>{"stop 1", "restart poll timer"}));
    instrument.errorMessage = "";
    services.events.clear();
    Report(-1);
    EXPECT_EQ(services.events, (std::vector<std::string>{"stop 1", "restart poll timer"}));
}

} // namespace
