#pragma once

#include "app/ApplicationFrame.h"
#include "app/CommandLine.h"
#include "app/InstrumentConnection.h"
#include "builder/BuilderHost.h"
#include "instrument/IoTrace.h"
#include "lists/ListPanelHost.h"
#include "panels/SharedSettings.h"
#include "platform/gui/Application.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CInstrument;
class CWaveformDlg;
class CPanel;

// Where the VISA and driver libraries come from: the ordinary locations, or a test's own
// in-process entry tables.
struct LibraryLoaders {
    std::function<std::unique_ptr<dynlib::EntryResolver>()> visa;
    std::function<std::unique_ptr<dynlib::EntryResolver>()> driver;

    // VISA from K2260_VISA_LIBRARY, a vendor VISA or ours beside the program, loaded with
    // global symbols so the driver loaded after it binds to it; the driver from
    // K2260_DRIVER_LIBRARY or beside the program.
    static LibraryLoaders Installed();
};

// The one object that lives for the whole run: it decides between Live and Emulated mode,
// owns the instrument, the settings the panels share and the list records, and is the host the
// panels reach them through. The main frame it is handed owns the panel objects.
class CSfpApp final : public gui::Application,
                      public CListPanelHost,
                      public CBuilderHost,
                      private ConnectionEnvironment {
public:
    CSfpApp(gui::Backend& backend, CommandLineOptions options,
            LibraryLoaders loaders = LibraryLoaders::Installed());
    ~CSfpApp() override;

    static CSfpApp& Current();

    // The class library's start-up hook: dialog colours, then the main frame, made on this
    // application, becomes the main window, is created and started.
    bool InitInstance(std::unique_ptr<ApplicationFrame> frame);

    // 0 when an instrument exists already, else 1 (Live or Emulated mode).
    int ConnectInstrument() { return connection_.ConnectInstrument(); }
    CInstrument& Instrument() const override { return *connection_.Instrument(); }
    bool HasInstrument() const { return connection_.Instrument() != nullptr; }
    const std::string& ResourceName() const override { return connection_.ResourceName(); }
    // The connection colour, or the lost-link colour while a live link is lost.
    gui::Color ConnectionColor() const override;
    int32_t GetInstrumentSlot() const override;
    void ReportError(int32_t status) override;
    // Sync and Reset first bring a lost link back with a fresh driver session; false, after one
    // message, when that fails. True at once while the link is up.
    bool ReconnectIfLost();
    // The operator began an action: a link silenced by a time-out is tried again.
    void BeginOperatorAction();
    // Has the frame delete the panel objects in list order, then deletes the instrument.
    void ReleaseAll();

    SharedSettings& Settings() override { return settings_; }
    const std::string& UserSequenceName() const override { return sequence_.name; }
    SegmentRecord& Segment() override { return segment_; }
    SequenceRecord& Sequence() override { return sequence_; }
    FrequencyListRecord& FrequencyList() override { return frequencyList_; }
    void ShowWaveform() override;
    // The segment panel, when it is the one shown, is shown afresh on the new record.
    void SegmentRecordReplaced() override;

    // The waveform display, created hidden with the frame and deleted after the panels.
    void CreateWaveformDisplay();
    void DeleteWaveformDisplay();
    CWaveformDlg* WaveformDisplay() const { return waveform_.get(); }

    bool CompanionPresent() const override { return companionPresent_; }
    void SetCompanionPresent(bool present) { companionPresent_ = present; }

    // The panel the frame shows, nullptr while there is none.
    CPanel* CurrentPanel() const;
    ApplicationFrame* Frame() const { return frame_.get(); }
    // Every message to the instrument and every reply, in order.
    CIoTrace& Trace() { return trace_; }
    gui::FrameWindow& PanelFrame() override;

private:
    // The shown panel's lamp follows the link.
    void ShowLinkState();

    // ConnectionEnvironment
    std::unique_ptr<dynlib::EntryResolver> LoadVisaLibrary() override;
    std::unique_ptr<dynlib::EntryResolver> LoadDriverLibrary() override;
    void ShowMessage(const std::string& text) override;
    std::optional<std::string>
    SelectInstrument(const std::vector<std::string>& descriptors) override;
    void ShowWaitCursor() override { BeginWaitCursor(); }
    void RemoveWaitCursor() override { EndWaitCursor(); }
    void OverBus(const std::function<void()>& exchanges) override;
    std::unique_ptr<CInstrument> CreateLiveInstrument(uint32_t session,
                                                      const dynlib::EntryResolver& driver,
                                                      const dynlib::EntryResolver& visa) override;

    LibraryLoaders loaders_;
    // Outlives the connection, which records into it to the end.
    CIoTrace trace_;
    CInstrumentConnection connection_;
    SharedSettings settings_;
    SegmentRecord segment_;
    SequenceRecord sequence_;
    FrequencyListRecord frequencyList_;
    bool companionPresent_ = false;
    std::unique_ptr<ApplicationFrame> frame_;
    // Goes before the frame whatever the path, so its window never outlives its owner.
    std::unique_ptr<CWaveformDlg> waveform_;
};
