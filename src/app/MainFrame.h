#pragma once

#include "app/ApplicationFrame.h"
#include "platform/gui/FrameWindow.h"

#include <memory>
#include <string>
#include <vector>

class CPanel;
class CSfpApp;
class CTraceWindowDlg;
class CWaveformBuilderDlg;

// The application's only top-level window: the menu, exactly one panel dialog at a time, and
// the commands of the Systems, Panels and Help menus. It owns the panel objects, knows which
// one is shown and runs the poll timer that visits them.
class CMainFrame final : public gui::FrameWindow, public ApplicationFrame {
public:
    static constexpr int kPollTimer = 1;
    static constexpr unsigned kPollPeriodMs = 300;

    explicit CMainFrame(CSfpApp& app);
    ~CMainFrame() override;

    gui::FrameWindow& Window() override { return *this; }
    // Creates the window hidden, placed where a 402 × 404 pixel window would be centred.
    bool Create() override;
    // Connection, companion probe, panel objects, poll timer, Main panel, then shows itself.
    void Start() override;
    // Makes the panel with exactly that name current and shows a fresh dialog of it.
    void ShowPanel(const std::string& name) override;

    // The panel objects in the order the poll visits them; empty before Start and after
    // ReleasePanels.
    const std::vector<std::unique_ptr<CPanel>>& Panels() const { return panels_; }
    // Appends a panel object, polled after those before it.
    CPanel& AddPanel(std::unique_ptr<CPanel> panel);
    // The panel whose dialog is shown; nullptr before the first one and after ReleasePanels.
    CPanel* CurrentPanel() const override { return currentPanel_; }
    // Deletes the panel objects in list order.
    void ReleasePanels() override;
    // Starts (or restarts) the poll timer.
    void StartPollTimer() override;

    bool PollBusy() const { return pollBusy_ != 0; }
    // The I/O trace window, once it was opened.
    CTraceWindowDlg* TraceWindow() const { return traceWindow_.get(); }
    // The waveform builder, once it was opened.
    CWaveformBuilderDlg* WaveformBuilder() const { return builder_.get(); }

protected:
    void OnCommand(int commandId) override;
    bool IsCommandEnabled(int commandId) override;
    void OnTimer(int id) override;
    void OnDestroyed() override;

private:
    void ProbeCompanion();
    void CreatePanels();
    void Reset();
    void Sync();
    // Its instrument errors reach the caller.
    void SyncCurrentPanel();
    void SelfTest();
    void ShowPanelOfString(int stringId);

    CSfpApp& app_;
    std::vector<std::unique_ptr<CPanel>> panels_;
    CPanel* currentPanel_ = nullptr;
    int pollBusy_ = 0;
    // Made the first time it is opened; modeless, it lives as long as the frame.
    std::unique_ptr<CTraceWindowDlg> traceWindow_;
    std::unique_ptr<CWaveformBuilderDlg> builder_;
};
