#include "controls/ChoiceRecord.h"

#include "platform/gui/Control.h"

int AddChoice(gui::Control& list, std::string text, CChoiceRecord& record) {
    const int position = list.AddString(std::move(text));
    list.SetItemData(position, &record);
    return position;
}

const CChoiceRecord* ChoiceAt(const gui::Control& list, int position) {
    // Every item data the panels attach is a choice record.
    return static_cast<const CChoiceRecord*>(list.ItemData(position));
}
