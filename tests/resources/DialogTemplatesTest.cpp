/*
 * Compares the dialog templates returned by DialogResource with expected values, mostly kept in
 * tables with one row per dialog, control or label. Controls that have an id are looked up with
 * the template's Find; those with id -1 share that number and are looked up by caption through
 * FindByText. Some tests instead walk DialogResourceIds and check rules that hold across the
 * templates. Each table row sets a trace, so a failure names its row. The templates are only read,
 * so the tests don't depend on their order.
 */
#include "resources/DialogTemplates.h"

#include "resources/ResourceIds.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using gui::ControlKind;
using resources::DialogResource;
namespace style = gui::style;

// What one template must look like as a whole: its frame, the number of its controls and the ids
// that must be present. Positions and styles of single controls are checked by later tests.
struct TemplateCase {
    int id;
    gui::DialogKind kind;
    std::string caption;
    int width;
    int height;
    // Counts the controls with id -1 too, so it can exceed the size of namedIds. Dialog 118 has 33
    // controls: 29 ids are listed below, and the other four are the labels without ids that
    // MainPanelStylesAndTexts looks up by caption.
    size_t controlCount;
    std::vector<int> namedIds;
};

// Covers the popups and the Main panel. The caption is empty for 118, which is a child, but also
// for the popup 119.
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

// Uses EXPECT throughout, so one run reports each mismatch in each row instead of stopping at the
// first. The font is the same for the whole table and therefore is not a column.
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

// Find takes nothing but an id, so two controls with the same id in one dialog could not be told
// apart. The same id in different dialogs is fine: 1044 and 1072 are used by several panels, which
// is why the list of seen ids starts afresh for each dialog.
TEST(DialogTemplates, NamedControlIdsAreUniqueWithinADialog) {
    for (const int dialogId : resources::DialogResourceIds()) {
        SCOPED_TRACE(dialogId);
        std::vector<int> seen;
        for (const auto& control : DialogResource(dialogId).controls) {
            // The id -1 marks controls without an id of their own and may repeat; the Main panel
            // has four such labels.
            if (control.id == -1) {
                continue;
            }
            // The count is taken before the id is added. Adding it first would make each control
            // clash with itself.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), control.id), 0) << control.id;
            seen.push_back(control.id);
        }
    }
}

// Walks DialogResourceIds rather than a table, so a template added there is held to these rules
// without a change here.
TEST(DialogTemplates, PanelsAreVisibleChildrenAndOnlyTheWaveformStartsHidden) {
    for (const int dialogId : resources::DialogResourceIds()) {
        SCOPED_TRACE(dialogId);
        const auto& dialog = DialogResource(dialogId);
        // The expected value is the comparison itself: false for the waveform dialog, true for the
        // others.
        EXPECT_EQ(dialog.visible, dialogId != resources::ids::kIddWaveform);
        // Popups may have a size and caption of their own. Child panels must all be 180 x 180
        // without a caption, which the row for 118 in kTemplates agrees with.
        if (dialog.kind == gui::DialogKind::Child) {
            EXPECT_EQ(dialog.width, 180);
            EXPECT_EQ(dialog.height, 180);
            EXPECT_TRUE(dialog.caption.empty());
        }
    }
}

// An id without a template must throw out_of_range and not yield an empty dialog. That covers 0
// and also 101, which lies right beside the valid id 100.
TEST(DialogTemplates, UnknownTemplateThrows) {
    EXPECT_THROW(DialogResource(101), std::out_of_range);
    EXPECT_THROW(DialogResource(0), std::out_of_range);
}

TEST(DialogTemplates, AboutKeepsItsPlace) {
    const auto& about = DialogResource(resources::ids::kIddAbout);
    EXPECT_EQ(about.x, 34);
    EXPECT_EQ(about.y, 22);
}

// Expected kind and rectangle of one control, found by the pair of dialog and control id. The
// control id alone would not do: 1072 is a push button in 118 but an owner-drawn button in 113.
struct PlaceCase {
    int dialogId;
    int controlId;
    ControlKind kind;
    // In dialog units, relative to the dialog. For drop-downs the height takes in the opened list,
    // as usual in Windows dialog templates: 113/1165 starts at y 24 and is 73 high, so it ends at
    // 97, across the fields at 39, 54 and 83.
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
    {119, 1228, ControlKind::Label, 1, 5, 32, 10},
    {119, 1229, ControlKind::Label, 1, 145, 32, 8},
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
    {113, 1083, ControlKind::Label, 8, 6, 164, 14},
    {113, 1084, ControlKind::Label, 8, 20, 164, 138},
    {113, 1165, ControlKind::DropDown, 80, 24, 68, 73},
    {113, 1077, ControlKind::OwnerDrawButton, 79, 39, 40, 13},
    {113, 1081, ControlKind::OwnerDrawButton, 79, 38, 40, 13},
    {113, 1085, ControlKind::OwnerDrawButton, 79, 54, 40, 13},
    {113, 1072, ControlKind::OwnerDrawButton, 138, 59, 28, 14},
    {113, 1080, ControlKind::OwnerDrawButton, 79, 83, 40, 13},
    {113, 1086, ControlKind::OwnerDrawButton, 79, 98, 40, 14},
    {113, 1125, ControlKind::DropDownList, 79, 114, 62, 51},
    {113, 1124, ControlKind::OwnerDrawButton, 79, 128, 41, 13},
    {113, 1123, ControlKind::DropDownList, 79, 143, 62, 42},
    {113, 1044, ControlKind::OwnerDrawButton, 79, 143, 41, 12},
    {113, 1121, ControlKind::PushButton, 8, 161, 61, 14},
    {113, 1122, ControlKind::OwnerDrawButton, 76, 161, 47, 14},
    {113, 1082, ControlKind::PushButton, 129, 161, 43, 14},
    {124, 1088, ControlKind::Label, 8, 4, 164, 14},
    {124, 1089, ControlKind::Label, 8, 20, 164, 133},
    {124, 1109, ControlKind::OwnerDrawButton, 101, 35, 58, 14},
    {124, 1108, ControlKind::DropDownList, 101, 57, 59, 63},
    {124, 1113, ControlKind::OwnerDrawButton, 101, 78, 59, 14},
    {124, 1114, ControlKind::OwnerDrawButton, 101, 98, 59, 14},
    {124, 1118, ControlKind::PushButton, 9, 159, 56, 14},
    {124, 1120, ControlKind::OwnerDrawButton, 73, 159, 47, 14},
    {124, 1119, ControlKind::PushButton, 126, 159, 46, 14},
    {128, 1214, ControlKind::Label, 8, 5, 164, 14},
    {128, 1215, ControlKind::Label, 8, 20, 164, 133},
    {128, 1204, ControlKind::DropDownList, 54, 33, 48, 43},
    {128, 1046, ControlKind::OwnerDrawButton, 126, 33, 20, 12},
    {128, 1205, ControlKind::DropDownList, 54, 49, 48, 43},
    {128, 1047, ControlKind::OwnerDrawButton, 126, 47, 20, 12},
    {128, 1206, ControlKind::DropDownList, 53, 90, 45, 41},
    {128, 1048, ControlKind::OwnerDrawButton, 122, 90, 34, 12},
    {128, 1203, ControlKind::OwnerDrawButton, 42, 107, 36, 12},
    {128, 1072, ControlKind::OwnerDrawButton, 114, 107, 42, 12},
    {128, 1207, ControlKind::DropDownList, 43, 128, 46, 39},
    {128, 1209, ControlKind::DropDownList, 114, 128, 46, 38},
    {128, 1211, ControlKind::PushButton, 9, 159, 56, 14},
    {128, 1212, ControlKind::OwnerDrawButton, 73, 159, 47, 14},
    {128, 1213, ControlKind::PushButton, 128, 159, 43, 14},
    {106, 1018, ControlKind::Label, 8, 4, 160, 12},
    {106, 1026, ControlKind::Label, 8, 20, 160, 36},
    {106, 1024, ControlKind::Label, 8, 59, 160, 113},
    {106, 1027, ControlKind::Label, 11, 68, 152, 55},
    {106, 1015, ControlKind::PushButton, 44, 24, 71, 12},
    {106, 1016, ControlKind::Label, 136, 24, 28, 12},
    {106, 1017, ControlKind::Edit, 45, 40, 118, 13},
    {106, 1020, ControlKind::PushButton, 20, 74, 69, 12},
    {106, 1021, ControlKind::PushButton, 94, 74, 61, 13},
    {106, 1022, ControlKind::Edit, 81, 98, 58, 13},
};

// Rectangles are compared one by one and are free to overlap. In dialog 113, controls 1077 and
// 1081 sit at y 39 and y 38 in the same column, and 1123 and 1044 both start at 79,143.
TEST(DialogTemplates, ControlsSitWhereTheResourceFilePutsThem) {
    for (const auto& expected : kPlaces) {
        SCOPED_TRACE(std::to_string(expected.dialogId) + "/" + std::to_string(expected.controlId));
        const auto* control = DialogResource(expected.dialogId).Find(expected.controlId);
        // Find gives null for an id the dialog lacks. ASSERT leaves the whole test at that point,
        // not just this row, so the rows after a missing control are not checked in that run.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, expected.kind);
        EXPECT_EQ(control->x, expected.x);
        EXPECT_EQ(control->y, expected.y);
        EXPECT_EQ(control->width, expected.width);
        EXPECT_EQ(control->height, expected.height);
    }
}

// Finds a control by its caption, for controls whose id -1 doesn't identify them. The match is
// exact, including case, spaces, ampersands and line breaks. With equal captions the first in
// template order wins, and null means no match. The result points into the dialog's own list, so
// it is valid only as long as that template is.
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
    // The icon is reached by position, so it has to stay the first control of the About template.
    const auto* icon = &about.controls.front();
    EXPECT_EQ(icon->kind, ControlKind::Icon);
    EXPECT_EQ(icon->resourceId, resources::ids::kIdiApplication);
    EXPECT_EQ(icon->x, 4);
    EXPECT_EQ(icon->width, 20);

    // Spelling included, this must equal the template text character for character, or the lookup
    // returns null.
    const auto* driver =
        FindByText(about, "VXIplug&play Driver revison required: A.02.01 or greater");
    ASSERT_NE(driver, nullptr);
    // Both bits must be set: masking and comparing with the same mask fails if either is missing.
    // The caption contains an ampersand, which a label would normally take as the mark of a
    // shortcut letter; the no-prefix style makes it show as written.
    EXPECT_EQ(driver->style & (style::kNoPrefix | style::kNoWordWrap),
              style::kNoPrefix | style::kNoWordWrap);
    // The one text here that must not be centred. It is placed by its x of 24, while the texts in
    // the loop below have to carry the centring bit.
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
    // The two labels with ids are centred as well. Control 1 has to be the default button, the one
    // that Enter presses in a dialog.
    EXPECT_NE(about.Find(1232)->style & style::kAlignCenter, 0u);
    EXPECT_NE(about.Find(1)->style & style::kDefaultButton, 0u);
}

// The real and the integer dialog use the same ids: 1 and 2 for the buttons, 1064 for the range
// label and 1065 for the input. That lets one loop check both, while the texts that differ are
// checked before it.
TEST(DialogTemplates, NumberDialogsKeepTheirTemplateTexts) {
    const auto& real = DialogResource(resources::ids::kIddRealNumber);
    EXPECT_EQ(real.Find(1064)->text, "Range (-1E18.0 to +1E18.0)");
    // Stops the test before the next line reads through a null pointer. The heading has no id, so
    // it can only be found by its caption.
    ASSERT_NE(FindByText(real, "Enter a Real Number"), nullptr);
    EXPECT_EQ(FindByText(real, "Enter a Real Number")->x, 53);
    const auto& integer = DialogResource(resources::ids::kIddIntNumber);
    EXPECT_EQ(integer.Find(1064)->text, "Range (-32768 to 32767)");
    ASSERT_NE(FindByText(integer, "Enter an Integer Number"), nullptr);
    EXPECT_EQ(FindByText(integer, "Enter an Integer Number")->y, 7);
    for (const auto* dialog : {&real, &integer}) {
        const auto style = dialog->Find(1065)->style;
        // All three bits are required together: a border, scrolling for numbers longer than the
        // field, and being reachable with the Tab key. Further style bits are allowed, since the
        // mask drops them.
        EXPECT_EQ(style & (style::kBorder | style::kAutoHScroll | style::kTabStop),
                  style::kBorder | style::kAutoHScroll | style::kTabStop);
        // Of the two buttons OK must be the default and Cancel must not, so that Enter accepts the
        // number.
        EXPECT_NE(dialog->Find(1)->style & style::kDefaultButton, 0u);
        EXPECT_EQ(dialog->Find(2)->style & style::kDefaultButton, 0u);
        EXPECT_EQ(dialog->Find(1)->text, "OK");
        EXPECT_EQ(dialog->Find(2)->text, "Cancel");
    }
}

// The two lists differ in order: the instrument list must keep the order in which its entries are
// added, while the list of defined names must sort them.
TEST(DialogTemplates, ListStyles) {
    const auto& select = *DialogResource(resources::ids::kIddSelectInstrument).Find(1042);
    EXPECT_NE(select.style & style::kVScroll, 0u);
    EXPECT_EQ(select.style & style::kSorted, 0u);

    const auto& names = *DialogResource(resources::ids::kIddDefinedLists).Find(1147);
    // The bits that must all be present. Comparing the masked style with the mask itself fails if
    // a single one is missing, where a test for non-zero would pass with just one of them.
    const auto wanted = style::kSorted | style::kVScroll | style::kBorder | style::kNotify |
                        style::kNoIntegralHeight;
    EXPECT_EQ(names.style & wanted, wanted);
}

// Checks the captions of the Main panel. Their positions, as far as they are tested, are in
// kPlaces.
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
    // Together with the 29 ids listed in kTemplates these four make up the panel's 33 controls.
    for (const std::string text : {"Active", "Amplitude:", "Outp Z:", "Filter"}) {
        const auto* label = FindByText(main, text);
        ASSERT_NE(label, nullptr) << text;
        EXPECT_EQ(label->id, -1);
        EXPECT_EQ(label->kind, ControlKind::Label);
    }
    // These labels serve as frames and fields and have no text in the template. A caption left in
    // one of them would be drawn inside its box.
    for (const int frame : {1000, 1002, 1001, 1012, 1006, 1010, 1011, 2002}) {
        EXPECT_TRUE(main.Find(frame)->text.empty()) << frame;
    }
}

// Expected place of a control that has no id; its caption is the key within the dialog. Captions
// must therefore be unique in their dialog, or the first match would be checked instead.
struct LabelCase {
    int dialogId;
    std::string text;
    int x, y, width, height;
    // Either kNone or kAlignCenter. Only the centring bit is compared, so kNone means "not
    // centred" and says nothing about other styles.
    std::uint32_t alignment;
};

// Labels without ids that the resource file places.
const std::vector<LabelCase> kPlacedLabels = {
    {124, "Modulation State:", 26, 38, 72, 8, style::kNone},
    {128, "Configure Inputs:", 10, 22, 159, 44, style::kNone},
    {128, "Configure Outputs", 10, 69, 159, 78, style::kNone},
    {106, "Error", 12, 32, 28, 7, style::kAlignCenter},
    {106, "Num", 117, 26, 16, 8, style::kNone},
    {106, "Message", 12, 42, 30, 8, style::kNone},
    {106, "Status Byte", 41, 100, 36, 9, style::kNone},
};

// The kind is not compared here, so the table can hold labels and group captions alike. The id
// must be -1: a control that gained an id would still be found by its caption but would fail this
// check.
TEST(DialogTemplates, UnnamedLabelsAndGroupsSitWhereTheResourceFilePutsThem) {
    for (const auto& expected : kPlacedLabels) {
        SCOPED_TRACE(expected.text);
        const auto* label = FindByText(DialogResource(expected.dialogId), expected.text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->id, -1);
        EXPECT_EQ(label->x, expected.x);
        EXPECT_EQ(label->y, expected.y);
        EXPECT_EQ(label->width, expected.width);
        EXPECT_EQ(label->height, expected.height);
        EXPECT_EQ(label->style & style::kAlignCenter, expected.alignment);
    }
    // The output 2 group of the companion panel has no caption.
    const auto& outpamp = DialogResource(resources::ids::kIddOutpAmpPanel);
    // An empty caption is no usable key for FindByText, which would return the first control
    // without text whatever its kind. Kind and caption are therefore tested together, and the
    // first group that fits is taken.
    const auto unnamedGroup =
        std::find_if(outpamp.controls.begin(), outpamp.controls.end(), [](const auto& control) {
            return control.kind == ControlKind::GroupBox && control.text.empty();
        });
    // The iterator equals end() if no group fits, and must not be dereferenced then.
    ASSERT_NE(unnamedGroup, outpamp.controls.end());
    EXPECT_EQ(unnamedGroup->x, 15);
    EXPECT_EQ(unnamedGroup->y, 78);
    EXPECT_EQ(unnamedGroup->width, 150);
    EXPECT_EQ(unnamedGroup->height, 46);
}

// These labels do have ids, so they are looked up by id and their captions compared. The second
// half adds positions for the labels where the place is known.
TEST(DialogTemplates, LabelsWithIdsCarryTheirTexts) {
    const std::vector<std::tuple<int, int, std::string>> labels = {
        {113, 1166, "Freq Edit Mode:"},    {113, 1152, "Start Freq:"},
        {113, 1153, "Stop Freq:"},         {113, 1154, "Center Freq:"},
        {113, 1155, "Freq Span:"},         {113, 1199, "Frequency #1:"},
        {113, 1200, "Frequency #2:"},      {113, 1162, "Freq Range:"},
        {113, 1150, "External Freq:"},     {113, 1163, "FSK Key Src:"},
        {113, 1201, "Sweep Time:"},        {113, 1156, "Hz"},
        {124, 1224, "Modulation Source:"}, {124, 1225, "Deviation:"},
        {124, 1226, "Deviation Units:"},
    };
    for (const auto& [dialogId, controlId, text] : labels) {
        SCOPED_TRACE(controlId);
        const auto* label = DialogResource(dialogId).Find(controlId);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->kind, ControlKind::Label);
        EXPECT_EQ(label->text, text);
    }
    const auto& freq = DialogResource(resources::ids::kIddFreqPanel);
    // The four unit labels stand in one column right of their fields. Field 1077, for example,
    // starts at 79 and is 40 wide, so it ends at 119, five units before the label at 124.
    for (const auto& [id, x, y] : std::vector<std::tuple<int, int, int>>{
             {1156, 124, 40}, {1157, 124, 56}, {1158, 124, 70}, {1159, 124, 85}}) {
        EXPECT_EQ(freq.Find(id)->x, x) << id;
        EXPECT_EQ(freq.Find(id)->y, y) << id;
    }
    const auto& mod = DialogResource(resources::ids::kIddModPanel);
    // Each label sits a few units lower than the control on its right, which lines up the text:
    // 1224 is at y 60 and the list 1108 at 57, 1225 at 82 and the button 1113 at 78.
    for (const auto& [id, x, y] :
         std::vector<std::tuple<int, int, int>>{{1224, 31, 60}, {1225, 54, 82}, {1226, 31, 102}}) {
        EXPECT_EQ(mod.Find(id)->x, x) << id;
        EXPECT_EQ(mod.Find(id)->y, y) << id;
    }
}

// Covers the controls with ids on panels 126, 121 and 125. Edits, scroll bars and owner-drawn
// buttons must have an empty text in the template; the push buttons must carry their caption, with
// double spaces kept as in "Show  Segments".
TEST(DialogTemplates, ListPanelControlsHaveTheirKindsAndTexts) {
    struct KindCase {
        int dialogId;
        int controlId;
        ControlKind kind;
        std::string text;
    };
    const std::vector<KindCase> controls = {
        {126, 1181, ControlKind::Edit, ""},
        {126, 1182, ControlKind::PushButton, "Show  Segments"},
        {126, 1183, ControlKind::PushButton, "Remove Segment"},
        {126, 1184, ControlKind::PushButton, "Send Segment"},
        {126, 1185, ControlKind::Edit, ""},
        {126, 1187, ControlKind::VerticalScrollBar, ""},
        {126, 1044, ControlKind::PushButton, "Show Waveform"},
        {126, 1186, ControlKind::Edit, ""},
        {126, 1188, ControlKind::VerticalScrollBar, ""},
        {126, 1189, ControlKind::OwnerDrawButton, ""},
        {126, 1191, ControlKind::PushButton, "Get File"},
        {126, 1192, ControlKind::PushButton, "Save File"},
        {126, 1193, ControlKind::PushButton, "INIT:IMMediate"},
        {126, 1194, ControlKind::OwnerDrawButton, ""},
        {126, 1195, ControlKind::PushButton, "Abort"},
        {121, 1143, ControlKind::Edit, ""},
        {121, 1148, ControlKind::PushButton, "Show  Sequence"},
        {121, 1072, ControlKind::PushButton, "Remove Sequence"},
        {121, 1112, ControlKind::PushButton, "Send Sequence"},
        {121, 1145, ControlKind::Edit, ""},
        {121, 1132, ControlKind::VerticalScrollBar, ""},
        {121, 1044, ControlKind::OwnerDrawButton, ""},
        {121, 1146, ControlKind::Edit, ""},
        {121, 1133, ControlKind::VerticalScrollBar, ""},
        {121, 1198, ControlKind::Edit, ""},
        {121, 1128, ControlKind::PushButton, "Get File"},
        {121, 1127, ControlKind::PushButton, "Save File"},
        {121, 1134, ControlKind::PushButton, "INIT:IMMediate"},
        {121, 1136, ControlKind::OwnerDrawButton, ""},
        {121, 1135, ControlKind::PushButton, "Abort"},
        {125, 1167, ControlKind::Edit, ""},
        {125, 1169, ControlKind::VerticalScrollBar, ""},
        {125, 1168, ControlKind::Edit, ""},
        {125, 1170, ControlKind::VerticalScrollBar, ""},
        {125, 1171, ControlKind::OwnerDrawButton, ""},
        {125, 1172, ControlKind::PushButton, "Send Frequency List"},
        {125, 1174, ControlKind::PushButton, "Get File"},
        {125, 1175, ControlKind::PushButton, "Save File"},
        {125, 1176, ControlKind::PushButton, "INIT:IMMediate"},
        {125, 1177, ControlKind::OwnerDrawButton, ""},
        {125, 1178, ControlKind::PushButton, "Abort"},
    };
    for (const auto& expected : controls) {
        SCOPED_TRACE(std::to_string(expected.dialogId) + "/" + std::to_string(expected.controlId));
        const auto* control = DialogResource(expected.dialogId).Find(expected.controlId);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, expected.kind);
        EXPECT_EQ(control->text, expected.text);
        // This check and the next go by the kind found in the template, not the one in the table.
        // The kind itself has been compared above, so a wrong kind is reported there first.
        if (control->kind == ControlKind::VerticalScrollBar) {
            EXPECT_EQ(control->height, 12);
        }
        // Input fields must accept typing, so the read-only bit has to be clear. The status
        // panel's fields 1017 and 1022 are the opposite case, checked in SettingsPanelStyles.
        if (control->kind == ControlKind::Edit) {
            const auto wanted = style::kBorder | style::kAutoHScroll | style::kTabStop;
            EXPECT_EQ(control->style & wanted, wanted);
            EXPECT_EQ(control->style & style::kReadOnly, 0u);
        }
    }
}

// The counterpart for the controls without ids. "Max Points:" and "Current Point:" appear on both
// 126 and 125; that is no clash, because each lookup stays within one dialog. The line break in
// "Waveform\nSeg Name:" is part of the caption and has to match.
TEST(DialogTemplates, ListPanelGroupsAndLabels) {
    struct TextCase {
        int dialogId;
        std::string text;
        ControlKind kind;
    };
    const std::vector<TextCase> texts = {
        {126, "Segment List", ControlKind::GroupBox},
        {126, "Waveform\nSeg Name:", ControlKind::Label},
        {126, "Segment Edit", ControlKind::GroupBox},
        {126, "Max Points:", ControlKind::Label},
        {126, "Current Point:", ControlKind::Label},
        {126, "Segment File Load/Save", ControlKind::GroupBox},
        {121, "Sequence List", ControlKind::GroupBox},
        {121, "Waveform\nSeq Name:", ControlKind::Label},
        {121, "SequenceEdit", ControlKind::GroupBox},
        {121, "Max Entries:", ControlKind::Label},
        {121, "Reps:", ControlKind::Label},
        {121, "Current Entry:", ControlKind::Label},
        {121, "Seg:", ControlKind::Label},
        {121, "Sequence File Load/Save", ControlKind::GroupBox},
        {125, "Frequency List Editor", ControlKind::GroupBox},
        {125, "Max Points:", ControlKind::Label},
        {125, "Current Point:", ControlKind::Label},
        {125, "Frequency List File Load/Save", ControlKind::GroupBox},
    };
    for (const auto& expected : texts) {
        SCOPED_TRACE(expected.text);
        const auto* control = FindByText(DialogResource(expected.dialogId), expected.text);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->id, -1);
        EXPECT_EQ(control->kind, expected.kind);
    }
}

// Looks at styles that kPlaces doesn't hold. Of the five drop-down lists on the companion panel,
// only 1206 may sort its entries; the others must keep the order in which they are added.
TEST(DialogTemplates, SettingsPanelStyles) {
    const auto& freq = DialogResource(resources::ids::kIddFreqPanel);
    // The plain drop-down, not the list variant: in Windows terms its field can be typed into,
    // while a drop-down list only lets an entry be picked.
    EXPECT_EQ(freq.Find(1165)->kind, ControlKind::DropDown);
    EXPECT_EQ(freq.Find(1125)->style & style::kSorted, 0u);
    EXPECT_EQ(freq.Find(1123)->style & style::kSorted, 0u);
    const auto& outpamp = DialogResource(resources::ids::kIddOutpAmpPanel);
    EXPECT_NE(outpamp.Find(1206)->style & style::kSorted, 0u);
    for (const int unsorted : {1204, 1205, 1207, 1209}) {
        EXPECT_EQ(outpamp.Find(unsorted)->style & style::kSorted, 0u) << unsorted;
    }
    const auto& status = DialogResource(resources::ids::kIddStatusPanel);
    // Both fields only display text, so they need the read-only bit as well as the border.
    for (const int field : {1017, 1022}) {
        const auto wanted = style::kReadOnly | style::kBorder;
        EXPECT_EQ(status.Find(field)->style & wanted, wanted) << field;
    }
    EXPECT_EQ(status.Find(1015)->text, "Read Error Queue");
    EXPECT_EQ(status.Find(1020)->text, "Read Status");
    EXPECT_EQ(status.Find(1021)->text, "Clear Status");
}

} // namespace
