/*
 * Drives dialog controls through two kinds of call, those a program makes and those an operator
 * makes, and checks which of them notify the dialog. Each test gets a fresh LoggingDialog built
 * from one template, whose log collects entries such as "12:Clicked" in order. State, lists and
 * notifications work without a window; the tests on focus and peer updates call Create first.
 */
#include "GuiFixture.h"

#include <stdexcept>

namespace guitest {
namespace {

using gui::ControlKind;
namespace style = gui::style;

// One control for each behaviour under test. The flags matter: 12 starts disabled, 13 hidden, 14
// and 17 sort their entries, and 15 keeps the order of insertion.
gui::DialogTemplate Controls() {
    gui::DialogTemplate templ;
    templ.id = 200;
    templ.kind = gui::DialogKind::Child;
    templ.width = 180;
    templ.height = 180;
    templ.controls = {
        {10, ControlKind::Label, 0, 0, 40, 8, "Name", style::kNone},
        {11, ControlKind::Edit, 0, 10, 40, 12, "abc", style::kBorder},
        {12, ControlKind::PushButton, 0, 30, 40, 14, "Go", style::kTabStop | style::kDisabled},
        {13, ControlKind::CheckBox, 0, 50, 40, 10, "Check", style::kTabStop | style::kHidden},
        {14, ControlKind::ListBox, 0, 60, 40, 40, "", style::kSorted},
        {15, ControlKind::DropDownList, 0, 100, 40, 40, "", style::kNone},
        {16, ControlKind::VerticalScrollBar, 50, 10, 10, 12, "", style::kNone},
        {17, ControlKind::DropDown, 50, 30, 40, 40, "", style::kSorted},
        {18, ControlKind::PushButton, 50, 50, 40, 14, "OK", style::kTabStop},
    };
    return templ;
}

class ControlTest : public GuiTest {
protected:
    LoggingDialog dialog{Controls()};
};

TEST_F(ControlTest, ControlsComeFromTheTemplateBeforeTheWindowExists) {
    ASSERT_FALSE(dialog.IsCreated());
    ASSERT_EQ(dialog.Controls().size(), 9u);
    EXPECT_EQ(dialog.Item(11).Text(), "abc");
    EXPECT_EQ(dialog.Item(11).Kind(), ControlKind::Edit);
    // Enabled and visible are independent: the disabled 12 is still visible, and the hidden 13 is
    // still enabled.
    EXPECT_FALSE(dialog.Item(12).IsEnabled());
    EXPECT_TRUE(dialog.Item(12).IsVisible());
    EXPECT_FALSE(dialog.Item(13).IsVisible());
    EXPECT_TRUE(dialog.Item(13).IsEnabled());
    // Item throws for an unknown id, while FindItem returns null, for callers that want to test.
    EXPECT_THROW(dialog.Item(99), std::out_of_range);
    EXPECT_EQ(dialog.FindItem(99), nullptr);
}

TEST_F(ControlTest, StateChangesReachThePeer) {
    ASSERT_TRUE(dialog.Create(frame));
    auto& label = dialog.Item(10);
    // A reference to the peer's own record, so the later changes appear in it. Clearing it first
    // removes whatever was recorded before this point.
    auto& updates = headless::HeadlessBackend::PeerOf(label).updates;
    updates.clear();
    label.SetText("New");
    label.Show(false);
    label.Enable(false);
    EXPECT_EQ(updates, (std::vector<gui::ControlChange>{gui::ControlChange::Text,
                                                        gui::ControlChange::Visible,
                                                        gui::ControlChange::Enabled}));
    EXPECT_EQ(label.Text(), "New");
}

// positions holds what each AddString returned at the moment of insertion; later insertions may
// move those entries, so shown gives the final order separately.
struct SortCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<int> positions;
    std::vector<std::string> shown;
};

TEST_F(ControlTest, SortedListsInsertAlphabeticallyIgnoringCase) {
    // In "case", beta goes to 0 and Alpha before it, also at 0. ALPHA2 follows Alpha at 1. The
    // last alpha equals Alpha when case is ignored, so it goes behind it at 1 and pushes ALPHA2 to
    // 2.
    const SortCase cases[] = {
        {"catalog", {"B", "A", "C"}, {0, 0, 2}, {"A", "B", "C"}},
        {"single", {"SEG1"}, {0}, {"SEG1"}},
        {"case",
         {"beta", "Alpha", "ALPHA2", "alpha"},
         {0, 0, 1, 1},
         {"Alpha", "alpha", "ALPHA2", "beta"}},
        {"equal keep order", {"x", "X", "x"}, {0, 1, 2}, {"x", "X", "x"}},
        {"prefix first", {"AB", "A", "ABC"}, {0, 0, 2}, {"A", "AB", "ABC"}},
    };
    for (const auto& sortCase : cases) {
        SCOPED_TRACE(sortCase.name);
        auto& list = dialog.Item(14);
        // All cases use the same list box, so the entries of the previous one must go first.
        list.ResetContent();
        std::vector<int> positions;
        for (const auto& text : sortCase.added) {
            positions.push_back(list.AddString(text));
        }
        EXPECT_EQ(positions, sortCase.positions);
        std::vector<std::string> shown;
        for (int i = 0; i < list.Count(); ++i) {
            std::string text;
            ASSERT_TRUE(list.ItemText(i, text));
            shown.push_back(text);
        }
        EXPECT_EQ(shown, sortCase.shown);
    }
}

TEST_F(ControlTest, ItemDataAndSelectionFollowTheirEntry) {
    auto& list = dialog.Item(14);
    int codes[] = {0, 1};
    list.SetItemData(list.AddString("M"), &codes[0]);
    list.SetSelection(0);
    // A sorts before M and takes position 0, so M moves to 1. Its data pointer and the selection
    // must move with it, or the selection would silently change to A.
    list.SetItemData(list.AddString("A"), &codes[1]);
    EXPECT_EQ(list.ItemData(0), &codes[1]);
    EXPECT_EQ(list.ItemData(1), &codes[0]);
    EXPECT_EQ(list.Selection(), 1);
    EXPECT_EQ(list.ItemData(2), nullptr);
    std::string text = "kept";
    // A failed lookup returns false and leaves the caller's string untouched.
    EXPECT_FALSE(list.ItemText(-1, text));
    EXPECT_EQ(text, "kept");
}

TEST_F(ControlTest, UnsortedListsAppendAndSelectionOutOfRangeIsNone) {
    auto& list = dialog.Item(15);
    EXPECT_EQ(list.AddString("Sine"), 0);
    EXPECT_EQ(list.AddString("Ramp"), 1);
    list.SetSelection(1);
    EXPECT_EQ(list.Text(), "Ramp");
    for (const int position : {2, -1, -5}) {
        // Selects a valid entry again before each bad position, so every pass shows that the bad
        // one clears the selection and does not merely leave it empty.
        list.SetSelection(1);
        list.SetSelection(position);
        EXPECT_EQ(list.Selection(), -1) << position;
        EXPECT_EQ(list.Text(), "");
    }
    EXPECT_TRUE(dialog.log.empty()) << "programmatic selection must not notify";
}

TEST_F(ControlTest, SetStringsReplacesEveryEntryAtOnce) {
    auto& sorted = dialog.Item(14);
    sorted.AddString("old");
    // The 2 is a position in the sorted result a, b, C, not in the list as given, where it would
    // be the "a" that ends up at 0.
    sorted.SetStrings({"b", "C", "a"}, 2);
    std::string text;
    ASSERT_EQ(sorted.Count(), 3);
    EXPECT_TRUE(sorted.ItemText(0, text));
    EXPECT_EQ(text, "a");
    EXPECT_EQ(sorted.Selection(), 2);
    auto& plain = dialog.Item(15);
    plain.SetStrings({"Sine", "Ramp"}, 1);
    EXPECT_EQ(plain.Text(), "Ramp");
    // With one entry, position 5 is out of range and selects nothing; the earlier "Ramp" must not
    // linger as text.
    plain.SetStrings({"Square"}, 5);
    EXPECT_EQ(plain.Selection(), -1);
    EXPECT_EQ(plain.Text(), "");
    EXPECT_TRUE(dialog.log.empty()) << "programmatic changes must not notify";
}

TEST_F(ControlTest, OperatorSelectionNotifiesAndDropDownTextFollows) {
    auto& combo = dialog.Item(17);
    combo.AddString("b");
    combo.AddString("a");
    // The list holds a, b after sorting, so position 1 is "b" although it was added first.
    combo.OperatorSelect(1);
    combo.OperatorSelect(7); // no such entry: nothing happens
    EXPECT_EQ(combo.Selection(), 1);
    EXPECT_EQ(combo.Text(), "b");
    dialog.Item(14).AddString("x");
    // A double click on an entry selects it first, which is why two notifications follow.
    dialog.Item(14).OperatorDoubleClickItem(0);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"17:SelectionChanged", "14:SelectionChanged",
                                                    "14:DoubleClicked"}));
}

TEST_F(ControlTest, PickingTheEntryADropDownShowsTellsNothing) {
    auto& dropList = dialog.Item(15);
    auto& combo = dialog.Item(17);
    auto& listBox = dialog.Item(14);
    for (gui::Control* list : {&dropList, &combo, &listBox}) {
        list->AddString("a");
        list->AddString("b");
    }
    // The drop-down list already shows entry 1, so picking it is silent. Picking 0 notifies once
    // and repeating it is silent again, which leaves a single line for 15.
    dropList.SetSelection(1); // as a panel shows what it read
    dropList.OperatorSelect(1);
    dropList.OperatorSelect(0);
    dropList.OperatorSelect(0);
    combo.OperatorSelect(0);
    // Typing makes the shown text differ from entry 0, so picking that entry again is a real
    // change and must notify.
    combo.OperatorType("typed"); // the edit field no longer shows the entry
    combo.OperatorSelect(0);
    listBox.OperatorSelect(0);
    listBox.OperatorSelect(0); // a list box tells every click
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"15:SelectionChanged", "17:SelectionChanged",
                                                    "17:TextChanged", "17:SelectionChanged",
                                                    "14:SelectionChanged", "14:SelectionChanged"}));
    EXPECT_EQ(combo.Text(), "a");
}

TEST_F(ControlTest, EditsReportTypingSettingAndLeaving) {
    ASSERT_TRUE(dialog.Create(frame));
    auto& edit = dialog.Item(11);
    edit.OperatorType("12");
    EXPECT_TRUE(edit.HasFocus());
    // Setting an edit's text from the program notifies just as typing does, unlike a programmatic
    // selection in a list. Handlers that set text must expect to be called again.
    edit.SetText("");
    edit.OperatorLeave();
    edit.OperatorLeave(); // no longer focused: no second loss
    EXPECT_FALSE(edit.HasFocus());
    EXPECT_EQ(dialog.FocusedControl(), nullptr);
    EXPECT_EQ(dialog.log,
              (std::vector<std::string>{"11:TextChanged", "11:TextChanged", "11:FocusLost"}));
}

TEST_F(ControlTest, FocusMovingFromAnEditReportsTheLossBeforeTheClick) {
    ASSERT_TRUE(dialog.Create(frame));
    dialog.Item(11).OperatorType("5");
    // The click takes the focus from the edit, and the loss is reported first, so a dialog can
    // take over the typed value before it acts on the button.
    dialog.Item(18).OperatorClick();
    EXPECT_EQ(dialog.log,
              (std::vector<std::string>{"11:TextChanged", "11:FocusLost", "18:Clicked"}));
    EXPECT_TRUE(dialog.Item(18).HasFocus());
}

TEST_F(ControlTest, EditLineAndSelection) {
    auto& edit = dialog.Item(11);
    edit.SetText("first\r\nsecond line");
    EXPECT_EQ(edit.Line(0, 80), "first");
    // The second argument limits the length: "second line" is cut to its first 6 characters. A
    // line past the last one gives an empty text.
    EXPECT_EQ(edit.Line(1, 6), "second");
    EXPECT_EQ(edit.Line(2, 80), "");
    // An end of -1 reaches to the end of the text, and is reported as the actual length.
    edit.SetEditSelection(0, -1);
    EXPECT_EQ(edit.EditSelectionStart(), 0);
    EXPECT_EQ(edit.EditSelectionEnd(), static_cast<int>(edit.Text().size()));
}

// Records the check state each click notification finds.
class CheckProbe : public LoggingDialog {
public:
    using LoggingDialog::LoggingDialog;
    std::vector<bool> checkedAtClick;

protected:
    void OnNotify(gui::Control& control, gui::Notification notification) override {
        if (notification == gui::Notification::Clicked) {
            // Read inside the notification, because a check after the click could not tell whether
            // the box toggled before or after its handler ran.
            checkedAtClick.push_back(control.IsChecked());
        }
        // Passed on so that the base class still handles the notification.
        LoggingDialog::OnNotify(control, notification);
    }
};

TEST_F(ControlTest, CheckBoxTogglesBeforeItsClickAndIgnoresInputWhileHidden) {
    CheckProbe probe{Controls()};
    auto& check = probe.Item(13);
    // Control 13 is still hidden, so this click neither toggles it nor adds an entry; the two
    // recorded states come from the clicks after Show.
    check.OperatorClick();
    EXPECT_FALSE(check.IsChecked()) << "hidden controls ignore the operator";
    check.Show(true);
    check.OperatorClick();
    check.OperatorClick();
    EXPECT_EQ(probe.checkedAtClick, (std::vector<bool>{true, false}));
    check.SetChecked(true);
    EXPECT_EQ(probe.checkedAtClick.size(), 2u) << "setting the state is no click";
}

TEST_F(ControlTest, DisabledButtonIgnoresClicks) {
    dialog.Item(12).OperatorClick();
    dialog.Item(12).OperatorSpaceDown();
    dialog.Item(12).OperatorSpaceUp();
    EXPECT_TRUE(dialog.log.empty());
    dialog.Item(12).Enable(true);
    // Pressing and releasing the space bar together make one click. The same pair left no trace
    // while the button was disabled.
    dialog.Item(12).OperatorSpaceDown();
    dialog.Item(12).OperatorSpaceUp();
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"12:Clicked"}));
}

TEST_F(ControlTest, ScrollBarSendsTheLineThenTheEnd) {
    auto& spin = dialog.Item(16);
    // One operator step gives two notifications, the line and then ScrollEnd, so a handler can
    // tell when the movement is over.
    spin.OperatorScroll(gui::Notification::ScrollLineUp);
    spin.OperatorScroll(gui::Notification::ScrollLineDown);
    spin.OperatorScroll(gui::Notification::Clicked); // not a line: ignored
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"16:ScrollLineUp", "16:ScrollEnd",
                                                    "16:ScrollLineDown", "16:ScrollEnd"}));
}

TEST_F(ControlTest, DefaultInitialisationFocusesTheFirstEnabledVisibleTabStop) {
    // The edit 11 comes earlier and could take input, but its style has no tab stop, so it is
    // passed over as well.
    ASSERT_TRUE(dialog.Create(frame));
    // 12 is disabled and 13 hidden, so 18 is the first tab stop that can take the focus.
    EXPECT_EQ(dialog.FocusedControl(), &dialog.Item(18));
    EXPECT_TRUE(dialog.Item(18).HasFocus());
}

} // namespace
} // namespace guitest
