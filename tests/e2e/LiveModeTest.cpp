// The front panel in Live mode on "/a TCPIP0::127.0.0.1::PORT::SOCKET" against the simulator:
// what reaches the instrument, what the panel shows of it, and how failures of the bus end.
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "app/MainFrame.h"
#include "instrument/Instrument.h"
#include "kvx2260.h"
#include "panels/MainPanelDlg.h"
#include "panels/Panel.h"
#include "platform/dynlib/LibraryLocations.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "visa.h"

#include <QApplication>
#include <dlfcn.h>
#include <gmock/gmock.h>

namespace e2e {
namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;
namespace main = resources::ids::main;
using std::chrono::milliseconds;
using ::testing::ElementsAre;

constexpr const char* kCaption = "Corvena K2260 Soft Front Panel";
constexpr const char* kProbe = "OUTP2:STAT:ACT?;*ESR?";

// The Main panel's reads as it opens, in order.
const std::vector<std::string> kMainPanelReads = {
    "SOUR:FUNC?;*ESR?",     "SOUR:FREQ:MODE?;*ESR?", "SOUR:VOLT:UNIT?;*ESR?",
    "VOLT?;*ESR?",          "VOLT:OFFSET?;*ESR?",    "SOUR:FREQ?;*ESR?",
    "FREQ? MIN;*ESR?",      "FREQ? MAX;*ESR?",       "VOLT? MAX;*ESR?",
    "VOLT? MIN;*ESR?",      "VOLT:OFFS? MAX;*ESR?",  "VOLT:OFFS? MIN;*ESR?",
    "SOUR:RAMP:POL?;*ESR?", "OUTP:STAT?;*ESR?",      "OUTP:IMP?;*ESR?",
    "OUTP:LOAD?;*ESR?",     "VOLT?;*ESR?",           "OUTP:FILT:LPAS:STAT?;*ESR?"};

class LiveModeTest : public FrontPanelTest {
protected:
    // What the instrument received since the application started.
    static std::vector<std::string> SinceStart(const Simulator& simulator) {
        return From(simulator.Log(), kProbe);
    }
    // A driver entry, from the very library the application loaded beside this test.
    template <class Entry>
    static Entry LoadedEntry(const char* library, const char* name) {
        const std::string path = dynlib::ProgramDirectory() + "/" + library;
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr) {
            return nullptr;
        }
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, name));
        ::dlclose(handle);
        return entry;
    }
};

TEST_F(LiveModeTest, StartUpReadsTheInstrumentAndShowsWhatItHolds) {
    Simulator simulator(scratch_.Path(), "sim");
    // Settings another client left in the instrument, none of them a start value.
    ASSERT_EQ(simulator.Ask("VOLT:UNIT V;:VOLT 1.25;:VOLT:OFFS 0.5;:SOUR:FREQ 2500;*OPC?"), "1");
    StartOn(simulator);

    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(App().ConnectionColor(), (gui::Color{0, 255, 0}));
    EXPECT_EQ(App().Instrument().GetLiveFlag(), 1);
    std::vector<std::string> expected{kProbe};
    expected.insert(expected.end(), kMainPanelReads.begin(), kMainPanelReads.end());
    EXPECT_EQ(SinceStart(simulator), expected);

    EXPECT_EQ(SelectedText(main::kFunction), "Sine");
    EXPECT_EQ(SelectedText(main::kFreqMode), "Contin.");
    EXPECT_EQ(SelectedText(main::kAmplitudeUnit), "Volts");
    EXPECT_EQ(ButtonText(main::kAmplitude), "1.25 ");
    EXPECT_EQ(ButtonText(main::kOffset), "500 m");
    EXPECT_EQ(ButtonText(main::kFixedFreq), "2.5 k");
    EXPECT_EQ(SelectedText(main::kFilter), "OFF");
    EXPECT_TRUE(MainItem(main::kApplyLoad).IsChecked()); // the simulator's load is 50 ohms
    EXPECT_FALSE(MainItem(main::kPolarity).IsVisible()); // not for a sine
    // A socket resource has no slot.
    EXPECT_EQ(FrameText(main::kSlotBox), "U");
    EXPECT_EQ(FrameText(main::kResourceBox), simulator.SocketResource());
    EXPECT_TRUE(Frame().QueryCommandEnabled(cmd::kOutpAmpPanel)); // the companion answered
}

TEST_F(LiveModeTest, ResetOptionResetsTheInstrumentAsTheSessionOpens) {
    Simulator simulator(scratch_.Path(), "sim");
    ASSERT_EQ(simulator.Ask("SOUR:FUNC SQU;*OPC?"), "1");
    Start("k2260-sfp /r /a " + simulator.SocketResource());

    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    const std::vector<std::string> log = simulator.Log();
    EXPECT_THAT(From(log, "*RST;*CLS;*OPC?"), ::testing::Contains(kProbe));
    EXPECT_THAT(From(log, kProbe), ::testing::Not(::testing::Contains("*RST;*CLS;*OPC?")));
    EXPECT_EQ(SelectedText(main::kFunction), "Sine");
}

TEST_F(LiveModeTest, FunctionChosenOnThePanelReachesTheInstrumentAndIsReadBack) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    const size_t before = simulator.Log().size();

    MainItem(main::kFunction).OperatorSelect(2);
    ProcessEvents();

    const std::vector<std::string> log = simulator.Log();
    const std::vector<std::string> change(log.begin() + static_cast<long>(before), log.end());
    ASSERT_EQ(CountOf(change, "SOUR:FUNC SQU;*ESR?"), 1);
    EXPECT_EQ(CountOf(From(change, "SOUR:FUNC SQU;*ESR?"), "SOUR:FUNC?;*ESR?"), 1);
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(simulator.Ask("SOUR:FUNC?"), "SQU");
    EXPECT_EQ(SelectedText(main::kFunction), "Square");
    EXPECT_TRUE(MainItem(main::kPolarity).IsVisible());
    EXPECT_FALSE(Frame().QueryCommandEnabled(cmd::kModPanel)); // Modulation only for a sine
}

TEST_F(LiveModeTest, AmplitudeTypedIntoTheRealNumberDialogReachesTheInstrument) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);

    MainItem(main::kAmplitudeUnit).OperatorSelect(1); // Volts
    ProcessEvents();
    AnswerRealNumber("750m");
    MainItem(main::kAmplitude).OperatorClick();
    ProcessEvents();

    EXPECT_EQ(backend_.ModalsRun(), std::vector<int>{ids::kIddRealNumber});
    EXPECT_EQ(backend_.PendingAnswers(), 0u);
    const std::vector<std::string> log = simulator.Log();
    EXPECT_EQ(CountOf(log, "SOUR:VOLT:UNIT V;*ESR?"), 1);
    ASSERT_EQ(CountOf(log, "VOLT 0.75;*ESR?"), 1);
    // The handler re-reads the amplitude after sending it.
    EXPECT_EQ(CountOf(From(log, "VOLT 0.75;*ESR?"), "VOLT?;*ESR?"), 1);
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(simulator.Ask("VOLT?"), "+7.50000000E-001");
    EXPECT_EQ(ButtonText(main::kAmplitude), "750 m");
}

TEST_F(LiveModeTest, ValueTheInstrumentRefusesShowsItsErrorAndTheValueItKept) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    // Another client slows the reference down behind the panel's back: the Fixed Freq entry
    // still allows what the instrument allowed when the panel last read its limits.
    ASSERT_EQ(simulator.Ask("ROSC:SOUR CLK10;*OPC?"), "1");

    AnswerRealNumber("5M");
    MainItem(main::kFixedFreq).OperatorClick();
    ProcessEvents();

    ASSERT_EQ(backend_.Boxes().size(), 1u);
    EXPECT_EQ(backend_.Boxes()[0].text, "Instrument reports error: Data out of range");
    EXPECT_EQ(backend_.Boxes()[0].caption, kCaption);
    EXPECT_EQ(backend_.Boxes()[0].owner, &Frame());
    const std::vector<std::string> log = simulator.Log();
    // The driver writes the shortest form that reads back the same.
    EXPECT_THAT(From(log, "SOUR:FREQ 5e+06;*ESR?"),
                ElementsAre("SOUR:FREQ 5e+06;*ESR?", "SYST:ERR?", "SYST:ERR?",
                            "SOUR:FREQ:MODE?;*ESR?", "SOUR:FREQ?;*ESR?"));
    EXPECT_EQ(ButtonText(main::kFixedFreq), "1 k");
    EXPECT_TRUE(Frame().IsTimerRunning(CMainFrame::kPollTimer)); // restarted after the box
}

TEST_F(LiveModeTest, MissingCompanionIsReportedAndItsPanelStaysDisabled) {
    Simulator simulator(scratch_.Path(), "sim", {"--no-companion"});
    StartOn(simulator);

    EXPECT_THAT(backend_.BoxTexts(),
                ElementsAre(resources::LoadString(ids::str::kCompanionProbeFailed)));
    EXPECT_FALSE(Frame().QueryCommandEnabled(cmd::kOutpAmpPanel));
    EXPECT_TRUE(Frame().QueryCommandEnabled(cmd::kFreqPanel));
    // The probe's error is taken out of the queue before the Main panel reads.
    const std::vector<std::string> log = SinceStart(simulator);
    ASSERT_GE(log.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 4),
                ElementsAre(kProbe, "SYST:ERR?", "SYST:ERR?", "SOUR:FUNC?;*ESR?"));
    EXPECT_EQ(App().ConnectionColor(), (gui::Color{0, 255, 0})); // still Live mode
}

TEST_F(LiveModeTest, QueryThatTimesOutShowsTimeOutAndTheProgramGoesOn) {
    Simulator simulator(scratch_.Path(), "sim", {"--no-reply-on", "*IDN?"});
    StartOn(simulator);
    const uint32_t session = App().Instrument().GetSession();
    // The application gave the session its 12-second time-out; the test shortens it through
    // the same driver entry so that it need not wait that long.
    auto getAttribute =
        LoadedEntry<ViStatus (*)(ViObject, ViAttr, void*)>("libk2260visa.so", "viGetAttribute");
    auto setTimeOut =
        LoadedEntry<ViStatus (*)(ViSession, ViInt32)>("libkvx2260.so", "kvx2260_timeOut");
    ASSERT_NE(getAttribute, nullptr);
    ASSERT_NE(setTimeOut, nullptr);
    ViUInt32 timeout = 0;
    ASSERT_EQ(getAttribute(session, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);
    EXPECT_EQ(timeout, 12000u);
    ASSERT_EQ(setTimeOut(session, 500), VI_SUCCESS);

    std::vector<std::string> lines;
    backend_.AnswerNextModal([&](gui::Dialog& about) {
        lines = {about.Item(ids::about::kDriverLine).Text(),
                 about.Item(ids::about::kFirmwareLine).Text()};
        about.Item(gui::kIdOk).OperatorClick();
    });
    Command(cmd::kAbout);

    EXPECT_THAT(backend_.BoxTexts(), ElementsAre("Time Out !"));
    EXPECT_EQ(backend_.ModalsRun(), std::vector<int>{ids::kIddAbout});
    EXPECT_THAT(lines, ElementsAre("", ""));
    // The late reply never comes, so the next reads get their own answers.
    ASSERT_EQ(setTimeOut(session, 12000), VI_SUCCESS);
    backend_.ClearBoxes();
    Command(cmd::kSync);
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(SelectedText(main::kFunction), "Sine");
}

TEST_F(LiveModeTest, DroppedConnectionIsReportedOnceAndSyncReconnects) {
    Simulator simulator(scratch_.Path(), "sim", {"--drop-on", "SOUR:FUNC"});
    StartOn(simulator);
    ASSERT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    const gui::Color live = App().ConnectionColor();

    MainItem(main::kFunction).OperatorSelect(2);
    ProcessEvents();
    // The change fails on the lost link; its refresh steps fail at once without a box each.
    const std::string lost =
        "VI_ERROR_CONN_LOST: The connection for the given session has been lost.";
    EXPECT_THAT(backend_.BoxTexts(), ElementsAre(lost));
    for (const auto& box : backend_.Boxes()) {
        EXPECT_EQ(box.caption, kCaption);
    }
    EXPECT_EQ(simulator.Log().back(), "SOUR:FUNC SQU;*ESR?");
    EXPECT_NE(App().ConnectionColor(), live);

    Command(cmd::kFreqPanel);
    ASSERT_NE(App().CurrentPanel(), nullptr);
    EXPECT_EQ(App().CurrentPanel()->Name(), resources::LoadString(ids::str::kFreqPanelName));
    Command(cmd::kMainPanel);
    EXPECT_EQ(App().CurrentPanel()->Name(), resources::LoadString(ids::str::kMainPanelName));
    EXPECT_TRUE(MainPanel().IsVisible());
    EXPECT_EQ(backend_.BoxTexts().size(), 1u);

    // The simulator still listens: Sync opens a new session on it and reads the panel again.
    const std::size_t logged = simulator.Log().size();
    Command(cmd::kSync);
    ProcessEvents();
    EXPECT_EQ(backend_.BoxTexts().size(), 1u);
    EXPECT_EQ(App().ConnectionColor(), live);
    const auto log = simulator.Log();
    ASSERT_GT(log.size(), logged);
    EXPECT_EQ(
        CountOf(std::vector<std::string>(log.begin() + logged, log.end()), "SOUR:FUNC?;*ESR?"), 1);
}

// The operator reads of the loss with the Active lamp already red on screen.
TEST_F(LiveModeTest, TheActiveLampIsRedWhileTheLostLinkIsReported) {
    Simulator simulator(scratch_.Path(), "sim", {"--drop-on", "SOUR:FUNC"});
    StartOn(simulator);
    ASSERT_EQ(ColorAtMiddleOf(main::kActiveLamp), (gui::Color{0, 255, 0}));
    std::vector<gui::Color> lampWhileShown;
    backend_.onMessageBox = [&](const RecordedBox&) {
        lampWhileShown.push_back(ColorAtMiddleOf(main::kActiveLamp));
    };
    MainItem(main::kFunction).OperatorSelect(2);
    ProcessEvents();
    backend_.onMessageBox = nullptr;
    EXPECT_EQ(lampWhileShown, std::vector<gui::Color>{(gui::Color{255, 0, 0})});
    EXPECT_EQ(simulator.Log().back(), "SOUR:FUNC SQU;*ESR?");
}

// The instrument goes away for good and another takes its place on the same port: one message
// for the loss, the lamp shows it, and Sync reaches the new instrument and shows its settings.
TEST_F(LiveModeTest, AKilledInstrumentIsShownOnceAndSyncReachesItsSuccessor) {
    auto first = Simulator::OnKeptPort(scratch_.Path(), "first");
    StartOn(*first);
    const gui::Color live = App().ConnectionColor();
    const uint16_t port = first->Port();
    first->Kill();

    MainItem(main::kFunction).OperatorSelect(2);
    ProcessEvents();
    EXPECT_EQ(backend_.BoxTexts().size(), 1u);
    EXPECT_EQ(App().ConnectionColor(), (gui::Color{255, 0, 0}));
    EXPECT_FALSE(SavePicture("main-panel-link-lost.png").isNull());
    // Further actions fail at once, without another message.
    MainItem(main::kFunction).OperatorSelect(3);
    ProcessEvents();
    EXPECT_EQ(backend_.BoxTexts().size(), 1u);

    Simulator second(scratch_.Path(), "second", {"--port", std::to_string(port)});
    ASSERT_EQ(second.Port(), port);
    ASSERT_EQ(second.Ask("SOUR:FUNC RAMP;*OPC?"), "1");
    Command(cmd::kSync);
    EXPECT_EQ(backend_.BoxTexts().size(), 1u);
    EXPECT_EQ(App().ConnectionColor(), live);
    EXPECT_EQ(SelectedText(main::kFunction), "Ramp");
    EXPECT_FALSE(SavePicture("main-panel-link-back.png").isNull());
}

TEST_F(LiveModeTest, AboutShowsTheDriverAndFirmwareRevisions) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    std::vector<std::string> lines;
    backend_.AnswerNextModal([&](gui::Dialog& about) {
        lines = {about.Item(ids::about::kDriverLine).Text(),
                 about.Item(ids::about::kFirmwareLine).Text()};
        about.Item(gui::kIdOk).OperatorClick();
    });
    Command(cmd::kAbout);

    EXPECT_THAT(lines, ElementsAre(std::string("Driver version is: ") + KVX2260_DRIVER_REVISION,
                                   "Instrument firmware version is: A.02.00"));
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(CountOf(simulator.Log(), "*IDN?"), 2); // one revision query for each line
}

TEST_F(LiveModeTest, ExitReleasesTheFrameThePanelsAndTheSession) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    ASSERT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    const uint32_t session = App().Instrument().GetSession();
    auto getAttribute =
        LoadedEntry<ViStatus (*)(ViObject, ViAttr, void*)>("libk2260visa.so", "viGetAttribute");
    ASSERT_NE(getAttribute, nullptr);
    ViUInt32 timeout = 0;
    ASSERT_EQ(getAttribute(session, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);

    Command(cmd::kExit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(Frame().IsCreated());
    EXPECT_FALSE(App().HasInstrument());
    EXPECT_TRUE(Frame().Panels().empty());
    EXPECT_EQ(App().CurrentPanel(), nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    // The driver closed its session, and with it the VISA session.
    EXPECT_EQ(getAttribute(session, VI_ATTR_TMO_VALUE, &timeout), VI_ERROR_INV_OBJECT);
}

TEST_F(LiveModeTest, PictureOfTheMainPanelInLiveMode) {
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    const QImage picture = SavePicture("main-panel-live.png");
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(ColorAtMiddleOf(main::kActiveLamp), (gui::Color{0, 255, 0}));
}

// Over VXI-11 the front panel sends what it sends over the socket, in the same order, and a
// setting changed on a panel reaches the one instrument another connection reads.
TEST_F(LiveModeTest, OverVxi11TheStartUpIsTheSocketsAndSettingsReachTheInstrument) {
    Simulator simulator(scratch_.Path(), "sim", {"--vxi11-port", "0"});
    const std::string resource = "TCPIP0::127.0.0.1::inst0::INSTR";
    SetResourceMap(resource + " vxi11-port=" + std::to_string(simulator.Vxi11Port()) + "\n");
    Start("k2260-sfp /a " + resource);

    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(App().Instrument().GetLiveFlag(), 1);
    std::vector<std::string> expected{kProbe};
    expected.insert(expected.end(), kMainPanelReads.begin(), kMainPanelReads.end());
    EXPECT_EQ(SinceStart(simulator), expected);
    EXPECT_EQ(FrameText(main::kResourceBox), "TCPIP0::127.0.0.1::INST0");

    MainItem(main::kFunction).OperatorSelect(2);
    ProcessEvents();
    EXPECT_THAT(backend_.BoxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(simulator.Ask("SOUR:FUNC?"), "SQU");
    EXPECT_EQ(SelectedText(main::kFunction), "Square");
}

} // namespace
} // namespace e2e
