#include "panels/SweepEditModes.h"

#include "resources/ResourceIds.h"

#include <array>

namespace {

namespace str = resources::ids::str;

struct EditMode {
    int stringId;
    SweepValue first;
    SweepValue second;
};

constexpr std::array<EditMode, 6> kEditModes{{
    {str::kEditModeStartStop, SweepValue::kStart, SweepValue::kStop},
    {str::kEditModeStartCenter, SweepValue::kStart, SweepValue::kCenter},
    {str::kEditModeStartSpan, SweepValue::kStart, SweepValue::kSpan},
    {str::kEditModeCenterSpan, SweepValue::kCenter, SweepValue::kSpan},
    {str::kEditModeCenterStop, SweepValue::kCenter, SweepValue::kStop},
    {str::kEditModeStopSpan, SweepValue::kStop, SweepValue::kSpan},
}};

} // namespace

std::vector<ListEntry> EditModeEntries() {
    std::vector<ListEntry> entries;
    for (size_t code = 0; code < kEditModes.size(); ++code) {
        entries.push_back({kEditModes[code].stringId, static_cast<int16_t>(code)});
    }
    return entries;
}

bool EditModeEdits(int16_t editMode, SweepValue value) {
    if (editMode < 0 || editMode >= static_cast<int16_t>(kEditModes.size())) {
        return false;
    }
    const EditMode& mode = kEditModes[static_cast<size_t>(editMode)];
    return mode.first == value || mode.second == value;
}
