// The waveform display and its plot control, drawn on a recording painter: the grid, the axis
// lines, the trace and its clipping, the labels, and the "Out of Memory" path.
#include "controls/PlotCtrl.h"
#include "controls/WaveformDlg.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"
#include "support/RecordingPainter.h"

#include <algorithm>
#include <set>

namespace apptest {
namespace {

namespace ids = resources::ids;
using headless::PaintOp;
using headless::PaintRecord;
using headless::RecordingPainter;

constexpr gui::Color kGreen{0, 255, 0};
constexpr gui::Color kAxisGreen{0, 127, 0};
constexpr gui::Color kYellow{255, 255, 0};
constexpr gui::Color kBlack{0, 0, 0};

// A line drawn: the pen it was drawn with and its two ends.
struct Line {
    gui::Color color;
    gui::Point from;
    gui::Point to;
};

// The lines of a recording, from each MoveTo or LineTo to the next LineTo.
std::vector<Line> LinesOf(const RecordingPainter& painter) {
    std::vector<Line> lines;
    gui::Color pen;
    gui::Point at;
    for (const PaintRecord& r : painter.Records()) {
        if (r.op == PaintOp::SetPen) {
            pen = r.color;
        } else if (r.op == PaintOp::MoveTo) {
            at = r.point;
        } else if (r.op == PaintOp::LineTo) {
            lines.push_back({pen, at, r.point});
            at = r.point;
        }
    }
    return lines;
}

std::vector<Line> InColor(const std::vector<Line>& lines, gui::Color color) {
    std::vector<Line> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [color](const Line& l) { return l.color == color; });
    return kept;
}

// A plot whose allocations fail on request.
class FailingPlot final : public CPlotCtrl {
public:
    bool fail = false;

protected:
    std::unique_ptr<double[]> AllocateValues(std::size_t count) override {
        return fail ? nullptr : CPlotCtrl::AllocateValues(count);
    }
};

class WaveformTest : public AppTest {
protected:
    void SetUp() override {
        StartEmulated();
        backend.messages.clear();
    }
    CWaveformDlg& Display() const { return *App().WaveformDisplay(); }
    gui::Control& PlotControl() const { return Display().Item(ids::waveform::kPlot); }
    RecordingPainter Draw(gui::Control& control) const {
        RecordingPainter painter;
        control.Paint(painter);
        return painter;
    }
    std::string Label(int id) const { return Display().Item(id).Text(); }

    // The plot area of the control, as the plot insets it.
    struct Area {
        int left, top, right, bottom;
    };
    Area AreaOf(const gui::Control& control) const {
        const gui::Rect c = control.ClientRect();
        return {c.left + 6, c.top + 6, c.right - 6, c.bottom - 6};
    }
};

TEST_F(WaveformTest, AFourPointSegmentShowsGridAxesAndTrace) {
    const std::vector<double> points{0, 1, 0, -1};
    Display().UpdateWaveform(points);
    EXPECT_EQ(Label(ids::waveform::kYMaxLabel), "1");
    EXPECT_EQ(Label(ids::waveform::kYMinLabel), "-1");
    EXPECT_EQ(Label(ids::waveform::kXStartLabel), "1");
    EXPECT_EQ(Label(ids::waveform::kXEndLabel), "4");

    const RecordingPainter painter = Draw(PlotControl());
    const Area a = AreaOf(PlotControl());
    const std::vector<Line> lines = LinesOf(painter);

    // The trace: through the four points, up, down and down.
    const std::vector<Line> trace = InColor(lines, kYellow);
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0].from.x, a.left);
    EXPECT_LT(trace[0].to.y, trace[0].from.y) << "up";
    EXPECT_GT(trace[1].to.y, trace[1].from.y) << "down";
    EXPECT_GT(trace[2].to.y, trace[2].from.y) << "down";
    EXPECT_EQ(trace[2].to.y, a.bottom) << "the minimum lies on the bottom edge";
    EXPECT_EQ(trace[0].to.y, a.top + 1) << "the maximum one pixel below the top";
    EXPECT_EQ(trace[0].from.y, trace[1].to.y) << "both zeros on one line";

    // Vertical grid lines exactly at points 2, 3 and 4, from bottom to top.
    std::vector<int> xs;
    std::set<int> ys;
    for (const Line& l : InColor(lines, kGreen)) {
        if (l.from.x == l.to.x) {
            EXPECT_EQ(l.from.y, a.bottom);
            EXPECT_EQ(l.to.y, a.top);
            xs.push_back(l.from.x);
        } else {
            EXPECT_EQ(l.from.x, a.left);
            EXPECT_EQ(l.to.x, a.right);
            ys.insert(l.from.y);
        }
    }
    EXPECT_EQ(xs, (std::vector<int>{trace[0].to.x, trace[1].to.x, trace[2].to.x}));
    // Horizontal lines every 0.2 V above the minimum: ten of them, the last at the maximum,
    // the fifth at 0 V.
    ASSERT_EQ(ys.size(), 10u);
    EXPECT_EQ(*ys.begin(), trace[0].to.y);
    EXPECT_TRUE(ys.count(trace[0].from.y)) << "0 V";
    const double spacing = (a.bottom - a.top + 1) / 10.0;
    int previous = a.bottom;
    for (auto y = ys.rbegin(); y != ys.rend(); ++y) {
        EXPECT_NEAR(previous - *y, spacing, 1.0);
        previous = *y;
    }

    // The axis lines along the left edge and the bottom, black first, then the axis shade.
    const std::vector<Line> axes = InColor(lines, kAxisGreen);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].from.x, a.left);
    EXPECT_EQ(axes[0].to.x, a.left);
    EXPECT_EQ(axes[1].from.y, a.bottom);
    EXPECT_EQ(axes[1].to.y, a.bottom);
}

TEST_F(WaveformTest, TheControlIsBlackWithASunkenBevel) {
    Display().UpdateWaveform(std::vector<double>{0, 1, 0, -1});
    const RecordingPainter painter = Draw(PlotControl());
    const std::vector<PaintRecord> rects = painter.OfKind(PaintOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, PlotControl().ClientRect());
    const std::vector<PaintRecord> pens = painter.OfKind(PaintOp::SetPen);
    ASSERT_GE(pens.size(), 3u);
    EXPECT_EQ(pens[1].width, 4);
    EXPECT_EQ(pens[1].color, backend.GetSystemColor(gui::SystemColor::ButtonShadow));
    EXPECT_EQ(pens[2].width, 4);
    EXPECT_EQ(pens[2].color, backend.GetSystemColor(gui::SystemColor::ButtonHighlight));
}

TEST_F(WaveformTest, EqualPointsLeaveTheDisplayAsItWas) {
    Display().UpdateWaveform(std::vector<double>{0, 1, 0, -1});
    const std::vector<std::string> before = Draw(PlotControl()).Strings();
    Display().UpdateWaveform(std::vector<double>{0.5, 0.5, 0.5, 0.5});
    Display().UpdateWaveform(std::vector<double>{0.5});
    Display().UpdateWaveform({});
    EXPECT_EQ(Draw(PlotControl()).Strings(), before);
    EXPECT_EQ(Label(ids::waveform::kYMaxLabel), "1");
    // Showing again without a change draws the same picture.
    Display().UpdateWaveform(std::vector<double>{0, 1, 0, -1});
    EXPECT_EQ(Draw(PlotControl()).Strings(), before);
}

TEST_F(WaveformTest, FocusAndSelectionWhileFocusedDrawNothing) {
    CPlotCtrl& plot = Display().Plot();
    RecordingPainter painter;
    plot.DrawItem(PlotControl(), painter, {gui::DrawAction::Focus, false, true, false});
    plot.DrawItem(PlotControl(), painter, {gui::DrawAction::Selection, true, true, false});
    EXPECT_TRUE(painter.Records().empty());
    plot.DrawItem(PlotControl(), painter, {gui::DrawAction::Selection, true, false, false});
    EXPECT_FALSE(painter.Records().empty());
}

TEST_F(WaveformTest, PointsBeyondTheRangeAreClippedAndRunsOutsideAreNotDrawn) {
    CPlotCtrl& plot = Display().Plot();
    plot.SetRange(0, 4, 0, 1);
    plot.SetTraceVisible(1, 1);
    const std::vector<double> x{0, 1, 2, 3, 4};
    const std::vector<double> y{0.5, 5, 7, 0.5, -1e300};
    plot.SetXData(1, 5, x.data());
    plot.SetYData(1, 5, y.data());
    const Area a = AreaOf(PlotControl());
    const RecordingPainter painter = Draw(PlotControl());
    std::vector<PaintRecord> moves;
    std::vector<PaintRecord> draws;
    bool inTrace = false;
    for (const PaintRecord& r : painter.Records()) {
        if (r.op == PaintOp::SetPen) {
            inTrace = r.color == kYellow;
        } else if (inTrace && r.op == PaintOp::MoveTo) {
            moves.push_back(r);
        } else if (inTrace && r.op == PaintOp::LineTo) {
            draws.push_back(r);
        }
    }
    // Start; a line up to the clipped point; a move between two clipped ones; a line back
    // down; a line to the clipped last point at the bottom.
    ASSERT_EQ(moves.size(), 2u);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].point.y, a.top);
    EXPECT_EQ(moves[1].point.y, a.top);
    EXPECT_EQ(draws[2].point.y, a.bottom);
}

TEST_F(WaveformTest, HiddenTracesAndTracesWithoutDataAreNotDrawn) {
    CPlotCtrl& plot = Display().Plot();
    plot.SetRange(0, 1, 0, 1);
    const std::vector<double> v{0, 1};
    plot.SetXData(2, 2, v.data());
    plot.SetYData(2, 2, v.data()); // never made visible: hidden
    plot.SetTraceVisible(3, 1);
    plot.SetYData(3, 2, v.data()); // no X data
    plot.SetTraceVisible(11, 1);   // no such trace
    plot.SetYData(0, 2, v.data());
    EXPECT_TRUE(InColor(LinesOf(Draw(PlotControl())), {0, 255, 255}).empty());
    plot.SetTraceVisible(2, 1);
    EXPECT_EQ(InColor(LinesOf(Draw(PlotControl())), {0, 255, 255}).size(), 1u);
    plot.SetTraceVisible(2, 0);
    EXPECT_TRUE(InColor(LinesOf(Draw(PlotControl())), {0, 255, 255}).empty());
}

TEST_F(WaveformTest, AZeroWidthRangeDrawsNoAxisOrGridAndNothingOverflows) {
    CPlotCtrl& plot = Display().Plot();
    plot.SetRange(0, 0, 0, 0);
    plot.SetGrid(kGreen, 1, 0, 1, 0);
    plot.SetTraceVisible(1, 1);
    const std::vector<double> v{0, 1e308, -1e308};
    plot.SetXData(1, 3, v.data());
    plot.SetYData(1, 3, v.data());
    const std::vector<Line> lines = LinesOf(Draw(PlotControl()));
    EXPECT_TRUE(InColor(lines, kGreen).empty());
    EXPECT_TRUE(InColor(lines, kAxisGreen).empty());
    // An origin far off the plot and a step far below a pixel cost no more than the lines.
    plot.SetRange(0, 1, 0, 1);
    plot.SetGrid(kGreen, 1e-12, -1e200, 1e-300, 1e200);
    EXPECT_FALSE(InColor(LinesOf(Draw(PlotControl())), kGreen).empty());
}

TEST(AxisColor, IsAShadeOfTheGridColour) {
    EXPECT_EQ(AxisColor({0, 255, 0}), (gui::Color{0, 127, 0}));
    EXPECT_EQ(AxisColor({200, 100, 129}), (gui::Color{100, 50, 64}));
    EXPECT_EQ(AxisColor({128, 64, 0}), (gui::Color{192, 96, 0}));
    EXPECT_EQ(AxisColor({0, 0, 1}), (gui::Color{0, 0, 1}));
    EXPECT_EQ(AxisColor(kBlack), (gui::Color{64, 64, 64}));
}

TEST_F(WaveformTest, AFailedAllocationSaysOutOfMemoryAndLeavesTheTraceEmpty) {
    auto owned = std::make_unique<FailingPlot>();
    FailingPlot& plot = *owned;
    CWaveformDlg display(std::move(owned));
    ASSERT_TRUE(display.Create(Frame()));
    plot.fail = true;
    display.UpdateWaveform(std::vector<double>{0, 1, 0, -1});
    EXPECT_EQ(backend.messages, (std::vector<std::string>{"Out of Memory", "Out of Memory"}));
    const std::vector<Line> lines = LinesOf(Draw(display.Item(ids::waveform::kPlot)));
    EXPECT_TRUE(InColor(lines, kYellow).empty()) << "no trace";
    EXPECT_FALSE(InColor(lines, kGreen).empty()) << "the rest is drawn";
}

} // namespace
} // namespace apptest
