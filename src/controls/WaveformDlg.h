#pragma once

#include "controls/PlotCtrl.h"
#include "platform/gui/Dialog.h"

#include <memory>
#include <span>
#include <string>

// The waveform display: a window that plots a segment's points, point number across and
// voltage up, with the extremes written beside the plot. Created hidden once; OK and the close
// box only hide it, so it keeps what it shows until the next UpdateWaveform.
class CWaveformDlg final : public gui::Dialog {
public:
    // The plot control is made by the display; tests give one of their own.
    explicit CWaveformDlg(std::unique_ptr<CPlotCtrl> plot = std::make_unique<CPlotCtrl>());
    ~CWaveformDlg() override;

    // Loads points 1 to N (points[0] is point 1) into the plot and labels; nothing happens for
    // no points or when all points are alike.
    void UpdateWaveform(std::span<const double> points);

    CPlotCtrl& Plot() const { return *plot_; }
    const std::string& YMaxText() const { return yMax_; }
    const std::string& YMinText() const { return yMin_; }
    const std::string& XStartText() const { return xStart_; }
    const std::string& XEndText() const { return xEnd_; }

private:
    bool OnInitDialog() override;
    void ShowLabels();

    std::unique_ptr<CPlotCtrl> plot_;
    std::string yMax_;
    std::string yMin_;
    std::string xStart_;
    std::string xEnd_;
};
