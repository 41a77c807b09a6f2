// The Status panel on the headless backend: it reads only when asked, one error-queue entry
// per click, the status byte, and clearing, each failing without a message.
#include "controls/FrameStatic.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

namespace apptest {
namespace {

namespace ids = resources::ids;
namespace panel = resources::ids::status;

// Tests click the panel's buttons and read back its three result fields, so they check what the
// screen shows. Replies are set on the fake driver under the name of the entry or command.
class StatPanelTest : public AppTest {
protected:
    void OpenLive() {
        StartLive();
        Command(ids::cmd::kStatusPanel);
        // Cleared last, so what starting and opening sent is not counted by tests that compare the
        // whole log.
        ClearCalls();
    }
    std::string ErrorNumber() const { return Attached<CFrameStatic>(panel::kErrorNumber).Text(); }
    std::string ErrorMessage() const { return Item(panel::kErrorMessage).Text(); }
    std::string StatusByte() const { return Item(panel::kStatusByte).Text(); }
    // The module holds one error; the query after it answers the empty queue.
    void QueueOneError() {
        driver.numbers["kvx2260_error_query"] = -113;
        driver.texts["kvx2260_error_query"] = "Undefined header";
        // The first query only swaps in the second hook, so it still answers -113. The next driver
        // call, whichever entry it is, switches the reply to 0 and "No error". The hook must
        // therefore run before the driver takes its reply.
        driver.onCall = [this](const DriverCall& call) {
            if (call.entry == "kvx2260_error_query") {
                driver.onCall = [this](const DriverCall&) {
                    driver.numbers["kvx2260_error_query"] = 0;
                    driver.texts["kvx2260_error_query"] = "No error";
                };
            }
        };
    }
};

TEST_F(StatPanelTest, OpeningAndSyncReadNothing) {
    StartLive();
    // Cleared before the panel opens, unlike in OpenLive(), so that a read made by opening would
    // be seen.
    ClearCalls();
    Command(ids::cmd::kStatusPanel);
    Command(ids::cmd::kSync);
    EXPECT_TRUE(driver.calls.empty());
    EXPECT_EQ(ErrorNumber(), "");
    EXPECT_EQ(ErrorMessage(), "");
    EXPECT_EQ(StatusByte(), "");
    EXPECT_EQ(Attached<CFrameStatic>(panel::kTitle).Text(), "Status Panel");
}

TEST_F(StatPanelTest, TwoReadsOfOneQueuedErrorShowItThenTheEmptyQueue) {
    OpenLive();
    QueueOneError();
    Item(panel::kReadErrorQueue).OperatorClick();
    EXPECT_EQ(ErrorNumber(), "-113");
    EXPECT_EQ(ErrorMessage(), "Undefined header");
    Item(panel::kReadErrorQueue).OperatorClick();
    EXPECT_EQ(ErrorNumber(), "0");
    EXPECT_EQ(ErrorMessage(), "No error");
    EXPECT_EQ(Headers(), (std::vector<std::string>{"kvx2260_error_query", "kvx2260_error_query"}));
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(StatPanelTest, AFailingErrorQueryEmptiesBothFieldsWithoutAMessage) {
    OpenLive();
    QueueOneError();
    // Fills both fields first; otherwise the empty texts below could just mean that nothing had
    // ever been shown.
    Item(panel::kReadErrorQueue).OperatorClick();
    driver.statuses["kvx2260_error_query"] = VI_ERROR_TMO;
    Item(panel::kReadErrorQueue).OperatorClick();
    EXPECT_EQ(ErrorNumber(), "");
    EXPECT_EQ(ErrorMessage(), "");
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(StatPanelTest, ReadStatusShowsTheByteInDecimal) {
    OpenLive();
    // 68 would read "44" in hexadecimal, and 0 must show as "0", not as an empty field.
    for (const auto& [byte, shown] : {std::pair{0.0, "0"}, std::pair{68.0, "68"}}) {
        driver.numbers["kvx2260_readStatusByte_Q"] = byte;
        Item(panel::kReadStatus).OperatorClick();
        EXPECT_EQ(StatusByte(), shown);
    }
}

TEST_F(StatPanelTest, FailingReadStatusEmptiesTheByteWithoutAMessage) {
    OpenLive();
    driver.numbers["kvx2260_readStatusByte_Q"] = 4;
    Item(panel::kReadStatus).OperatorClick();
    driver.statuses["kvx2260_readStatusByte_Q"] = VI_ERROR_IO;
    // If the failure status were ignored, the field would now show "0" and not the expected empty
    // text.
    driver.numbers["kvx2260_readStatusByte_Q"] = 0;
    Item(panel::kReadStatus).OperatorClick();
    EXPECT_EQ(StatusByte(), "");
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(CountOf("kvx2260_readStatusByte_Q"), 2);
}

TEST_F(StatPanelTest, ClearStatusSendsItAndLeavesTheFieldsAsTheyAre) {
    OpenLive();
    QueueOneError();
    driver.numbers["kvx2260_readStatusByte_Q"] = 4;
    Item(panel::kReadErrorQueue).OperatorClick();
    Item(panel::kReadStatus).OperatorClick();
    ClearCalls();
    Item(panel::kClearStatus).OperatorClick();
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{Cmd("*CLS")});
    // The status read has already fired the second hook, so a fresh error query would show 0; -113
    // proves the field was left alone.
    EXPECT_EQ(ErrorNumber(), "-113");
    EXPECT_EQ(StatusByte(), "4");

    driver.statuses["*CLS"] = VI_ERROR_IO;
    Item(panel::kClearStatus).OperatorClick();
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(StatPanelTest, EmulatedModuleAnswersAnEmptyQueueAndAZeroByte) {
    StartEmulated();
    Command(ids::cmd::kStatusPanel);
    Item(panel::kReadErrorQueue).OperatorClick();
    Item(panel::kReadStatus).OperatorClick();
    Item(panel::kClearStatus).OperatorClick();
    // The fields start empty, so "0" here and in the status byte shows that the clicks filled
    // them.
    EXPECT_EQ(ErrorNumber(), "0");
    EXPECT_EQ(ErrorMessage(), "");
    EXPECT_EQ(StatusByte(), "0");
}

} // namespace
} // namespace apptest
