/*
 * Plots a series of points against their numbers, scaled so that the series fills the plot, and
 * labels the ends of both axes. UpdateWaveform passes range, grid and data to the plot and keeps
 * the label texts as members, from which ShowLabels fills the controls, also when the dialog
 * opens.
 */
#include "controls/WaveformDlg.h"

#include "controls/EngineeringNumber.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace ids = resources::ids;

constexpr gui::Color kGridGreen{0, 255, 0};
constexpr int kGridDivisions = 10;

} // namespace

CWaveformDlg::CWaveformDlg(std::unique_ptr<CPlotCtrl> plot)
    : gui::Dialog(resources::DialogResource(ids::kIddWaveform)), plot_(std::move(plot)) {}

// The window goes first, while the plot it draws with still exists.
CWaveformDlg::~CWaveformDlg() {
    DestroyWindow();
}

bool CWaveformDlg::OnInitDialog() {
    gui::Dialog::OnInitDialog();
    plot_->Attach(*this, ids::waveform::kPlot);
    ShowLabels();
    return true;
}

void CWaveformDlg::UpdateWaveform(std::span<const double> points) {
    if (points.empty()) {
        return;
    }
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    const double minimum = *low;
    const double maximum = *high;
    // A flat series has no Y span to scale by, so the previous waveform and labels stay. A single
    // point is flat too, so n is at least 2 from here on.
    if (minimum == maximum) {
        return;
    }
    const auto n = static_cast<int32_t>(points.size());
    const double span = std::fabs(maximum - minimum);
    // The second argument is a span, not an end: 500 points run from 1 to 1 + 499 = 500.
    plot_->SetRange(1, n - 1, minimum, span);
    plot_->SetTraceVisible(1, 1);
    plot_->SetGrid(kGridGreen, 1, 1, span / kGridDivisions, minimum);
    std::vector<double> numbers(points.size());
    for (int32_t k = 0; k < n; ++k) {
        // Numbered from 1 to match the range and the grid origin set above.
        numbers[static_cast<std::size_t>(k)] = k + 1;
    }
    plot_->SetXData(1, n, numbers.data());
    plot_->SetYData(1, n, points.data());

    yMax_ = FormatGeneral(maximum);
    yMin_ = FormatGeneral(minimum);
    xStart_ = std::to_string(1);
    xEnd_ = std::to_string(n);
    ShowLabels();
}

void CWaveformDlg::ShowLabels() {
    Item(ids::waveform::kYMaxLabel).SetText(yMax_);
    Item(ids::waveform::kYMinLabel).SetText(yMin_);
    Item(ids::waveform::kXStartLabel).SetText(xStart_);
    Item(ids::waveform::kXEndLabel).SetText(xEnd_);
}
