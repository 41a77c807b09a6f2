/*
 * Reduces a segment to what the plot can show. Short segments are copied point by point; longer
 * ones are cut into one run of points per column, and each run gives its two extremes at the same
 * x.
 */
#include "builder/PreviewTrace.h"

#include <algorithm>

namespace builder {

PreviewTrace PreviewOf(std::span<const double> points, int columns) {
    PreviewTrace trace;
    const std::size_t n = points.size();
    // Two columns at least, since the column's place is divided by width - 1.
    const auto width = static_cast<std::size_t>(std::max(columns, 2));
    if (n <= 2 * width) {
        trace.y.assign(points.begin(), points.end());
        trace.x.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            trace.x[k] = static_cast<double>(k + 1);
        }
        return trace;
    }
    trace.x.reserve(2 * width);
    trace.y.reserve(2 * width);
    const double last = static_cast<double>(n - 1);
    for (std::size_t c = 0; c < width; ++c) {
        // The runs join without gaps: 1000 points in 300 columns give points 0 to 2, then 3 to 5,
        // and 996 to 999 last. None is empty, as n is above twice the width here.
        const std::size_t begin = c * n / width;
        const std::size_t end = (c + 1) * n / width;
        const auto [low, high] = std::minmax_element(points.begin() + static_cast<long>(begin),
                                                     points.begin() + static_cast<long>(end));
        // The column's place on the plot: its pixel when the plot runs from point 1 to N.
        const double x = 1 + last * static_cast<double>(c) / static_cast<double>(width - 1);
        const bool lowFirst = low <= high;
        trace.x.push_back(x);
        trace.y.push_back(lowFirst ? *low : *high);
        trace.x.push_back(x);
        trace.y.push_back(lowFirst ? *high : *low);
    }
    return trace;
}

} // namespace builder
