/*
 * Runs the builder window: a file or a formula becomes a segment in volts, which is plotted and
 * can then be sent, put in the segment panel or saved. Loading keeps the source in file_, and
 * Build makes volts_ from the boxes and that source. Every output runs Build again first, so what
 * leaves the window matches what its boxes say at that moment. Closing only hides the window, so
 * its contents are there when it is opened again.
 */
#include "builder/WaveformBuilderDlg.h"

#include "builder/BuilderLimits.h"
#include "builder/Formula.h"
#include "builder/PreviewTrace.h"
#include "builder/SegmentSending.h"
#include "builder/SegmentShaping.h"
#include "builder/SoundFile.h"
#include "builder/SourceLoading.h"
#include "controls/EngineeringNumber.h"
#include "instrument/Instrument.h"
#include "instrument/InstrumentError.h"
#include "lists/ListFileCommands.h"
#include "lists/ListFileDialogs.h"
#include "lists/ListFileText.h"
#include "lists/ListNameCheck.h"
#include "platform/gui/Application.h"
#include "platform/gui/Control.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace {

namespace ids = resources::ids;
namespace b = resources::ids::wavebuilder;

// These are positions in the source list, so they must follow the order of the strings set in
// OnInitDialog.
constexpr int kSourceFile = 0;
constexpr int kSourceFormula = 1;
constexpr gui::Color kGridGreen{0, 255, 0};
constexpr int kGridDivisions = 10;
// The plot's own bevel and margin on each side.
constexpr int kPlotInset = 6;
constexpr const char* kDefaultFormula = "sin(2*pi*x)";
constexpr const char* kDefaultFormulaPoints = "1000";

// Shows a wait cursor while it lives.
class WaitCursor {
public:
    // Tied to scope so that the cursor is restored on early returns and exceptions too. Copying is
    // barred because each begin must be matched by one end.
    WaitCursor() { gui::Application::Current().BeginWaitCursor(); }
    ~WaitCursor() { gui::Application::Current().EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CWaveformBuilderDlg::CWaveformBuilderDlg(CBuilderHost& host)
    : gui::Dialog(resources::DialogResource(ids::kIddWaveformBuilder)), host_(host) {}

// The window goes first, while the plot it draws with still exists.
CWaveformBuilderDlg::~CWaveformBuilderDlg() {
    DestroyWindow();
}

// The window is created once; later calls show the same one with its texts and loaded file.
void CWaveformBuilderDlg::Open(gui::FrameWindow& frame) {
    if (!IsCreated()) {
        Create(frame);
    } else {
        Show(true);
    }
}

bool CWaveformBuilderDlg::OnInitDialog() {
    gui::Dialog::OnInitDialog();
    plot_.Attach(*this, b::kPlot);
    Item(b::kSource).SetStrings({"File", "Formula"}, kSourceFile);
    // PeakAndOffsetChosen tests for position 1, so the order of these two strings matters.
    Item(b::kScaling).SetStrings({"Volts as they stand", "Peak and offset"}, 0);
    Item(b::kFormula).SetText(kDefaultFormula);
    Item(b::kPeak).SetText("1");
    Item(b::kOffset).SetText("0");
    // There is no segment yet; ShowSegment enables these after the first successful build.
    for (const int id : {b::kSend, b::kToSegmentPanel, b::kSave}) {
        Item(id).Enable(false);
    }
    ShowSourceRows();
    ShowScalingFields();
    return true;
}

void CWaveformBuilderDlg::OnNotify(gui::Control& control, gui::Notification notification) {
    using gui::Notification;
    const int id = control.Id();
    if (notification == Notification::SelectionChanged) {
        if (id == b::kSource) {
            ShowSourceRows();
        } else if (id == b::kChannel && haveFile_) {
            // Another channel means reading the file again, since only one channel's samples are
            // kept. Before a file is loaded there is nothing to read.
            OnLoad();
        } else if (id == b::kScaling) {
            ShowScalingFields();
        }
        return;
    }
    if (notification != Notification::Clicked) {
        return;
    }
    switch (id) {
    case b::kBrowse:
        OnBrowse();
        break;
    case b::kLoad:
        OnLoad();
        break;
    case b::kPreview:
        Build();
        break;
    case b::kSend:
        OnSend();
        break;
    case b::kToSegmentPanel:
        OnToSegmentPanel();
        break;
    case b::kSave:
        OnSave();
        break;
    case b::kClose:
        Show(false);
        break;
    default:
        break;
    }
}

// The dialog's default action loads or builds; the base class is not called, so it does not close
// the window.
void CWaveformBuilderDlg::OnOK() {
    OnLoad();
}

bool CWaveformBuilderDlg::FormulaChosen() const {
    return Item(b::kSource).Selection() == kSourceFormula;
}

// The rows of the source not chosen are greyed but keep their texts. The loaded file's description
// comes back when File is chosen again.
void CWaveformBuilderDlg::ShowSourceRows() {
    const bool formula = FormulaChosen();
    for (const int id : {b::kFilePath, b::kBrowse, b::kChannel}) {
        Item(id).Enable(!formula);
    }
    Item(b::kFormula).Enable(formula);
    Item(b::kSourceInfo).SetText(formula ? "" : fileDescription_);
}

bool CWaveformBuilderDlg::PeakAndOffsetChosen() const {
    return Item(b::kScaling).Selection() == 1;
}

void CWaveformBuilderDlg::ShowScalingFields() {
    const bool peak = PeakAndOffsetChosen();
    Item(b::kPeak).Enable(peak);
    Item(b::kOffset).Enable(peak);
}

void CWaveformBuilderDlg::Tell(const std::string& text) {
    gui::Application::Current().MessageBox(text);
}

void CWaveformBuilderDlg::OnBrowse() {
    CListFileOpenDlg dialog;
    if (dialog.DoModal() != gui::kIdOk) {
        return;
    }
    Item(b::kFilePath).SetText(dialog.GetPathName());
    OnLoad();
}

void CWaveformBuilderDlg::OnLoad() {
    if (FormulaChosen()) {
        // A count already typed is kept; a formula has no length of its own to suggest one.
        if (Item(b::kPoints).Text().empty()) {
            Item(b::kPoints).SetText(kDefaultFormulaPoints);
        }
        Build();
        return;
    }
    const std::string path = Item(b::kFilePath).Text();
    if (path.empty()) {
        Tell("Enter the name of a CSV, text or sound file, or choose one with Browse.");
        return;
    }
    // A file other than the one loaded starts on its first channel.
    const int selected = Item(b::kChannel).Selection();
    // List positions start at 0 and channels at 1: the same path with position 1 selected reads
    // channel 2.
    const int channel = path == filePath_ && selected >= 0 ? selected + 1 : 1;
    auto loaded = [&] {
        // The wait cursor ends with this lambda, before any message box is shown.
        WaitCursor wait;
        return builder::LoadSourceFile(path, channel);
    }();
    if (!loaded) {
        Tell(loaded.Message() + " Nothing was changed.");
        return;
    }
    // The members change only from here on, after the load has succeeded, so a failed load leaves
    // the earlier file and segment usable.
    haveFile_ = true;
    file_ = std::move(loaded->samples);
    filePath_ = path;
    fileDescription_ = loaded->description;
    std::vector<std::string> channels;
    for (int c = 1; c <= loaded->channels; ++c) {
        channels.push_back(std::to_string(c));
    }
    // A text file has no channels, so its list is empty and nothing is selected.
    Item(b::kChannel).SetStrings(std::move(channels), loaded->channels > 0 ? channel - 1 : -1);
    Item(b::kSourceInfo).SetText(fileDescription_);
    // Overwrites the count in the box, also when only the channel was changed, so the build below
    // starts from the file's own length where the limits allow it.
    Item(b::kPoints).SetText(std::to_string(builder::SuggestedPointCount(file_.values.size())));
    Build();
}

// Reads the boxes and makes the segment anew. On a refusal it tells the user why and returns
// false, with volts_ and the plot left as they were; callers must then stop.
bool CWaveformBuilderDlg::Build() {
    const auto points = builder::ReadPointCount(Item(b::kPoints).Text());
    if (!points) {
        Tell(points.Message());
        return false;
    }
    const auto mode = PeakAndOffsetChosen() ? builder::ScalingMode::kPeakAndOffset
                                            : builder::ScalingMode::kAsTheyStand;
    const auto scaling = builder::ReadScaling(mode, Item(b::kPeak).Text(), Item(b::kOffset).Text());
    if (!scaling) {
        Tell(scaling.Message());
        return false;
    }
    WaitCursor wait;
    if (FormulaChosen()) {
        auto values = builder::EvaluateFormula(Item(b::kFormula).Text(), *points);
        if (!values) {
            Tell(values.Message());
            return false;
        }
        // Formula values are already one per point, so they need scaling but no resampling.
        builder::ApplyScaling(*values, *scaling);
        volts_ = std::move(*values);
    } else {
        if (!haveFile_) {
            Tell("Load a file first, or choose Formula as the source.");
            return false;
        }
        // file_ is left untouched, so repeated builds start from the source and do not resample or
        // scale an earlier result.
        volts_ = builder::ShapeSamples(file_, {*points, *scaling});
    }
    ShowSegment();
    return true;
}

// Draws volts_ and sums it up. It needs at least one point, because the extremes are read without
// a check.
void CWaveformBuilderDlg::ShowSegment() {
    const auto n = static_cast<int32_t>(volts_.size());
    const auto [low, high] = std::minmax_element(volts_.begin(), volts_.end());
    const double minimum = *low;
    const double maximum = *high;
    // A flat segment is drawn across the middle of a one-volt range.
    const double span = maximum > minimum ? maximum - minimum : 1.0;
    // A segment flat at 2 V gets a range from 1.5 to 2.5 V, which also keeps the span and grid
    // step above zero.
    const double bottom = maximum > minimum ? minimum : minimum - span / 2;
    const gui::Rect client = Item(b::kPlot).ClientRect();
    const int columns = std::max(1, client.right - client.left - 2 * kPlotInset);
    const builder::PreviewTrace trace = builder::PreviewOf(volts_, columns);
    // The x axis starts at point 1 and spans n - 1, so it ends at point n, matching the point
    // numbers in the trace.
    plot_.SetRange(1, n - 1, bottom, span);
    plot_.SetTraceVisible(1, 1);
    plot_.SetGrid(kGridGreen, (n - 1) / static_cast<double>(kGridDivisions), 1,
                  span / kGridDivisions, bottom);
    plot_.SetXData(1, static_cast<int32_t>(trace.x.size()), trace.x.data());
    plot_.SetYData(1, static_cast<int32_t>(trace.y.size()), trace.y.data());

    std::string summary = std::to_string(n) + " points, minimum " + FormatGeneral(minimum) +
                          " V, maximum " + FormatGeneral(maximum) + " V";
    // With a formula, file_ may still hold a file loaded earlier, whose length has nothing to do
    // with this segment.
    if (!FormulaChosen() && file_.values.size() != volts_.size()) {
        summary += ", resampled linearly from " + std::to_string(file_.values.size());
    }
    Item(b::kSummary).SetText(summary);
    Item(b::kSend).Enable(true);
    Item(b::kSave).Enable(true);
    // The panel holds fewer points than a segment may have, so this button can stay grey while the
    // other two are enabled.
    Item(b::kToSegmentPanel).Enable(n <= kMaxListElements);
}

void CWaveformBuilderDlg::OnSend() {
    // Built again because the boxes may have changed since the last preview.
    if (!Build()) {
        return;
    }
    const std::string name = Item(b::kName).Text();
    if (name.empty()) {
        Tell("Enter the segment's name in Seg Name.");
        return;
    }
    if (!CheckListName(name)) {
        return;
    }
    CInstrument& instrument = host_.Instrument();
    try {
        // Inside the try because asking for the limits can itself raise an instrument error. A
        // refusal returns before anything is selected or defined.
        if (const auto refusal = builder::CheckSegmentRange(instrument, volts_)) {
            Tell(*refusal);
            return;
        }
        WaitCursor wait;
        builder::SendSegment(instrument, name, volts_);
    } catch (const CInstrumentError&) {
        host_.ReportError(instrument.GetLastStatus());
    }
}

void CWaveformBuilderDlg::OnToSegmentPanel() {
    if (!Build()) {
        return;
    }
    // The button's state reflects the last build shown before the click; the count may have been
    // raised in its box since, so the size is checked again.
    if (volts_.size() > static_cast<std::size_t>(kMaxListElements)) {
        Tell("The segment panel holds at most " + std::to_string(kMaxListElements) +
             " points; this segment has " + std::to_string(volts_.size()) + ".");
        return;
    }
    SegmentRecord& segment = host_.Segment();
    // The narrowing to 16 bits comes after the size check above.
    segment.pointCount = static_cast<int16_t>(volts_.size());
    // Points are numbered from 1 in the record, so element 0 is skipped and volts_[0] becomes
    // point 1.
    std::copy(volts_.begin(), volts_.end(), segment.points.begin() + 1);
    segment.currentPoint = segment.pointCount;
    // Called last, once the count, the points and the current point agree.
    host_.SegmentRecordReplaced();
}

void CWaveformBuilderDlg::OnSave() {
    if (Build()) {
        SaveListFileText(FormatListValues(volts_));
    }
}
