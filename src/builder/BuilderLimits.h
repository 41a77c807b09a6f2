#pragma once

#include <cstddef>
#include <cstdint>

// What the waveform builder takes and makes. A segment holds 4 to 262,144 points; a source
// may be longer, since it is resampled, but never so long that holding it strains the machine.
namespace builder {

inline constexpr int32_t kMinSegmentPoints = 4;
inline constexpr int32_t kMaxSegmentPoints = 262144;
// 64 times the instrument's memory: a 48 kHz recording of almost six minutes.
inline constexpr std::size_t kMaxSourceSamples = std::size_t{64} * kMaxSegmentPoints;
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} * 1024 * 1024;

} // namespace builder
