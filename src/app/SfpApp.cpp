/*
 * Holds the state that lasts for the whole run and links the frame, the panels and the instrument
 * connection. InitInstance hands control to the frame, whose Start calls back here to connect and
 * to create the waveform display. The connection in turn uses this object as its environment for
 * loading libraries, asking the operator and building the live instrument. Errors and lost links
 * pass through ReportError and ReconnectIfLost, which also refresh the shown panel's link lamp.
 * ReleaseAll must run before the members are destroyed.
 */
#include "app/SfpApp.h"

#include "app/SelectInstrumentDlg.h"
#include "controls/WaveformDlg.h"
#include "instrument/ErrorReport.h"
#include "instrument/Instrument.h"
#include "instrument/LiveInstrument.h"
#include "panels/Panel.h"
#include "panels/PanelDialog.h"
#include "platform/dynlib/LibraryLocations.h"
#include "platform/dynlib/SharedLibrary.h"
#include "platform/gui/BusWait.h"
#include "platform/gui/FrameWindow.h"
#include "platform/gui/StartupTrace.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace ids = resources::ids;

LibraryLoaders LibraryLoaders::Installed() {
    return {[] {
                return std::unique_ptr<dynlib::EntryResolver>(dynlib::SharedLibrary::OpenFirst(
                    dynlib::VisaLibraryCandidates(), dynlib::SharedLibrary::Visibility::Global));
            },
            [] {
                return std::unique_ptr<dynlib::EntryResolver>(dynlib::SharedLibrary::OpenFirst(
                    dynlib::DriverLibraryCandidates(), dynlib::SharedLibrary::Visibility::Local));
            }};
}

// The connection keeps working through this object and the trace, so loaders_ and trace_ are
// declared before connection_ and already exist when it is constructed.
CSfpApp::CSfpApp(gui::Backend& backend, CommandLineOptions options, LibraryLoaders loaders)
    : gui::Application(backend), loaders_(std::move(loaders)),
      connection_(*this, std::move(options), &trace_) {
    SetTitle(resources::LoadString(ids::str::kAppTitle));
}

// Destroys a window that is still open, then releases explicitly, which also covers a frame whose
// window was never created. The explicit call matters because the live instrument calls back into
// settings_, which is declared after connection_ and would otherwise be destroyed before it.
CSfpApp::~CSfpApp() {
    if (frame_ && frame_->Window().IsCreated()) {
        frame_->Window().DestroyWindow();
    }
    ReleaseAll();
}

// The cast is unchecked, so this may be called only while the current application is a CSfpApp.
CSfpApp& CSfpApp::Current() {
    return static_cast<CSfpApp&>(gui::Application::Current());
}

bool CSfpApp::InitInstance(std::unique_ptr<ApplicationFrame> frame) {
    SetDialogColors({192, 192, 192}, {0, 0, 0});
    // The frame is stored before it is created and started, because its Start calls back into
    // functions here that reach it through frame_.
    frame_ = std::move(frame);
    SetMainWindow(&frame_->Window());
    frame_->Create();
    gui::StartupStep("main frame created");
    frame_->Start();
    return true;
}

// Gives -1 both without an instrument and with one that is not live.
int32_t CSfpApp::GetInstrumentSlot() const {
    return HasInstrument() && Instrument().GetLiveFlag() == 1 ? connection_.VisaSlot() : -1;
}

gui::Color CSfpApp::ConnectionColor() const {
    constexpr gui::Color kLostLinkColor{255, 0, 0};
    return HasInstrument() && Instrument().LinkLost() ? kLostLinkColor
                                                      : connection_.ConnectionColor();
}

void CSfpApp::BeginOperatorAction() {
    if (HasInstrument()) {
        Instrument().BeginAction();
    }
}

// Only a lost link leads to a new driver session. The lamp is refreshed whether or not that works,
// so it shows the outcome in both cases.
bool CSfpApp::ReconnectIfLost() {
    if (!HasInstrument() || !Instrument().LinkLost()) {
        return true;
    }
    const bool reopened = connection_.ReopenDriverSession();
    if (!reopened) {
        MessageBox("Unable to reconnect to " + ResourceName() +
                   ".  The link to the instrument stays down.");
    }
    ShowLinkState();
    return reopened;
}

CPanel* CSfpApp::CurrentPanel() const {
    return frame_ ? frame_->CurrentPanel() : nullptr;
}

void CSfpApp::ShowLinkState() {
    CPanel* current = CurrentPanel();
    if (current != nullptr && current->Dialog() != nullptr) {
        current->Dialog()->ShowLinkState();
    }
}

// The lamp turns red before the report's message box waits for the operator, and again after
// it should the report's own queries find the link gone.
void CSfpApp::ReportError(int32_t status) {
    if (Instrument().LinkLost()) {
        ShowLinkState();
    }
    const ErrorReportTexts texts{resources::LoadString(ids::str::kInstrumentErrorFormat),
                                 resources::LoadString(ids::str::kTimeOut)};
    // The report receives a callback for restarting the poll timer, which does nothing when there
    // is no frame. An instrument must exist, since Instrument() is dereferenced without a check.
    ReportInstrumentError(
        Instrument(), status, *this,
        [this] {
            if (frame_) {
                frame_->StartPollTimer();
            }
        },
        texts);
    if (Instrument().LinkLost()) {
        ShowLinkState();
    }
}

void CSfpApp::CreateWaveformDisplay() {
    waveform_ = std::make_unique<CWaveformDlg>();
    if (frame_) {
        waveform_->Create(frame_->Window());
    }
}

void CSfpApp::DeleteWaveformDisplay() {
    waveform_.reset();
}

// Showing the panel under its own name makes the frame destroy the dialog and build a new one,
// which then works on the replaced record. When another panel is shown, nothing needs doing.
void CSfpApp::SegmentRecordReplaced() {
    const std::string& name = resources::LoadString(resources::ids::str::kSegListPanelName);
    const CPanel* current = CurrentPanel();
    if (current != nullptr && current->Name() == name) {
        frame_->ShowPanel(name);
    }
}

void CSfpApp::ShowWaveform() {
    // A negative count becomes 0 and one above the limit is cut to kMaxListElements.
    const auto count =
        static_cast<std::size_t>(std::clamp<int>(segment_.pointCount, 0, kMaxListElements));
    // A segment never opened in its panel has nothing to show.
    if (!waveform_ || count == 0) {
        return;
    }
    // The points are used from index 1: a count of 3 shows points[1] to points[3], and element 0
    // is skipped. The array must therefore hold at least count + 1 elements.
    waveform_->UpdateWaveform(std::span(segment_.points).subspan(1, count));
    waveform_->Show(true);
}

// The panels go first because they reach the instrument through this object, and Instrument() has
// nothing to refer to once it is released.
void CSfpApp::ReleaseAll() {
    if (frame_) {
        frame_->ReleasePanels();
    }
    connection_.ReleaseInstrument();
}

gui::FrameWindow& CSfpApp::PanelFrame() {
    return frame_->Window();
}

std::unique_ptr<dynlib::EntryResolver> CSfpApp::LoadVisaLibrary() {
    return loaders_.visa();
}

std::unique_ptr<dynlib::EntryResolver> CSfpApp::LoadDriverLibrary() {
    return loaders_.driver();
}

void CSfpApp::ShowMessage(const std::string& text) {
    MessageBox(text);
}

std::optional<std::string> CSfpApp::SelectInstrument(const std::vector<std::string>& descriptors) {
    CSelectInstrumentDlg dialog(descriptors);
    // Without a frame the dialog opens with no parent. Leaving it by anything but OK selects
    // nothing.
    if (dialog.DoModal(frame_ ? &frame_->Window() : nullptr) != gui::kIdOk) {
        return std::nullopt;
    }
    return dialog.Selected();
}

void CSfpApp::OverBus(const std::function<void()>& exchanges) {
    gui::BusWait wait;
    wait.header = [this] { return trace_.PendingHeader(); };
    const bool ran = RunBusOperation(wait, exchanges);
    // Flushed before the result is checked, so pending trace entries are delivered even when the
    // exception below is thrown.
    trace_.FlushPending();
    // The connection is made before anything else can talk to the instrument.
    if (!ran) {
        throw std::logic_error("the connection's exchanges met another bus operation");
    }
}

std::unique_ptr<CInstrument> CSfpApp::CreateLiveInstrument(uint32_t session,
                                                           const dynlib::EntryResolver& driver,
                                                           const dynlib::EntryResolver& visa) {
    // The function code is passed as a callable that reads settings_ at each call, so the
    // instrument sees a panel's change without being told. The instrument borrows this object and
    // its trace and must be deleted before either goes.
    auto instrument = std::make_unique<CLiveInstrument>(session, driver, visa,
                                                        [this] { return settings_.functionCode; });
    instrument->SetTrace(&trace_);
    instrument->WaitThrough(this);
    return instrument;
}
