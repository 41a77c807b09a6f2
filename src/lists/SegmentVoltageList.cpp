#include "lists/SegmentVoltageList.h"

#include "controls/EngineeringNumber.h"

std::string SegmentVoltageList(std::span<const double> volts) {
    std::string list;
    // "-1.000000," is the usual length of a point.
    constexpr std::size_t kUsualPointLength = 10;
    list.reserve(volts.size() * kUsualPointLength);
    for (std::size_t k = 0; k < volts.size(); ++k) {
        list += FormatFixed(volts[k]);
        list += k + 1 < volts.size() ? ',' : ' ';
    }
    return list;
}
