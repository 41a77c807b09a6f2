#include "resources/DialogTemplates.h"

#include "resources/ResourceIds.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using gui::ControlKind;
using resources::DialogResource;
namespace style = gui::style;

struct TemplateCase {
    int id;
    gui::DialogKind kind;
    std::string caption;
    int width;
    int height;
    size_t controlCount;
    std::vector<int> namedIds;
};

const std::vector<TemplateCase> kTemplates = {
    {100, gui::DialogKind::Popup, "About Corvena K2260 Sfp", 232, 147, 10, {1, 1232, 1233}},
    {107, gui::DialogKind::Popup, "Select Instrument", 186, 92, 3, {1042, 1, 2}},
    {111, gui::DialogKind::Popup, "Real Number Dialog", 190, 122, 5, {1, 2, 1064, 1065}},
    {112, gui::DialogKind::Popup, "Integer Number Dialog", 215, 95, 5, {1, 2, 1064, 1065}},
    {116, gui::DialogKind::Popup, "Currently Defined Lists", 188, 98, 2, {1147, 1}},
    {119, gui::DialogKind::Popup, "", 180, 187, 6, {1217, 1228, 1229, 1230, 1231, 1}},
    {118, gui::DialogKind::Child, "", 180, 180, 33, {1000, 1002, 1001, 1012, 1006, 1007, 1010, 1011,
                                                     1004, 2002, 2006, 1151, 2007, 1222, 1218, 1099,
                                                     1160, 1161, 1071, 1075, 1074, 1223, 1073, 1164,
                                                     1221, 1219, 1044, 1100, 1072}},
};

TEST(DialogTemplates, EveryTemplateHasItsFrameAndControls) {
    for (const auto& expected : kTemplates) {
        SCOPED_TRACE(expected.id);
        const gui::DialogTemplate& dialog = DialogResource(expected.id);
        EXPECT_EQ(dialog.id, expected.id);
        EXPECT_EQ(dialog.kind, expected.kind);
        EXPECT_EQ(dialog.caption, expected.caption);
        EXPECT_EQ(dialog.width, expected.width);
        EXPECT_EQ(dialog.height, expected.height);
        EXPECT_EQ(dialog.fontName, "MS Sans Serif");
        EXPECT_EQ(dialog.fontPointSize, 8);
        EXPECT_EQ(dialog.controls.size(), expected.controlCount);
        for (const int id : expected.namedIds) {
            EXPECT_NE(dialog.Find(id), nullptr) << "control " << id;
        }
    }
}

TEST(DialogTemplates, NamedControlIdsAreUniqueWithinADialog) {
    for (const int dialogId : resources::DialogResourceIds()) {
        SCOPED_TRACE(dialogId);
        std::vector<int> seen;
        for (const auto& control : DialogResource(dialogId).controls) {
            if (control.id == -1) {
                continue;
            }
            EXPECT_EQ(std::count(seen.begin(), seen.end(), control.id), 0) << control.id;
            seen.push_back(control.id);
        }
    }
}

TEST(DialogTemplates, PanelsAreVisibleChildrenAndOnlyTheWaveformStartsHidden) {
    for (const int dialogId : resources::DialogResourceIds()) {
        SCOPED_TRACE(dialogId);
        const auto& dialog = DialogResource(dialogId);
        EXPECT_EQ(dialog.visible, dialogId != resources::ids::kIddWaveform);
        if (dialog.kind == gui::DialogKind::Child) {
            EXPECT_EQ(dialog.width, 180);
            EXPECT_EQ(dialog.height, 180);
            EXPECT_TRUE(dialog.caption.empty());
        }
    }
}

TEST(DialogTemplates, UnknownTemplateThrows) {
    EXPECT_THROW(DialogResource(101), std::out_of_range);
    EXPECT_THROW(DialogResource(0), std::out_of_range);
}

TEST(DialogTemplates, AboutKeepsItsPlace) {
    const auto& about = DialogResource(resources::ids::kIddAbout);
    EXPECT_EQ(about.x, 34);
    EXPECT_EQ(about.y, 22);
}

struct PlaceCase {
    int dialogId;
    int controlId;
    ControlKind kind;
    int x, y, width, height;
};

// Places the resource file gives; a sample across every template.
const std::vector<PlaceCase> kPlaces = {
    {107, 1042, ControlKind::DropDownList, 24, 24, 140, 60},
    {107, 1, ControlKind::PushButton, 28, 68, 50, 14},
    {107, 2, ControlKind::PushButton, 100, 68, 50, 14},
    {100, 1, ControlKind::PushButton, 196, 4, 32, 14},
    {100, 1232, ControlKind::Label, 0, 105, 230, 8},
    {100, 1233, ControlKind::Label, 0, 120, 230, 8},
    {111, 1, ControlKind::PushButton, 15, 98, 50, 14},
    {111, 2, ControlKind::PushButton, 114, 97, 50, 14},
    {111, 1064, ControlKind::Label, 16, 36, 146, 8},
    {111, 1065, ControlKind::Edit, 13, 68, 157, 13},
    {112, 1, ControlKind::PushButton, 25, 73, 50, 14},
    {112, 2, ControlKind::PushButton, 130, 72, 50, 14},
    {112, 1064, ControlKind::Label, 63, 24, 95, 8},
    {112, 1065, ControlKind::Edit, 23, 45, 163, 13},
    {116, 1147, ControlKind::ListBox, 10, 5, 112, 84},
    {116, 1, ControlKind::PushButton, 132, 6, 50, 14},
    {119, 1217, ControlKind::OwnerDrawButton, 35, 5, 140, 150},
    {119, 1228, ControlKind::Label, 10, 5, 18, 10},
    {119, 1229, ControlKind::Label, 10, 145, 18, 8},
    {119, 1230, ControlKind::Label, 35, 160, 18, 8},
    {119, 1231, ControlKind::Label, 155, 160, 18, 8},
    {119, 1, ControlKind::PushButton, 85, 170, 40, 14},
    {118, 1000, ControlKind::Label, 4, 5, 172, 34},
    {118, 1002, ControlKind::Label, 12, 9, 56, 24},
    {118, 1001, ControlKind::Label, 129, 9, 40, 24},
    {118, 1012, ControlKind::Label, 4, 41, 172, 133},
    {118, 1006, ControlKind::Label, 12, 43, 157, 18},
    {118, 1010, ControlKind::Label, 32, 46, 16, 12},
    {118, 1011, ControlKind::Label, 52, 46, 64, 12},
    {118, 1004, ControlKind::OwnerDrawButton, 148, 46, 16, 12},
    {118, 2002, ControlKind::Label, 12, 63, 157, 89},
    {118, 2006, ControlKind::DropDownList, 55, 66, 44, 64},
    {118, 2007, ControlKind::DropDownList, 55, 80, 44, 64},
    {118, 1218, ControlKind::CheckBox, 108, 80, 47, 10},
    {118, 1099, ControlKind::OwnerDrawButton, 55, 95, 44, 12},
    {118, 1071, ControlKind::OwnerDrawButton, 55, 108, 44, 11},
    {118, 1075, ControlKind::DropDownList, 101, 114, 47, 60},
    {118, 1074, ControlKind::OwnerDrawButton, 55, 121, 44, 11},
    {118, 1073, ControlKind::OwnerDrawButton, 55, 135, 45, 12},
    {118, 1221, ControlKind::OwnerDrawButton, 132, 66, 33, 12},
    {118, 1219, ControlKind::DropDownList, 123, 135, 42, 49},
    {118, 1044, ControlKind::PushButton, 12, 157, 56, 14},
    {118, 1100, ControlKind::OwnerDrawButton, 70, 157, 47, 14},
    {118, 1072, ControlKind::PushButton, 120, 157, 50, 14},
};

TEST(DialogTemplates, ControlsSitWhereTheResourceFilePutsThem) {
    for (const auto& expected : kPlaces) {
        SCOPED_TRACE(std::to_string(expected.dialogId) + "/" + std::to_string(expected.controlId));
        const auto* control = DialogResource(expected.dialogId).Find(expected.controlId);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, expected.kind);
        EXPECT_EQ(control->x, expected.x);
        EXPECT_EQ(control->y, expected.y);
        EXPECT_EQ(control->width, expected.width);
        EXPECT_EQ(control->height, expected.height);
    }
}

const gui::ControlTemplate* FindByText(const gui::DialogTemplate& dialog, const std::string& text) {
    for (const auto& control : dialog.controls) {
        if (control.text == text) {
            return &control;
        }
    }
    return nullptr;
}

TEST(DialogTemplates, AboutTextsAndAlignment) {
    const auto& about = DialogResource(resources::ids::kIddAbout);
    const auto* icon = &about.controls.front();
    EXPECT_EQ(icon->kind, ControlKind::Icon);
    EXPECT_EQ(icon->resourceId, resources::ids::kIdiApplication);
    EXPECT_EQ(icon->x, 4);
    EXPECT_EQ(icon->width, 20);

    const auto* driver =
        FindByText(about, "VXIplug&play Driver revison required: A.02.01 or greater");
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->style & (style::kNoPrefix | style::kNoWordWrap),
              style::kNoPrefix | style::kNoWordWrap);
    EXPECT_EQ(driver->style & style::kAlignCenter, 0u);
    EXPECT_EQ(driver->x, 24);
    EXPECT_EQ(driver->width, 183);

    for (const std::string text :
         {"Corvena K2260 Soft Front Panel", "VERSION: A.02.03",
          "Corvena K2260 firmware revison date code required: A.02.00 or greater",
          "VISA version required: 1.0 or greater", "Found:"}) {
        SCOPED_TRACE(text);
        const auto* label = FindByText(about, text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->kind, ControlKind::Label);
        EXPECT_NE(label->style & style::kAlignCenter, 0u);
    }
    EXPECT_NE(about.Find(1232)->style & style::kAlignCenter, 0u);
    EXPECT_NE(about.Find(1)->style & style::kDefaultButton, 0u);
}

TEST(DialogTemplates, NumberDialogsKeepTheirTemplateTexts) {
    const auto& real = DialogResource(resources::ids::kIddRealNumber);
    EXPECT_EQ(real.Find(1064)->text, "Range (-1E18.0 to +1E18.0)");
    ASSERT_NE(FindByText(real, "Enter a Real Number"), nullptr);
    EXPECT_EQ(FindByText(real, "Enter a Real Number")->x, 53);
    const auto& integer = DialogResource(resources::ids::kIddIntNumber);
    EXPECT_EQ(integer.Find(1064)->text, "Range (-32768 to 32767)");
    ASSERT_NE(FindByText(integer, "Enter an Integer Number"), nullptr);
    EXPECT_EQ(FindByText(integer, "Enter an Integer Number")->y, 7);
    for (const auto* dialog : {&real, &integer}) {
        const auto style = dialog->Find(1065)->style;
        EXPECT_EQ(style & (style::kBorder | style::kAutoHScroll | style::kTabStop),
                  style::kBorder | style::kAutoHScroll | style::kTabStop);
        EXPECT_NE(dialog->Find(1)->style & style::kDefaultButton, 0u);
        EXPECT_EQ(dialog->Find(2)->style & style::kDefaultButton, 0u);
        EXPECT_EQ(dialog->Find(1)->text, "OK");
        EXPECT_EQ(dialog->Find(2)->text, "Cancel");
    }
}

TEST(DialogTemplates, ListStyles) {
    const auto& select = *DialogResource(resources::ids::kIddSelectInstrument).Find(1042);
    EXPECT_NE(select.style & style::kVScroll, 0u);
    EXPECT_EQ(select.style & style::kSorted, 0u);

    const auto& names = *DialogResource(resources::ids::kIddDefinedLists).Find(1147);
    const auto wanted = style::kSorted | style::kVScroll | style::kBorder | style::kNotify |
                        style::kNoIntegralHeight;
    EXPECT_EQ(names.style & wanted, wanted);
}

TEST(DialogTemplates, MainPanelStylesAndTexts) {
    const auto& main = DialogResource(resources::ids::kIddMainPanel);
    EXPECT_NE(main.Find(1218)->style & style::kTextLeft, 0u);
    EXPECT_EQ(main.Find(1218)->text, "Apply Load");
    EXPECT_EQ(main.Find(1044)->text, "INIT:IMMediate");
    EXPECT_EQ(main.Find(1072)->text, "Abort");
    EXPECT_EQ(main.Find(1007)->text, "Slot:");
    EXPECT_EQ(main.Find(1151)->text, "Function:");
    EXPECT_EQ(main.Find(1222)->text, "Freq Mode:");
    EXPECT_EQ(main.Find(1160)->text, "Fixed Freq:");
    EXPECT_EQ(main.Find(1161)->text, "Hz.");
    EXPECT_EQ(main.Find(1223)->text, "Offset:");
    EXPECT_EQ(main.Find(1164)->text, "Polarity:");
    for (const std::string text : {"Active", "Amplitude:", "Outp Z:", "Filter"}) {
        const auto* label = FindByText(main, text);
        ASSERT_NE(label, nullptr) << text;
        EXPECT_EQ(label->id, -1);
        EXPECT_EQ(label->kind, ControlKind::Label);
    }
    for (const int frame : {1000, 1002, 1001, 1012, 1006, 1010, 1011, 2002}) {
        EXPECT_TRUE(main.Find(frame)->text.empty()) << frame;
    }
}

} // namespace
