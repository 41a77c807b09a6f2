#pragma once

#include "controls/AttachedControl.h"
#include "platform/gui/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// An X-Y line plotter for up to 10 traces on black, with a grid and axis lines, drawn into the
// owner-drawn button it is attached to. Trace data are copied; a copy that cannot be allocated
// shows "Out of Memory" and leaves that trace without data on that axis.
class CPlotCtrl : public CAttachedControl {
public:
    static constexpr int kTraceCount = 10;

    CPlotCtrl();
    ~CPlotCtrl() override;

    // X runs from xStart (left edge) to xStart + xSpan (right), Y from yStart (bottom) up.
    void SetRange(double xStart, double xSpan, double yStart, double ySpan);
    // Traces are numbered 1 to 10; other numbers are ignored.
    void SetTraceVisible(int trace, int show);
    void SetXData(int trace, int32_t count, const double* values);
    void SetYData(int trace, int32_t count, const double* values);
    // Steps of 0 draw no grid lines in that direction; lines are counted from the origins,
    // which carry the axis lines.
    void SetGrid(gui::Color color, double xStep, double xOrigin, double yStep, double yOrigin);

    void DrawItem(gui::Control& control, gui::Painter& painter,
                  const gui::DrawItemState& state) override;

protected:
    // Room for count values, or nullptr when there is none.
    virtual std::unique_ptr<double[]> AllocateValues(std::size_t count);

private:
    struct Axis {
        int32_t count = 0;
        std::unique_ptr<double[]> values;
    };
    struct Trace {
        // 0 never set; positive shown, negative hidden; magnitude 2 once Y data are present.
        int16_t state = 0;
        Axis x;
        Axis y;
        gui::Color color;
    };
    // The plot area in pixels and the scale from values to pixels.
    struct Frame {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        double sx = 0.0;
        double sy = 0.0;
    };

    Trace* TraceOf(int trace);
    void CopyInto(Axis& axis, int32_t count, const double* values);
    void Repaint();
    Frame FrameOf(gui::Rect client) const;
    void DrawBevel(gui::Painter& painter, gui::Rect client) const;
    void DrawAxes(gui::Painter& painter, const Frame& frame) const;
    void DrawGrid(gui::Painter& painter, const Frame& frame) const;
    void DrawTrace(gui::Painter& painter, const Frame& frame, const Trace& trace) const;

    double xStart_ = 0.0;
    double xEnd_ = 1000.0;
    double yStart_ = 0.0;
    double yEnd_ = 32767.0;
    gui::Color gridColor_{255, 255, 255};
    double xGridStep_ = 0.0;
    double yGridStep_ = 0.0;
    double xOrigin_ = 0.0;
    double yOrigin_ = 0.0;
    std::array<Trace, kTraceCount> traces_;
};

// The shade of the grid colour the axis lines are drawn in.
gui::Color AxisColor(gui::Color grid);
