/*
 * Runs the program's main window: a menu, one visible panel dialog and a poll timer. Start brings
 * things up in a fixed order, first the connection, then the panels that work through it, then the
 * first dialog. From then on work arrives through OnCommand for menu choices and through OnTimer
 * for polling. Showing, syncing, polling and releasing share the panel list, and currentPanel_
 * points into it without owning anything. OnDestroyed takes the parts down again, panels before
 * the instrument.
 */
#include "app/MainFrame.h"

#include "app/AboutBoxDlg.h"
#include "app/HelpContents.h"
#include "app/SetupCommands.h"
#include "app/SfpApp.h"
#include "app/TraceWindowDlg.h"
#include "builder/WaveformBuilderDlg.h"
#include "instrument/Instrument.h"
#include "instrument/InstrumentError.h"
#include "instrument/LinkState.h"
#include "instrument/SettingCodes.h"
#include "lists/ListPanels.h"
#include "panels/Panel.h"
#include "platform/gui/StartupTrace.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "visa.h"

namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;

// The frame starts where a window of this size would be centred; the first panel then sizes
// it without moving it.
constexpr int kCentredWidth = 402;
constexpr int kCentredHeight = 404;
constexpr int kInitialSize = 180;

} // namespace

CMainFrame::CMainFrame(CSfpApp& app) : app_(app) {}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
    const gui::Size desktop = app_.GetBackend().DesktopSize();
    // On a 1024 × 768 desktop this gives left = (1024 - 402) / 2 = 311 and top = (768 - 404) / 2 =
    // 182, so the frame starts as the rectangle 311, 182 to 491, 362.
    const int left = (desktop.width - kCentredWidth) / 2;
    const int top = (desktop.height - kCentredHeight) / 2;
    return gui::FrameWindow::Create(resources::LoadString(ids::str::kFrameTitle),
                                    resources::MenuResource(ids::kIdrMainMenu),
                                    {left, top, left + kInitialSize, top + kInitialSize});
}

void CMainFrame::Start() {
    app_.Settings().frequencyEditMode = FrequencyEditModeCode::kStartStop;
    // Shown and drawn before the first read, so the window is there (and painted while the bus
    // waits) rather than a blank screen until the instrument has answered everything.
    Show();
    app_.PaintNow();
    gui::StartupStep("first frame");
    app_.BeginWaitCursor();
    // The connection has to come before the probe, because Instrument() dereferences the
    // connection's pointer. The probe in turn comes before the panels, so CompanionPresent() has
    // its answer by the time they are made.
    app_.ConnectInstrument();
    gui::StartupStep("connection");
    ProbeCompanion();
    gui::StartupStep("companion probe");
    CreatePanels();
    app_.CreateWaveformDisplay();
    gui::StartupStep("panels, waveform display");
    StartPollTimer();
    // Works only after CreatePanels: ShowPanel searches the list and does nothing when the name is
    // not in it.
    ShowPanel(resources::LoadString(ids::str::kMainPanelName));
    app_.EndWaitCursor();
    gui::StartupStep("Main panel");
}

// Finds out whether the companion is there by asking for the state of output 2. The flag is set
// first and taken back only if the query throws; the state itself is not used.
void CMainFrame::ProbeCompanion() {
    app_.SetCompanionPresent(true);
    CInstrument& instrument = app_.Instrument();
    try {
        int16_t state = 0;
        instrument.GetOutput2State(state);
    } catch (const CInstrumentError&) {
        app_.SetCompanionPresent(false);
        // A time-out counts as plain absence and stays silent; any other status is also shown to
        // the operator.
        if (instrument.GetLastStatus() != VI_ERROR_TMO) {
            app_.MessageBox(resources::LoadString(ids::str::kCompanionProbeFailed));
        }
        // Two error codes are read from the instrument after the failed query, and both are
        // dropped.
        int32_t code = 0;
        instrument.QueryError(code);
        instrument.QueryError(code);
    }
}

// The order here is the order in which OnTimer polls the panels and ReleasePanels deletes them.
// The Main panel is therefore polled last, although it is the first one shown.
void CMainFrame::CreatePanels() {
    AddPanel(std::make_unique<CListObj>(app_));
    AddPanel(std::make_unique<CFreqListObj>(app_));
    AddPanel(std::make_unique<CSegListObj>(app_));
    AddPanel(std::make_unique<CFreqObj>(app_));
    AddPanel(std::make_unique<COutpAmpObj>(app_));
    AddPanel(std::make_unique<CModObj>(app_));
    AddPanel(std::make_unique<CStatObj>(app_));
    AddPanel(std::make_unique<CMainObj>(app_));
}

CPanel& CMainFrame::AddPanel(std::unique_ptr<CPanel> panel) {
    // The reference is to the panel object, not to the vector's slot, so it stays valid when the
    // vector grows.
    return *panels_.emplace_back(std::move(panel));
}

// The current pointer is cleared first, so CurrentPanel() cannot hand out a panel that is being
// deleted. The elements are reset one by one because clear() alone guarantees no order of
// destruction. A second call finds an empty list and does nothing, which matters as both
// OnDestroyed and the application's destructor lead here.
void CMainFrame::ReleasePanels() {
    currentPanel_ = nullptr;
    for (auto& panel : panels_) {
        panel.reset();
    }
    panels_.clear();
}

void CMainFrame::StartPollTimer() {
    StartTimer(kPollTimer, kPollPeriodMs);
}

// The first panel with a matching name wins; an unknown name leaves the shown panel as it is.
// Asking for the panel already shown destroys its dialog and builds a new one, which Reset and
// SegmentRecordReplaced rely on.
void CMainFrame::ShowPanel(const std::string& name) {
    for (const auto& panel : panels_) {
        if (panel->Name() == name) {
            if (currentPanel_ != nullptr) {
                currentPanel_->DestroyPanel();
            }
            panel->CreatePanel();
            currentPanel_ = panel.get();
            return;
        }
    }
}

void CMainFrame::ShowPanelOfString(int stringId) {
    ShowPanel(resources::LoadString(stringId));
}

void CMainFrame::OnCommand(int commandId) {
    // Comes before the dispatch, so that a link silenced by an earlier time-out is tried again by
    // whichever command follows.
    app_.BeginOperatorAction();
    switch (commandId) {
    case cmd::kReset:
        Reset();
        break;
    case cmd::kSync:
        Sync();
        break;
    case cmd::kSelfTest:
        SelfTest();
        break;
    case cmd::kExit:
        DestroyWindow();
        break;
    case cmd::kMainPanel:
        ShowPanelOfString(ids::str::kMainPanelName);
        break;
    case cmd::kFreqPanel:
        ShowPanelOfString(ids::str::kFreqPanelName);
        break;
    case cmd::kModPanel:
        ShowPanelOfString(ids::str::kModPanelName);
        break;
    case cmd::kSegListPanel:
        ShowPanelOfString(ids::str::kSegListPanelName);
        break;
    case cmd::kSeqListPanel:
        ShowPanelOfString(ids::str::kSeqListPanelName);
        break;
    case cmd::kFreqListPanel:
        ShowPanelOfString(ids::str::kFreqListPanelName);
        break;
    case cmd::kOutpAmpPanel:
        ShowPanelOfString(ids::str::kOutpAmpPanelName);
        break;
    case cmd::kStatusPanel:
        ShowPanelOfString(ids::str::kStatusPanelName);
        break;
    case cmd::kSaveSetup:
        setup_commands::SaveSetup(app_);
        break;
    case cmd::kRecallSetup:
        setup_commands::RecallSetup(app_);
        break;
    case cmd::kIoTrace:
        if (!traceWindow_) {
            traceWindow_ = std::make_unique<CTraceWindowDlg>(app_);
        }
        traceWindow_->Open(*this);
        break;
    case cmd::kWaveformBuilder:
        if (!builder_) {
            builder_ = std::make_unique<CWaveformBuilderDlg>(app_);
        }
        builder_->Open(*this);
        break;
    case cmd::kHelpContents:
        app_.ShowHelp(HelpContentsHtml());
        break;
    case cmd::kAbout: {
        CAboutBoxDlg about(app_);
        about.DoModal(this);
        break;
    }
    default:
        break;
    }
}

// Some panels make sense only in certain settings, so their commands depend on the shared function
// code, frequency mode or companion flag. Commands not listed here are enabled at all times.
bool CMainFrame::IsCommandEnabled(int commandId) {
    const SharedSettings& settings = app_.Settings();
    switch (commandId) {
    case cmd::kModPanel:
        return settings.functionCode == FunctionCode::kSine;
    case cmd::kSegListPanel:
    case cmd::kSeqListPanel:
        return settings.functionCode == FunctionCode::kUser;
    case cmd::kFreqListPanel:
        return settings.frequencyMode == FrequencyModeCode::kList;
    case cmd::kOutpAmpPanel:
        return app_.CompanionPresent();
    default:
        return true;
    }
}

void CMainFrame::Reset() {
    // A false result needs no message here, as ReconnectIfLost has already shown one.
    if (!app_.ReconnectIfLost()) {
        return;
    }
    // The instrument's Reset reports no failure. It stops the generator, so no later resume
    // may start it again.
    app_.Instrument().Reset();
    app_.Settings().frequencyEditMode = FrequencyEditModeCode::kStartStop;
    app_.Settings().wasRunning = 0;
    ShowPanelOfString(ids::str::kMainPanelName);
}

void CMainFrame::Sync() {
    if (!app_.ReconnectIfLost()) {
        return;
    }
    try {
        SyncCurrentPanel();
    } catch (const CInstrumentError&) {
        // The menu's re-read ends at an error outside a trapped step, without a message unless
        // the link failed, which is shown once.
        if (const int32_t status = app_.Instrument().GetLastStatus();
            CLinkState::IsLinkFailure(status)) {
            app_.ReportError(status);
        }
    }
}

// Shared by Sync and SelfTest, which treat a failure differently: Sync reports only link failures,
// SelfTest reports every instrument error.
void CMainFrame::SyncCurrentPanel() {
    if (currentPanel_ != nullptr) {
        currentPanel_->Sync();
    }
}

void CMainFrame::SelfTest() {
    CInstrument& instrument = app_.Instrument();
    app_.BeginWaitCursor();
    // The test stops the generator; no later resume may start it again.
    app_.Settings().wasRunning = 0;
    try {
        instrument.Abort();
        int32_t result = 0;
        const char* text = instrument.SelfTest(result);
        // The text is copied before the re-read below talks to the instrument again, so the
        // message does not depend on the pointer staying valid. A null result becomes an empty
        // message.
        const std::string message = text != nullptr ? text : "";
        // A re-read that fails is the test's failure too: reported, and no result shown.
        SyncCurrentPanel();
        // Both paths end the wait cursor before a message box opens, so the operator does not face
        // the box with a busy cursor.
        app_.EndWaitCursor();
        app_.MessageBox(message);
    } catch (const CInstrumentError&) {
        app_.EndWaitCursor();
        app_.ReportError(instrument.GetLastStatus());
    }
}

void CMainFrame::OnTimer(int id) {
    // A tick that arrives while a round of polling is still under way is dropped, so the panels
    // are not polled from within their own Poll.
    if (id != kPollTimer || pollBusy_ == 1) {
        return;
    }
    pollBusy_ = 1;
    for (const auto& panel : panels_) {
        panel->Poll();
    }
    pollBusy_ = 0;
}

// The panels and then the instrument go first, the waveform display last. ReleaseAll may run again
// from the application's destructor.
void CMainFrame::OnDestroyed() {
    app_.ReleaseAll();
    app_.DeleteWaveformDisplay();
}
