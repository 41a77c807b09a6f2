// The link to the module as the operator sees it: a lost connection shown once and on the
// Active lamp, Sync and Reset reopening the session, a silent module asked nothing more until
// the operator acts again.
#include "instrument/Instrument.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

namespace apptest {
namespace {

namespace cmd = resources::ids::cmd;
namespace panel = resources::ids::main;

using headless::HeadlessBackend;
using headless::PaintOp;

constexpr gui::Color kLiveGreen{0, 255, 0};
constexpr gui::Color kLostRed{255, 0, 0};

gui::Color LampColor(gui::Control& lamp) {
    lamp.RepaintNow();
    const auto brushes = HeadlessBackend::PeerOf(lamp).lastPaint.OfKind(PaintOp::SetBrush);
    return brushes.empty() ? gui::Color{} : brushes.back().color;
}

class LinkTest : public AppTest {
protected:
    // Starts live, then loses the connection on the next function change.
    void LoseTheLink() {
        StartLive();
        driver.statuses["SOUR:FUNC "] = VI_ERROR_CONN_LOST;
        driver.texts["kvx2260_error_message"] = "connection lost";
        Item(panel::kFunction).OperatorSelect(2);
        driver.statuses.clear();
    }
};

TEST_F(LinkTest, ALostConnectionIsShownOnceAndOnTheLamp) {
    LoseTheLink();
    EXPECT_EQ(backend.messages, std::vector<std::string>{"connection lost"});
    EXPECT_EQ(LampColor(Item(panel::kActiveLamp)), kLostRed);
    EXPECT_EQ(App().Instrument().GetLiveFlag(), 1);

    // Nothing more goes over the bus and nothing more is shown until the link is reopened.
    ClearCalls();
    Command(cmd::kFreqPanel);
    Command(cmd::kMainPanel);
    Item(panel::kFunction).OperatorSelect(3);
    EXPECT_TRUE(Headers().empty());
    EXPECT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(LampColor(Item(panel::kActiveLamp)), kLostRed);
}

// The operator reads the report with the lamp already red, not only once it is dismissed.
TEST_F(LinkTest, TheLampIsRedWhileTheLossIsReported) {
    std::vector<gui::Color> colorsWhileShown;
    backend.onMessageBox = [&](const headless::HeadlessBackend::MessageRecord&) {
        colorsWhileShown.push_back(LampColor(Item(panel::kActiveLamp)));
    };
    LoseTheLink();
    EXPECT_EQ(colorsWhileShown, std::vector<gui::Color>{kLostRed});
}

// The first call of the Function handler, the pause, lies outside any trapped block: a loss
// there must still be shown, once.
TEST_F(LinkTest, ALossOutsideATrappedBlockIsShownAsWell) {
    StartLive();
    driver.statuses["STAT:OPER:COND?"] = VI_ERROR_CONN_LOST;
    driver.texts["kvx2260_error_message"] = "connection lost";
    Item(panel::kFunction).OperatorSelect(2);
    Item(panel::kFunction).OperatorSelect(3);
    EXPECT_EQ(backend.messages, std::vector<std::string>{"connection lost"});
    EXPECT_EQ(LampColor(Item(panel::kActiveLamp)), kLostRed);
}

TEST_F(LinkTest, SyncReopensTheSessionAndRereadsThePanel) {
    LoseTheLink();
    ClearCalls();
    Command(cmd::kSync);

    const auto reads = MainPanelUpdateHeaders();
    const auto headers = Headers();
    ASSERT_GE(headers.size(), 4u);
    // The new session first, then the old one closed, then every read of the panel.
    EXPECT_EQ(headers[0], kResource);
    EXPECT_EQ(headers[1], "kvx2260_timeOut");
    EXPECT_EQ(headers[2], "kvx2260_errorQueryDetect");
    EXPECT_EQ(headers[3], "kvx2260_close");
    EXPECT_EQ(std::vector<std::string>(headers.begin() + 4, headers.end()), reads);
    EXPECT_EQ(LampColor(Item(panel::kActiveLamp)), kLiveGreen);
    EXPECT_EQ(backend.messages.size(), 1u);
}

TEST_F(LinkTest, ResetReopensTheSessionBeforeResetting) {
    LoseTheLink();
    ClearCalls();
    Command(cmd::kReset);
    const auto headers = Headers();
    ASSERT_GE(headers.size(), 5u);
    EXPECT_EQ(headers[0], kResource);
    EXPECT_EQ(headers[4], "kvx2260_reset");
}

TEST_F(LinkTest, AFailedReopenSaysSoOnceAndLeavesTheLamp) {
    LoseTheLink();
    driver.statuses[kResource] = VI_ERROR_RSRC_NFOUND; // kvx2260_init on the resource
    ClearCalls();
    Command(cmd::kSync);

    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages.back(),
              "Unable to reconnect to VXI0::8.  The link to the instrument stays down.");
    EXPECT_EQ(Headers(), std::vector<std::string>{kResource});
    EXPECT_EQ(LampColor(Item(panel::kActiveLamp)), kLostRed);
}

TEST_F(LinkTest, ATimeOutSilencesTheRefreshUntilTheOperatorActsAgain) {
    StartLive();
    driver.statuses["SOUR:FUNC "] = VI_ERROR_TMO;
    ClearCalls();
    Item(panel::kFunction).OperatorSelect(2);
    EXPECT_EQ(backend.messages, std::vector<std::string>{"Time Out !"});
    EXPECT_EQ(Headers(), (std::vector<std::string>{"STAT:OPER:COND?", "SOUR:FUNC "}));
    // A time-out is no lost connection: the lamp keeps the connection colour.
    EXPECT_EQ(LampColor(Item(panel::kActiveLamp)), kLiveGreen);

    driver.statuses.clear();
    ClearCalls();
    Item(panel::kFunction).OperatorSelect(3);
    EXPECT_EQ(Headers().front(), "STAT:OPER:COND?");
    EXPECT_GT(Headers().size(), 2u);
    EXPECT_EQ(backend.messages.size(), 1u);
}

} // namespace
} // namespace apptest
