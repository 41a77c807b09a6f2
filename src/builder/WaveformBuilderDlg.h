#pragma once

#include "builder/BuilderHost.h"
#include "builder/Samples.h"
#include "controls/PlotCtrl.h"
#include "platform/gui/Dialog.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {
class FrameWindow;
}

// The waveform builder: a segment of 4 to 262,144 points made from a CSV, text or sound file
// or from a formula, resampled and scaled, previewed, and then sent to the instrument, handed
// to the segment panel (up to 100 points) or saved as a segment file. Modeless: closing it
// hides it, and it keeps its source and segment until it is used again.
class CWaveformBuilderDlg final : public gui::Dialog {
public:
    explicit CWaveformBuilderDlg(CBuilderHost& host);
    ~CWaveformBuilderDlg() override;

    // Shows the window, creating it the first time.
    void Open(gui::FrameWindow& frame);

    // The segment last built, in volts.
    const std::vector<double>& BuiltSegment() const { return volts_; }
    CPlotCtrl& Plot() { return plot_; }

private:
    bool OnInitDialog() override;
    void OnNotify(gui::Control& control, gui::Notification notification) override;
    void OnOK() override; // Enter loads the file or formula as typed

    bool FormulaChosen() const;
    void ShowSourceRows();
    bool PeakAndOffsetChosen() const;
    void ShowScalingFields();
    void OnBrowse();
    void OnLoad();
    // Builds the segment from the source and the shaping fields; false, after a message, with
    // the segment and the preview unchanged.
    bool Build();
    void ShowSegment();
    void OnSend();
    void OnToSegmentPanel();
    void OnSave();
    void Tell(const std::string& text);

    CBuilderHost& host_;
    CPlotCtrl plot_;
    // The file loaded last, with what it was loaded as.
    bool haveFile_ = false;
    builder::Samples file_;
    std::string filePath_;
    std::string fileDescription_;
    std::vector<double> volts_;
};
