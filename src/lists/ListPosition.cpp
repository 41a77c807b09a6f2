#include "lists/ListPosition.h"

#include "controls/EngineeringNumber.h"

namespace list_position {

int16_t ReadBox(std::string_view text) {
    return static_cast<int16_t>(ParseLeadingInteger(text));
}

bool CommitCount(int16_t& count, std::string_view text) {
    const int16_t typed = ReadBox(text);
    if (typed < kLowestTypedCount || typed > kHighestCount) {
        return false;
    }
    count = typed;
    return true;
}

bool CommitCurrent(int16_t& current, int16_t count, std::string_view text) {
    const int16_t typed = ReadBox(text);
    if (typed < 1 || typed > count) {
        return false;
    }
    current = typed;
    return true;
}

bool StepUp(int16_t& value, int16_t low, int16_t high) {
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
