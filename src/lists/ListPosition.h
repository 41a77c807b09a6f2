#pragma once

#include <cstdint>
#include <string_view>

// The count and current-position boxes of the list panels with their spin arrows. A panel's
// boxes and arrows take one range of counts, lowest to 100, and the current position always
// lies within the count.
namespace list_position {

inline constexpr int16_t kHighestCount = 100;

// A box's text is read as atoi reads it and judged before it is narrowed, so 65540 is refused
// rather than taken as 4.

// Leaving the count box: lowest to 100 becomes the count, and a current position beyond it
// becomes the new last one; false when refused.
bool CommitCount(int16_t& count, int16_t& current, std::string_view text, int16_t lowest);
// Leaving the current box: 1 to count becomes the current position; false when refused.
bool CommitCurrent(int16_t& current, int16_t count, std::string_view text);

// The upper arrow raises a value from [low, high) by one; the lower one lowers a value from
// (low, high] by one. Either answers whether the value moved.
bool StepUp(int16_t& value, int16_t low, int16_t high);
bool StepDown(int16_t& value, int16_t low, int16_t high);

} // namespace list_position
