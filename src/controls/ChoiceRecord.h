#pragma once

#include <cstdint>
#include <string>

namespace gui {
class Control;
}

// The code of one drop-down list entry, attached to the entry as its item data. The panel
// dialog owns its records, so they live as long as the lists that point at them.
struct CChoiceRecord {
    std::int16_t code = 0;
};

// Appends an entry to the list and attaches the record to it; answers the entry's position.
int AddChoice(gui::Control& list, std::string text, CChoiceRecord& record);

// The record attached to the entry, or nullptr when the entry has none or does not exist.
const CChoiceRecord* ChoiceAt(const gui::Control& list, int position);
