/*
 * Keeps a count and a position within it valid as boxes are left and arrows pressed; each function
 * answers false and changes nothing when it refuses.
 */
#include "lists/ListPosition.h"

#include "controls/EngineeringNumber.h"

namespace list_position {

namespace {

bool Take(int16_t& value, std::string_view text, int32_t lowest, int32_t highest) {
    const int32_t typed = ParseLeadingInteger(text);
    if (typed < lowest || typed > highest) {
        return false;
    }
    value = static_cast<int16_t>(typed);
    return true;
}

} // namespace

bool CommitCount(int16_t& count, int16_t& current, std::string_view text, int16_t lowest) {
    if (!Take(count, text, lowest, kHighestCount)) {
        return false;
    }
    // Lowering the count from 10 to 6 while the position is 8 moves the position to 6.
    if (current > count) {
        current = count;
    }
    return true;
}

bool CommitCurrent(int16_t& current, int16_t count, std::string_view text) {
    return Take(current, text, 1, count);
}

bool StepUp(int16_t& value, int16_t low, int16_t high) {
    // A value already outside the range is not pulled back: with low 4, a value of 3 stays 3.
    if (value < low || value >= high) {
        return false;
    }
    ++value;
    return true;
}

bool StepDown(int16_t& value, int16_t low, int16_t high) {
    if (value <= low || value > high) {
        return false;
    }
    --value;
    return true;
}

} // namespace list_position
