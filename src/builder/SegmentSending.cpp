/*
 * Checks a segment against the instrument's amplitude limits and sends it. The check is separate
 * from the sending, which does not repeat it, so a caller runs CheckSegmentRange first.
 */
#include "builder/SegmentSending.h"

#include "builder/Scaling.h"
#include "instrument/Instrument.h"
#include "lists/SegmentVoltageList.h"

namespace builder {

namespace {

// Error checking on: the driver asks the instrument for its errors with each operation.
constexpr int32_t kCheckErrors = 1;

} // namespace

std::optional<std::string> CheckSegmentRange(CInstrument& instrument,
                                             std::span<const double> volts) {
    double low = 0;
    double high = 0;
    // The limits are asked for at each check, so they are those in force at that moment.
    instrument.GetAmplitudeMin(low);
    instrument.GetAmplitudeMax(high);
    if (const auto index = FirstOutside(volts, low, high)) {
        return OutsideRangeMessage(*index, volts[*index], low, high);
    }
    return std::nullopt;
}

void SendSegment(CInstrument& instrument, const std::string& name, std::span<const double> volts) {
    SendSegmentList(instrument, name, static_cast<int32_t>(volts.size()),
                    SegmentVoltageList(volts));
}

void SendSegmentList(CInstrument& instrument, const std::string& name, int32_t points,
                     const std::string& voltageList) {
    // The order matters: the size and the voltages carry no segment name, so they go to the
    // segment selected before them, and the size is defined before the voltages that fill it.
    instrument.SelectSegment(name.c_str(), kCheckErrors);
    instrument.DefineSegment(points, kCheckErrors);
    instrument.SetSegmentVoltages(voltageList.c_str(), kCheckErrors);
}

} // namespace builder
