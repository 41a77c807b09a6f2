/*
 * Turns an amplitude in the instrument's unit into a peak voltage; for a power unit the caller
 * first gets the load from LoadOhms.
 */
#include "lists/PointRange.h"

#include <algorithm>
#include <cmath>

namespace point_range {

namespace {

constexpr double kOhms[] = {50, 75};
constexpr double kWattsPerMilliwatt = 1e-3;

double OhmsOf(int16_t code) {
    // The codes serve as indexes into kOhms, and any code but the one for 75 ohms counts as 50.
    return code == OutputImpedanceCode::kOhms75 ? kOhms[OutputImpedanceCode::kOhms75]
                                                : kOhms[OutputImpedanceCode::kOhms50];
}

} // namespace

bool IsPowerUnit(int16_t unit) {
    return unit == VoltageUnitsCode::kDbm || unit == VoltageUnitsCode::kWatts;
}

double LoadOhms(int16_t loadCode, int16_t impedanceCode) {
    return loadCode == OutputLoadCode::kOpen ? OhmsOf(impedanceCode) : OhmsOf(loadCode);
}

double PeakVolts(double amplitude, int16_t unit, double loadOhms) {
    switch (unit) {
    case VoltageUnitsCode::kPeakToPeak:
        return std::fabs(amplitude) / 2;
    case VoltageUnitsCode::kWatts:
        // A negative power counts as 0, since its square root would be NaN.
        return std::sqrt(std::max(0.0, amplitude) * loadOhms);
    case VoltageUnitsCode::kDbm:
        // 0 dBm is 1 mW, which into 50 ohms gives about 0.224 V.
        return std::sqrt(kWattsPerMilliwatt * std::pow(10.0, amplitude / 10) * loadOhms);
    default: // V, VPK and VRMS, or a unit the token table does not know
        return std::fabs(amplitude);
    }
}

} // namespace point_range
