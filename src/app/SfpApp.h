#pragma once

#include "app/CommandLine.h"
#include "app/InstrumentConnection.h"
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
class CMainFrame;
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
// owns the instrument, the panel objects and the settings the panels share, and releases them
// when the main window goes.
class CSfpApp final : public gui::Application,
                      public CListPanelHost,
                      private ConnectionEnvironment {
public:
    CSfpApp(gui::Backend& backend, CommandLineOptions options,
            LibraryLoaders loaders = LibraryLoaders::Installed());
    ~CSfpApp() override;

    static CSfpApp& Current();

    // The class library's start-up hook: dialog colours, the main frame and its start.
    bool InitInstance();

    // 0 when an instrument exists already, else 1 (Live or Emulated mode).
    int ConnectInstrument() { return connection_.ConnectInstrument(); }
    CInstrument& Instrument() const override { return *connection_.Instrument(); }
    bool HasInstrument() const { return connection_.Instrument() != nullptr; }
    const std::string& ResourceName() const override { return connection_.ResourceName(); }
    gui::Color ConnectionColor() const override { return connection_.ConnectionColor(); }
    int32_t GetInstrumentSlot() const override;
    void StartPollTimer();
    void ReportError(int32_t status) override;
    // Deletes the panel objects in list order, then the instrument.
    void ReleaseAll();

    SharedSettings& Settings() override { return settings_; }
    const std::string& UserSequenceName() const override { return sequence_.name; }
    SegmentRecord& Segment() override { return segment_; }
    SequenceRecord& Sequence() override { return sequence_; }
    FrequencyListRecord& FrequencyList() override { return frequencyList_; }
    void ShowWaveform() override;

    // The waveform display, created hidden with the frame and deleted after the panels.
    void CreateWaveformDisplay();
    void DeleteWaveformDisplay();
    CWaveformDlg* WaveformDisplay() const { return waveform_.get(); }

    bool CompanionPresent() const override { return companionPresent_; }
    void SetCompanionPresent(bool present) { companionPresent_ = present; }

    std::vector<std::unique_ptr<CPanel>>& Panels() { return panels_; }
    CPanel* CurrentPanel() const { return currentPanel_; }
    void SetCurrentPanel(CPanel* panel) override { currentPanel_ = panel; }
    CMainFrame* Frame() const { return frame_.get(); }
    gui::FrameWindow& PanelFrame() override;

private:
    // ConnectionEnvironment
    std::unique_ptr<dynlib::EntryResolver> LoadVisaLibrary() override;
    std::unique_ptr<dynlib::EntryResolver> LoadDriverLibrary() override;
    void ShowMessage(const std::string& text) override;
    std::optional<std::string>
    SelectInstrument(const std::vector<std::string>& descriptors) override;
    void ShowWaitCursor() override { BeginWaitCursor(); }
    void RemoveWaitCursor() override { EndWaitCursor(); }
    std::unique_ptr<CInstrument> CreateLiveInstrument(uint32_t session,
                                                      const dynlib::EntryResolver& driver,
                                                      const dynlib::EntryResolver& visa) override;

    LibraryLoaders loaders_;
    CInstrumentConnection connection_;
    SharedSettings settings_;
    SegmentRecord segment_;
    SequenceRecord sequence_;
    FrequencyListRecord frequencyList_;
    bool companionPresent_ = false;
    std::vector<std::unique_ptr<CPanel>> panels_;
    CPanel* currentPanel_ = nullptr;
    std::unique_ptr<CMainFrame> frame_;
    // Goes before the frame whatever the path, so its window never outlives its owner.
    std::unique_ptr<CWaveformDlg> waveform_;
};
