/*
 * Stretches or shrinks a source to a given number of points along straight lines. Evenly spaced
 * values are found by a computed index; values with times are found by walking forward through the
 * times.
 */
#include "builder/Resampling.h"

#include <algorithm>

namespace builder {

namespace {

double Between(double a, double b, double fraction) {
    return a + (b - a) * fraction;
}

} // namespace

std::vector<double> Resample(const Samples& source, std::size_t points) {
    const std::vector<double>& v = source.values;
    const std::size_t m = v.size();
    if (m == 0 || points == 0) {
        return {};
    }
    // Both step formulas divide by points - 1, and interpolation needs two samples, so single
    // values are handled here.
    if (m == 1 || points == 1) {
        return std::vector<double>(points, v.front());
    }
    std::vector<double> out(points);
    const double last = static_cast<double>(points - 1);
    if (source.times.size() != m) {
        if (m == points) {
            return v;
        }
        // Three samples made into five points give a step of 0.5: point 1 lies halfway between
        // v[0] and v[1], point 2 on v[1].
        const double step = static_cast<double>(m - 1) / last;
        for (std::size_t k = 0; k + 1 < points; ++k) {
            const double position = static_cast<double>(k) * step;
            const auto i = static_cast<std::size_t>(position);
            out[k] =
                i + 1 < m ? Between(v[i], v[i + 1], position - static_cast<double>(i)) : v[m - 1];
        }
        // Copied, not computed, so that rounding cannot shift the end value.
        out[points - 1] = v[m - 1];
        return out;
    }
    const std::vector<double>& t = source.times;
    const double t0 = t.front();
    const double span = t.back() - t0;
    std::size_t i = 0;
    for (std::size_t k = 0; k + 1 < points; ++k) {
        const double time = t0 + span * (static_cast<double>(k) / last);
        // The wanted times never fall, so i only moves forward and the walk is linear in total.
        // The bound keeps t[i + 1] within the samples.
        while (i + 2 < m && t[i + 1] <= time) {
            ++i;
        }
        const double width = t[i + 1] - t[i];
        const double fraction = width > 0 ? std::clamp((time - t[i]) / width, 0.0, 1.0) : 0.0;
        out[k] = Between(v[i], v[i + 1], fraction);
    }
    out[points - 1] = v[m - 1];
    return out;
}

} // namespace builder
