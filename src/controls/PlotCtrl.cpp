/*
 * Stores ranges, grid settings and copies of trace data, and draws them as a line plot whenever
 * the owner-drawn button asks for it. The setters only change the stored state and request a
 * repaint, so they may be called in any order. DrawItem derives a Frame from the client rectangle
 * and the ranges, and the axes, grid and traces all convert values to pixels through it. Positions
 * stay in floating point until they are known to fit the plot, which keeps extreme values out of
 * the integer conversions.
 */
#include "controls/PlotCtrl.h"

#include "controls/Palette.h"
#include "platform/gui/Application.h"
#include "platform/gui/Control.h"
#include "platform/gui/Painter.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

namespace {

constexpr gui::Color kBlack{0, 0, 0};
constexpr int16_t kShownNoData = 1;
constexpr int16_t kWithData = 2;
constexpr int kBevel = 4;
// Wider than the 4-pixel bevel, so the plot area starts 2 pixels inside it.
constexpr int kPlotInset = 6;
constexpr double kRounding = 0.49;

// A position as the plot makes it a pixel: 0.49 added, truncated toward zero; kept in floating
// point until it is known to lie on the plot, so a position far outside cannot overflow.
double Pixel(double position) {
    return std::trunc(position + kRounding);
}

// The pixel of the position when it lies within [low, high], else nothing.
std::optional<int> PixelWithin(double position, int low, int high) {
    const double pixel = Pixel(position);
    // NaN fails both comparisons and so gives no pixel.
    if (pixel >= low && pixel <= high) {
        return static_cast<int>(pixel);
    }
    return std::nullopt;
}

// A pixel clamped into [low, high]; clipped tells whether it needed clamping. A value that is
// not a number counts as clipped at low.
int Clamp(double position, int low, int high, bool& clipped) {
    const double pixel = Pixel(position);
    // Negated instead of written as pixel < low, so that NaN ends up here and never reaches the
    // cast below.
    if (!(pixel >= low)) {
        clipped = true;
        return low;
    }
    if (pixel > high) {
        clipped = true;
        return high;
    }
    return static_cast<int>(pixel);
}

// The pixels of the grid positions origin + k * step, k = 1, 2, ... and then k = -1, -2, ...,
// that lie within [low, high]. Found by their index, so an origin far outside or a tiny step
// costs no more than the lines drawn.
std::vector<int> GridPositions(double origin, double step, int low, int high) {
    std::vector<int> pixels;
    const double size = std::fabs(step);
    // !(size > 0) refuses a NaN step as well as a zero one.
    if (!std::isfinite(origin) || !(size > 0) || !std::isfinite(size)) {
        return pixels;
    }
    if (size < 1.0) {
        // Lines closer than a pixel cover every column but the axis.
        for (int p = low; p <= high; ++p) {
            // The origin is skipped because DrawAxes has already drawn that line in the axis
            // colour.
            if (p != origin) {
                pixels.push_back(p);
            }
        }
        return pixels;
    }
    // The k for which the position lies within [low, high].
    const double lowEnd = (step > 0 ? low : high) - origin;
    const double highEnd = (step > 0 ? high : low) - origin;
    // A negative step, as on the Y axis, swaps the two ends so that first is still the smaller
    // index. With origin 90, step -20 and the range 10 to 90, first is 0 and last is 4, which
    // gives lines at 70, 50, 30 and 10.
    const double first = std::ceil(lowEnd / step);
    const double last = std::floor(highEnd / step);
    const auto add = [&](double k) {
        const double position = origin + k * step;
        // Checked again because rounding in the divisions can admit an index whose position is
        // just outside.
        if (position >= low && position <= high) {
            pixels.push_back(static_cast<int>(Pixel(position)));
        }
    };
    // Index 0 is left out of both loops, since it is the axis line. With the origin left of the
    // range, first is positive and the second loop does nothing.
    for (double k = std::max(1.0, first); k <= last; ++k) {
        add(k);
    }
    for (double k = std::min(-1.0, last); k >= first; --k) {
        add(k);
    }
    return pixels;
}

constexpr std::array<gui::Color, CPlotCtrl::kTraceCount> kTraceColors{
    gui::Color{255, 255, 0},   gui::Color{0, 255, 255},   gui::Color{0, 0, 0},
    gui::Color{0, 255, 0},     gui::Color{255, 255, 255}, gui::Color{255, 255, 255},
    gui::Color{255, 255, 255}, gui::Color{255, 255, 255}, gui::Color{255, 255, 255},
    gui::Color{255, 255, 255}};

} // namespace

// Halves a bright colour and brightens a dark one by half, so the axis stands apart from the grid:
// green 255 becomes 127, green 100 becomes 150. The brightening applies only up to 128, which
// gives 192 at most and cannot overflow a byte. Black would stay black under any scaling and gets
// a dark grey instead.
gui::Color AxisColor(gui::Color grid) {
    const int largest = std::max({grid.red, grid.green, grid.blue});
    const auto shade = [largest](std::uint8_t c) -> std::uint8_t {
        return static_cast<std::uint8_t>(largest > 128 ? c / 2 : c + c / 2);
    };
    if (largest == 0) {
        return {64, 64, 64};
    }
    return {shade(grid.red), shade(grid.green), shade(grid.blue)};
}

CPlotCtrl::CPlotCtrl() {
    for (std::size_t i = 0; i < traces_.size(); ++i) {
        traces_[i].color = kTraceColors[i];
    }
}

CPlotCtrl::~CPlotCtrl() = default;

std::unique_ptr<double[]> CPlotCtrl::AllocateValues(std::size_t count) {
    // The non-throwing new returns null on failure, which CopyInto turns into a message. The
    // values are uninitialised until CopyInto fills them.
    return std::unique_ptr<double[]>(new (std::nothrow) double[count]);
}

// Maps trace numbers 1 to 10 to array slots 0 to 9. Callers must test for nullptr, which stands
// for a number outside that range.
CPlotCtrl::Trace* CPlotCtrl::TraceOf(int trace) {
    if (trace < 1 || trace > kTraceCount) {
        return nullptr;
    }
    return &traces_[static_cast<std::size_t>(trace - 1)];
}

// Does nothing while the plot is unattached; the state set until then is used by the first draw.
void CPlotCtrl::Repaint() {
    if (gui::Control* control = AttachedTo()) {
        control->Invalidate();
    }
}

void CPlotCtrl::SetRange(double xStart, double xSpan, double yStart, double ySpan) {
    xStart_ = xStart;
    xEnd_ = xStart + xSpan;
    yStart_ = yStart;
    yEnd_ = yStart + ySpan;
    Repaint();
}

void CPlotCtrl::SetTraceVisible(int trace, int show) {
    if (Trace* t = TraceOf(trace)) {
        // The sign carries the visibility, and 0 has none, so a trace never set first becomes 1.
        // Hiding a trace in state 2 gives -2, and showing it again gives 2, so the data mark
        // survives.
        if (t->state == 0) {
            t->state = kShownNoData;
        }
        const int16_t magnitude = static_cast<int16_t>(std::abs(t->state));
        t->state = show != 0 ? magnitude : static_cast<int16_t>(-magnitude);
    }
    Repaint();
}

void CPlotCtrl::CopyInto(Axis& axis, int32_t count, const double* values) {
    // The old data go first, so a bad argument or a failed allocation leaves the axis empty, with
    // count 0 and no array, and never with a count that does not match its values.
    axis.values.reset();
    axis.count = 0;
    if (count <= 0 || values == nullptr) {
        return;
    }
    std::unique_ptr<double[]> copy = AllocateValues(static_cast<std::size_t>(count));
    if (!copy) {
        gui::Application::Current().MessageBox("Out of Memory");
        return;
    }
    std::copy_n(values, count, copy.get());
    axis.values = std::move(copy);
    axis.count = count;
}

void CPlotCtrl::SetXData(int trace, int32_t count, const double* values) {
    if (Trace* t = TraceOf(trace)) {
        CopyInto(t->x, count, values);
    }
    Repaint();
}

void CPlotCtrl::SetYData(int trace, int32_t count, const double* values) {
    if (Trace* t = TraceOf(trace)) {
        CopyInto(t->y, count, values);
        const int16_t magnitude = t->y.values ? kWithData : kShownNoData;
        // A state of 0 counts as hidden: Y data given before the first SetTraceVisible make it -2,
        // and showing the trace later makes it 2.
        t->state = t->state > 0 ? magnitude : static_cast<int16_t>(-magnitude);
    }
    Repaint();
}

void CPlotCtrl::SetGrid(gui::Color color, double xStep, double xOrigin, double yStep,
                        double yOrigin) {
    gridColor_ = color;
    xGridStep_ = xStep;
    xOrigin_ = xOrigin;
    yGridStep_ = yStep;
    yOrigin_ = yOrigin;
    Repaint();
}

// --- Drawing --------------------------------------------------------------------------------

CPlotCtrl::Frame CPlotCtrl::FrameOf(gui::Rect client) const {
    Frame f;
    f.left = client.left + kPlotInset;
    f.top = client.top + kPlotInset;
    f.right = client.right - kPlotInset;
    f.bottom = client.bottom - kPlotInset;
    // One pixel less than the full extent is used. With left 6, right 206 and a span of 100, sx is
    // 1.99 and the range ends at pixel 205. sy is negative because values grow upward while pixel
    // rows grow downward. A span of zero gives no finite scale; the axes and grid test for that,
    // and DrawTrace clamps its pixels.
    f.sx = (f.right - f.left - 1) / (xEnd_ - xStart_);
    f.sy = (f.top - f.bottom + 1) / (yEnd_ - yStart_);
    return f;
}

void CPlotCtrl::DrawItem(gui::Control& control, gui::Painter& painter,
                         const gui::DrawItemState& state) {
    // Clicking the plot changes nothing on it.
    if (state.action == gui::DrawAction::Focus ||
        (state.action == gui::DrawAction::Selection && state.focused)) {
        return;
    }
    const gui::Rect client = control.ClientRect();
    // Later steps paint over earlier ones, so the background must come first and the traces last
    // to stay visible above the grid.
    painter.SetBrush(kBlack);
    painter.SetPen(kBlack, 0);
    painter.Rectangle(client);
    DrawBevel(painter, client);
    const Frame frame = FrameOf(client);
    DrawAxes(painter, frame);
    DrawGrid(painter, frame);
    for (const Trace& trace : traces_) {
        // Both axes need data, since SetYData alone already raises the state to 2.
        if (trace.state > 0 && trace.y.values && trace.x.values) {
            DrawTrace(painter, frame, trace);
        }
    }
}

void CPlotCtrl::DrawBevel(gui::Painter& painter, gui::Rect c) const {
    const int l = c.left;
    const int t = c.top;
    const int r = c.right;
    const int b = c.bottom;
    // The 4-pixel pen runs 2 pixels inside the edge so that its width fills the bevel. Shadow at
    // the left and top with highlight at the right and bottom makes the plot look sunken.
    painter.SetPen(GetPaletteColor(palette::kButtonShadow), kBevel);
    painter.MoveTo({l + 2, b});
    painter.LineTo({l + 2, t});
    painter.MoveTo({l, t + 2});
    painter.LineTo({r, t + 2});
    painter.SetPen(GetPaletteColor(palette::kButtonHighlight), kBevel);
    painter.MoveTo({r - 2, t + 5});
    painter.LineTo({r - 2, b});
    painter.MoveTo({r, b - 2});
    painter.LineTo({l + 5, b - 2});

    // Thin black lines now outline the bevel outside and inside, and the diagonals separate its
    // four sides at the corners.
    painter.SetPen(kBlack, 1);
    painter.MoveTo({l, b});
    for (const gui::Point p : {gui::Point{l, t}, gui::Point{r - 1, t}, gui::Point{r - 1, b - 1},
                               gui::Point{l, b - 1}, gui::Point{l + 4, b - 4}}) {
        painter.LineTo(p);
    }
    painter.MoveTo({l, t});
    painter.LineTo({l + 4, t + 4});
    painter.MoveTo({r, t});
    painter.LineTo({r - 4, t + 4});
    painter.MoveTo({r, b});
    painter.LineTo({r - 4, b - 4});
    painter.MoveTo({l + 4, b - 4});
    for (const gui::Point p : {gui::Point{l + 4, t + 4}, gui::Point{r - 4, t + 4},
                               gui::Point{r - 4, b - 4}, gui::Point{l + 4, b - 4}}) {
        painter.LineTo(p);
    }
}

void CPlotCtrl::DrawAxes(gui::Painter& painter, const Frame& f) const {
    const auto line = [&painter](gui::Point from, gui::Point to, gui::Color color) {
        for (const gui::Color c : {kBlack, color}) {
            painter.SetPen(c, 1);
            painter.MoveTo(from);
            painter.LineTo(to);
        }
    };
    const gui::Color axis = AxisColor(gridColor_);
    if (xStart_ < xEnd_) {
        // An origin outside the range draws no axis line, though DrawGrid still counts its lines
        // from it.
        if (const auto x = PixelWithin(f.left + f.sx * (xOrigin_ - xStart_), f.left, f.right)) {
            line({*x, f.bottom}, {*x, f.top}, axis);
        }
    }
    if (yStart_ < yEnd_) {
        if (const auto y = PixelWithin(f.bottom + f.sy * (yOrigin_ - yStart_), f.top, f.bottom)) {
            line({f.left, *y}, {f.right, *y}, axis);
        }
    }
}

void CPlotCtrl::DrawGrid(gui::Painter& painter, const Frame& f) const {
    painter.SetPen(gridColor_, 1);
    if (xStart_ < xEnd_ && xGridStep_ > 0) {
        // Rounded to the axis line's own pixel first, so the grid is spaced from the line as drawn
        // and GridPositions can compare whole pixels with it.
        const double origin = Pixel(f.left + f.sx * (xOrigin_ - xStart_));
        for (const int x : GridPositions(origin, f.sx * xGridStep_, f.left, f.right)) {
            painter.MoveTo({x, f.bottom});
            painter.LineTo({x, f.top});
        }
    }
    if (yStart_ < yEnd_ && yGridStep_ > 0) {
        const double origin = Pixel(f.bottom + f.sy * (yOrigin_ - yStart_));
        for (const int y : GridPositions(origin, f.sy * yGridStep_, f.top, f.bottom)) {
            painter.MoveTo({f.left, y});
            painter.LineTo({f.right, y});
        }
    }
}

void CPlotCtrl::DrawTrace(gui::Painter& painter, const Frame& f, const Trace& trace) const {
    painter.SetPen(trace.color, 1);
    // With unequal counts, only the points that have both an X and a Y are drawn.
    const int32_t count = std::min(trace.x.count, trace.y.count);
    bool previousClipped = false;
    for (int32_t j = 0; j < count; ++j) {
        bool clipped = false;
        const int y =
            Clamp(f.bottom + f.sy * (trace.y.values[j] - yStart_), f.top, f.bottom, clipped);
        const int x =
            Clamp(f.left + f.sx * (trace.x.values[j] - xStart_), f.left, f.right, clipped);
        // A segment is drawn when at least one end is on the plot; between two clipped points the
        // pen only moves, so no false line runs along the border. For Y values 50, 200, 300, 60 in
        // a range of 0 to 100, lines go from 50 to the top edge and from there to 60, with none
        // between 200 and 300.
        if (j == 0 || (clipped && previousClipped)) {
            painter.MoveTo({x, y});
        } else {
            painter.LineTo({x, y});
        }
        previousClipped = clipped;
    }
}
