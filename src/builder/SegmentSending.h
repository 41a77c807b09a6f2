#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class CInstrument;

// A built segment on its way to the instrument, through the operations the segment panel uses.
namespace builder {

// Why the segment may not be sent, if it may not: a point beyond the amplitude limits the
// instrument reports (the first such point is named). An instrument failure raises
// CInstrumentError.
std::optional<std::string> CheckSegmentRange(CInstrument& instrument,
                                             std::span<const double> volts);

// Selects the segment by its name as typed, defines its size and sends its voltages, each with
// error checking on. The first failure raises CInstrumentError and sends nothing further.
void SendSegment(CInstrument& instrument, const std::string& name, std::span<const double> volts);

// The same with the voltage list of its points already written.
void SendSegmentList(CInstrument& instrument, const std::string& name, int32_t points,
                     const std::string& voltageList);

} // namespace builder
