// The waveform display on the screen: a segment file loaded on the segment list panel and
// shown; the plot's pixels where the drawing rules put them.
#include "Picture.h"
#include "ScreenFixture.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace screen {
namespace {

namespace ids = resources::ids;
namespace seglist = resources::ids::seglist;

constexpr gui::Color kBlack{0, 0, 0};
constexpr gui::Color kGrid{0, 255, 0};
constexpr gui::Color kAxis{0, 127, 0};
constexpr gui::Color kTrace{255, 255, 0};

// Where the plot puts values, for a segment shown in a plot of the size.
class PlotScale {
public:
    PlotScale(gui::Size plot, const std::vector<double>& points)
        : left_(6), top_(6), right_(plot.width - 6), bottom_(plot.height - 6),
          low_(*std::min_element(points.begin(), points.end())),
          high_(*std::max_element(points.begin(), points.end())),
          count_(static_cast<int>(points.size())) {
        sx_ = (right_ - left_ - 1) / double(count_ - 1);
        sy_ = (top_ - bottom_ + 1) / (high_ - low_);
    }
    int X(double point) const { return int(std::trunc(left_ + sx_ * (point - 1) + 0.49)); }
    int Y(double value) const { return int(std::trunc(bottom_ + sy_ * (value - low_) + 0.49)); }
    double Low() const { return low_; }
    double Span() const { return high_ - low_; }
    int Count() const { return count_; }
    int Left() const { return left_; }
    int Bottom() const { return bottom_; }

private:
    int left_, top_, right_, bottom_;
    double low_, high_;
    int count_;
    double sx_ = 0, sy_ = 0;
};

bool NearColour(const gui::Bitmap& p, gui::Point at, gui::Color colour) {
    return CountColor(p, {at.x - 1, at.y - 1, at.x + 2, at.y + 2}, colour) > 0;
}

// The pixels that show the drawing rules: the black field, the axis lines in the grid's
// shade, the grid lines at each point and at each tenth of the range, the trace through the
// points, the sunken bevel. The plot is the part of the window picture at its place.
void ExpectPlot(const gui::Bitmap& window, gui::Rect place, const std::vector<double>& points) {
    gui::Bitmap plot;
    plot.width = place.Width();
    plot.height = place.Height();
    for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x) {
            plot.pixels.push_back(window.At(x, y));
        }
    }
    const PlotScale s({plot.width, plot.height}, points);
    const double tenth = s.Span() / 10;
    // Between grid lines, and away from the trace: black.
    const int fieldX = (s.X(1) + s.X(2)) / 2;
    int blackRows = 0;
    for (int k = 0; k < 10; ++k) {
        const int y = s.Y(s.Low() + (k + 0.5) * tenth);
        blackRows += plot.At(fieldX, y) == kBlack ? 1 : 0;
    }
    EXPECT_GE(blackRows, 5) << "no black field";
    // The axis lines: at the left edge (X = 1) and along the bottom (Y = minimum).
    EXPECT_EQ(plot.At(s.X(1), s.Y(s.Low() + 0.5 * tenth)), kAxis);
    EXPECT_EQ(plot.At(fieldX, s.Y(s.Low())), kAxis);
    // A vertical grid line at every point from 2 on, a horizontal one at every tenth.
    for (int n = 2; n <= s.Count(); ++n) {
        EXPECT_EQ(plot.At(s.X(n), s.Y(s.Low() + 0.5 * tenth)), kGrid) << "point " << n;
    }
    for (int k = 1; k <= 9; ++k) {
        const int y = s.Y(s.Low() + k * tenth);
        const int x = s.X(1) + 2;
        // The trace may cross here; the pixel beside it is grid then.
        EXPECT_TRUE(plot.At(x, y) == kGrid || plot.At(x + 1, y) == kGrid) << "tenth " << k;
    }
    // The trace through the middle of every segment between two points.
    for (int n = 1; n < s.Count(); ++n) {
        const gui::Point middle{(s.X(n) + s.X(n + 1)) / 2,
                                (s.Y(points[n - 1]) + s.Y(points[n])) / 2};
        EXPECT_TRUE(NearColour(plot, middle, kTrace)) << "between points " << n << " and " << n + 1;
    }
    // Sunken: the bevel is darker on the left than on the right; black outline outside.
    const auto lightness = [](gui::Color c) { return c.red + c.green + c.blue; };
    EXPECT_LT(lightness(plot.At(2, plot.height / 2)),
              lightness(plot.At(plot.width - 3, plot.height / 2)));
    EXPECT_EQ(plot.At(0, plot.height / 2), kBlack);
    EXPECT_GT(CountColor(plot, {0, 0, plot.width, plot.height}, kBlack),
              plot.width * plot.height / 4);
}

class WaveformDisplay : public ScreenTest {
protected:
    void OpenSegmentPanel() {
        // The list panels are there for the user function only.
        ASSERT_EQ(Sim().Ask("SOUR:FUNC USER;*OPC?"), "1");
        Sync();
        ChoosePanel({"g"});
        const gui::Rect title = PanelControl(ids::kIddSegListPanel, seglist::kTitle);
        const gui::Bitmap shown = WaitForPicture(Frame(), [&](const gui::Bitmap& p) {
            return p.At(title.left + 4, (title.top + title.bottom) / 2) == gui::Color{0, 128, 128};
        });
        ASSERT_EQ(shown.At(title.left + 4, (title.top + title.bottom) / 2),
                  (gui::Color{0, 128, 128}));
    }

    void LoadSegment(const std::string& name, const std::string& text) {
        const auto file = Scratch().Write(name, text);
        const auto before = Windows();
        ClickPanelControl(ids::kIddSegListPanel, seglist::kGetFile);
        const std::string dialog = WaitForWindow([](const std::string&) { return true; }, before);
        ASSERT_FALSE(dialog.empty());
        Display().Type(file.string());
        Display().Keys({"Return"});
        ASSERT_TRUE(WaitUntilGone(dialog));
    }

    // Show Waveform, and the display's window once it shows a trace.
    std::string ShowWaveform(gui::Bitmap& picture) {
        const auto before = Windows();
        ClickPanelControl(ids::kIddSegListPanel, seglist::kShowWaveform);
        const std::string window = WaitForWindow([](const std::string&) { return true; }, before);
        const gui::Rect place = DialogControl(ids::kIddWaveform, ids::waveform::kPlot);
        picture = WaitForPicture(window, [&](const gui::Bitmap& p) {
            return p.width >= place.right && CountColor(p, place, kTrace) > 0;
        });
        return window;
    }
};

TEST_P(WaveformDisplay, PlotIsDrawnOnFirstShowAfterOkAndAfterTheSegmentChanges) {
    // The list panels need an instrument: Live mode on the simulator.
    StartLive();
    OpenSegmentPanel();
    const gui::Rect plot = DialogControl(ids::kIddWaveform, ids::waveform::kPlot);

    LoadSegment("four.seg", "0,1,0,-1");
    gui::Bitmap picture;
    std::string window = ShowWaveform(picture);
    ASSERT_FALSE(window.empty());
    Save(picture, "waveform.png");
    {
        SCOPED_TRACE("first show");
        ExpectPlot(picture, plot, {0, 1, 0, -1});
    }

    // OK hides it; Show Waveform again draws the same picture.
    Display().Click(window, Centre(DialogControl(ids::kIddWaveform, ids::kIdOk)));
    ASSERT_TRUE(WaitUntilGone(window));
    window = ShowWaveform(picture);
    {
        SCOPED_TRACE("shown again");
        ExpectPlot(picture, plot, {0, 1, 0, -1});
    }
    Display().Click(window, Centre(DialogControl(ids::kIddWaveform, ids::kIdOk)));
    ASSERT_TRUE(WaitUntilGone(window));

    LoadSegment("six.seg", "-2,2,-2,2,0,1");
    window = ShowWaveform(picture);
    Save(picture, "waveform-changed.png");
    {
        SCOPED_TRACE("another segment");
        ExpectPlot(picture, plot, {-2, 2, -2, 2, 0, 1});
    }
}

K2260_SCREEN_TEST_SUITE(WaveformDisplay);

} // namespace
} // namespace screen
