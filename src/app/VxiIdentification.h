#pragma once

#include <array>
#include <cstdint>

// How a K2260 module identifies itself on a VXI or GPIB-VXI resource. The resource check
// compares these with the 16-bit attributes VISA reports, for exact equality.
namespace vxi_identification {

// The maker's VXI manufacturer code (12 bits, as VXI assigns them).
inline constexpr uint16_t kManufacturerCode = 0x0C4B;

// The two model codes under which the module reports itself: the K2260 and the K2260 with
// its servant area extended for a K2261 companion.
inline constexpr std::array<uint16_t, 2> kModelCodes = {0x0226, 0x0227};

} // namespace vxi_identification
