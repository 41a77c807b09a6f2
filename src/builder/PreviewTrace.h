#pragma once

#include <span>
#include <vector>

// What the preview plot draws of a segment: at most two points per pixel column, the lowest
// and the highest value of the points that fall into it, in the order they come; so drawing
// costs the plot's width, not the segment's length. A segment no longer than twice the width
// is drawn point by point.
namespace builder {

struct PreviewTrace {
    std::vector<double> x; // point numbers, 1 to N
    std::vector<double> y; // volts
};

PreviewTrace PreviewOf(std::span<const double> points, int columns);

} // namespace builder
