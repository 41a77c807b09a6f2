/*
 * Keeps the two values each frequency edit mode edits in one table, from which both the list
 * entries and the test for a single value are answered.
 */
#include "panels/SweepEditModes.h"

#include "instrument/SettingCodes.h"
#include "panels/CodeTables.h"
#include "resources/ResourceIds.h"

namespace {

namespace str = resources::ids::str;

struct EditMode {
    int stringId;
    SweepValue first;
    SweepValue second;
};

constexpr std::array<EditMode, FrequencyEditModeCode::kCount> kEditModes{{
    {str::kEditModeStartStop, SweepValue::kStart, SweepValue::kStop},
    {str::kEditModeStartCenter, SweepValue::kStart, SweepValue::kCenter},
    {str::kEditModeStartSpan, SweepValue::kStart, SweepValue::kSpan},
    {str::kEditModeCenterSpan, SweepValue::kCenter, SweepValue::kSpan},
    {str::kEditModeCenterStop, SweepValue::kCenter, SweepValue::kStop},
    {str::kEditModeStopSpan, SweepValue::kStop, SweepValue::kSpan},
}};

} // namespace

std::vector<ListEntry> EditModeEntries() {
    return ListEntriesOf(kEditModes);
}

// Code 3 finds the center and span row, so it answers true for those two and false for start and
// stop.
bool EditModeEdits(int16_t editMode, SweepValue value) {
    const EditMode* mode = RowOfCode(kEditModes, editMode);
    return mode != nullptr && (mode->first == value || mode->second == value);
}
