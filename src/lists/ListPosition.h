#pragma once

#include <cstdint>
#include <string_view>

// The count and current-position boxes of the list panels with their spin arrows. The boxes
// take a count only from 4, while the arrows reach every count their panel allows.
namespace list_position {

inline constexpr int16_t kLowestTypedCount = 4;
inline constexpr int16_t kHighestCount = 100;

// A box's text is read as atoi reads it. Leaving the count box: 4 to 100 becomes the count; false
// when refused.
bool CommitCount(int16_t& count, std::string_view text);
// Leaving the current box: 1 to count becomes the current position; false when refused.
bool CommitCurrent(int16_t& current, int16_t count, std::string_view text);

// The upper arrow raises a value from [low, high) by one; the lower one lowers a value from
// (low, high] by one. Either answers whether the value moved.
bool StepUp(int16_t& value, int16_t low, int16_t high);
bool StepDown(int16_t& value, int16_t low, int16_t high);

} // namespace list_position
