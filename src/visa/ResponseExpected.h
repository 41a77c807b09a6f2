// Whether a program message asks the device for a response (IEEE 488.2): a query header ends in
// '?'. A '?' inside a quoted string or an arbitrary block is data, not a query.
#pragma once

#include <cstdint>
#include <span>

namespace k2260::visa {

bool ExpectsResponse(std::span<const std::uint8_t> message);

} // namespace k2260::visa
