/*
 * Runs the real and integer entry dialogs on the headless backend and checks what the operator
 * sees, what OK and Cancel do to the value, and how unreadable text is refused. Each test queues a
 * script with the backend before it calls DoModal; the script then acts as the operator inside the
 * open dialog. Run wraps this for the plain cases and leaves the dialog's first state in start,
 * while the refusal tests write their own scripts. The real dialog limits its result to its range,
 * and the integer dialog only shows its range.
 */
#include "ControlsFixture.h"
#include "controls/IntNumberDlg.h"
#include "controls/RealNumberDlg.h"
#include "resources/ResourceIds.h"

#include <string>

namespace controlstest {
namespace {

namespace ids = resources::ids;

// What the operator saw when the dialog started.
struct Start {
    std::string caption;
    std::string rangeLabel;
    std::string editText;
    bool editFocused = false;
    // Neither -2 nor an empty text matches a start the tests expect, so a script that didn't run
    // can't pass for a dialog that opened correctly.
    int selectionStart = -2;
    int selectionEnd = -2;
};

class NumberDialogTest : public ControlsTest {
protected:
    // Runs the dialog modally: records its start, types text and presses the button.
    int Run(gui::Dialog& dialog, std::string text, int button = gui::kIdOk) {
        backend.PushModalScript([this, text = std::move(text), button](gui::Dialog& d) {
            const gui::Control& edit = d.Item(ids::number::kValueEdit);
            // Recorded before anything is typed, because typing changes both the text and the
            // selection.
            start = {d.Template().caption,
                     d.Item(ids::number::kRangeLabel).Text(),
                     edit.Text(),
                     d.FocusedControl() == &edit,
                     edit.EditSelectionStart(),
                     edit.EditSelectionEnd()};
            d.Item(ids::number::kValueEdit).OperatorType(text);
            d.Item(button).OperatorClick();
            // Counts only if the click has not already ended the dialog; after an accepted OK,
            // DoModal still returns kIdOk.
            return gui::kIdCancel;
        });
        return dialog.DoModal(&panel);
    }

    Start start;
};

TEST_F(NumberDialogTest, RealDialogShowsRangeAndValueAllSelected) {
    CRealNumberDlg dialog;
    dialog.SetRange(1e-6, 6e7);
    dialog.SetValue(0.25);
    Run(dialog, "", gui::kIdCancel);
    EXPECT_EQ(start.caption, "Real Number Dialog");
    EXPECT_EQ(start.rangeLabel, "Range (1E-06 to 6E+07)");
    EXPECT_EQ(start.editText, "250 m");
    EXPECT_TRUE(start.editFocused);
    EXPECT_EQ(start.selectionStart, 0);
    // "250 m" has five characters, so a selection from 0 to 5 covers the whole text and typing
    // replaces it.
    EXPECT_EQ(start.selectionEnd, 5);
}

TEST_F(NumberDialogTest, RealDialogStartsWithItsDefaults) {
    CRealNumberDlg dialog;
    Run(dialog, "", gui::kIdCancel);
    EXPECT_EQ(start.rangeLabel, "Range (-1E+19 to 1E+19)");
    EXPECT_EQ(start.editText, "0.00");
}

TEST_F(NumberDialogTest, RealDialogReadsTheFirstLineWithPrefixWithinItsRange) {
    struct Case {
        const char* typed;
        double value;
    };
    // With 79 blanks in front, the 5 is the 80th character and the k the 81st, so the result is 5
    // and not 5000.
    const std::string blanks(79, ' ');
    const Case cases[] = {
        {"10k", 1e4},    {"10 kHz", 1e4}, {"10 Hz", 10},
        {"5M", 1e6},                 // limited to the maximum
        {"5m", 0.005},   {"-3", -1}, // limited to the minimum
        {"7 k\n3", 7e3}, {" 2E ", 1e6},   {"1.5e-3 ms", 1.5e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CRealNumberDlg dialog;
        dialog.SetRange(-1, 1e6);
        // No case expects 42, so a dialog that kept its old value instead of reading the text
        // would fail.
        dialog.SetValue(42);
        EXPECT_EQ(Run(dialog, c.typed), gui::kIdOk);
        EXPECT_EQ(dialog.Value(), c.value);
    }
    // Only the first 80 characters of the line count: the prefix beyond them is not seen.
    CRealNumberDlg dialog;
    Run(dialog, blanks + "5k");
    EXPECT_EQ(dialog.Value(), 5);
}

TEST_F(NumberDialogTest, CancelLeavesTheValue) {
    CRealNumberDlg real;
    real.SetValue(42);
    EXPECT_EQ(Run(real, "7", gui::kIdCancel), gui::kIdCancel);
    EXPECT_EQ(real.Value(), 42);

    CIntNumberDlg integer;
    integer.SetValueFromText("42");
    EXPECT_EQ(Run(integer, "7", gui::kIdCancel), gui::kIdCancel);
    EXPECT_EQ(integer.Value(), 42);
}

// The -7 lies outside the range of 0 to 10 and is still shown as it is; the range appears only in
// the label.
TEST_F(NumberDialogTest, IntegerDialogShowsRangeAndLeadingIntegerOfTheText) {
    CIntNumberDlg dialog;
    dialog.SetRange(0, 10);
    dialog.SetValueFromText("  -7 dB");
    Run(dialog, "", gui::kIdCancel);
    EXPECT_EQ(start.caption, "Integer Number Dialog");
    EXPECT_EQ(start.rangeLabel, "Range (0 to 10)");
    EXPECT_EQ(start.editText, "-7");
    EXPECT_TRUE(start.editFocused);
    EXPECT_EQ(start.selectionStart, 0);
    EXPECT_EQ(start.selectionEnd, 2);
}

// Values such as 99 leave the dialog unlimited. The button that opened it has to limit them, as
// CValueButton::EditInteger does.
TEST_F(NumberDialogTest, IntegerDialogReadsTheLeadingIntegerWithoutLimiting) {
    struct Case {
        const char* typed;
        int value;
    };
    const Case cases[] = {{"12 dB", 12}, {"  +99", 99}, {"-40000", -40000}, {" 7 ", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CIntNumberDlg dialog;
        dialog.SetRange(0, 10);
        EXPECT_EQ(Run(dialog, c.typed), gui::kIdOk);
        EXPECT_EQ(dialog.Value(), c.value);
    }
}

// A text that does not read as a number keeps the dialog open with a message that says what it
// takes, the text selected for retyping, and the value untouched.
TEST_F(NumberDialogTest, TextThatIsNoNumberKeepsTheDialogOpenAndSaysWhatItTakes) {
    struct Case {
        bool integer;
        const char* typed;
    };
    const Case cases[] = {
        {false, "abc"}, {false, "12x"},   {false, "2,5k"}, {false, "1..2"}, {false, ""},
        {false, "   "}, {false, "10 K"},  {false, "0x10"}, {false, "inf"},  {false, "5 kk"},
        {false, "- 5"}, {false, "1e3e3"}, {true, "abc"},   {true, "12x"},   {true, ""},
        {true, "2.5"},  {true, "1e3"},    {true, "2k"},    {true, "+"},     {true, "3 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.integer ? "integer " : "real ") + "\"" + c.typed + "\"");
        // All cases share one backend, so the list is emptied to let the later count of one
        // message belong to this case alone.
        backend.messageBoxes.clear();
        CRealNumberDlg real;
        CIntNumberDlg integer;
        // The cast gives both branches the common type gui::Dialog&; the two dialog classes don't
        // convert to each other. Only the chosen dialog runs, but both hold 42 and both are
        // checked afterwards.
        gui::Dialog& dialog = c.integer ? static_cast<gui::Dialog&>(integer) : real;
        real.SetValue(42);
        integer.SetValueFromText("42");
        const gui::Control* focused = nullptr;
        int selectionEnd = -2;
        // Capturing by reference works because the script runs inside DoModal, while these locals
        // still exist.
        backend.PushModalScript([&](gui::Dialog& d) {
            gui::Control& edit = d.Item(ids::number::kValueEdit);
            d.Item(ids::number::kRangeLabel).SetFocus(); // away from the field, as a click would
            edit.OperatorType(c.typed);
            d.Item(gui::kIdOk).OperatorClick();
            focused = d.FocusedControl();
            selectionEnd = edit.EditSelectionEnd();
            EXPECT_EQ(edit.Text(), c.typed); // nothing of what was typed is lost
            return 77;                       // still running: the script's answer ends it
        });
        // Getting 77 back proves that the OK click did not close the dialog, since an accepted OK
        // would have returned kIdOk.
        EXPECT_EQ(dialog.DoModal(&panel), 77);
        ASSERT_EQ(backend.messageBoxes.size(), 1u);
        EXPECT_EQ(backend.messageBoxes[0].owner, &dialog);
        EXPECT_EQ(backend.messageBoxes[0].caption, app.Title());
        EXPECT_NE(backend.messageBoxes[0].text.find(c.integer ? "whole number" : "SI prefix"),
                  std::string::npos);
        EXPECT_EQ(focused, &dialog.Item(ids::number::kValueEdit));
        // The selection reaches the end of the typed text; for an empty text that end is 0.
        EXPECT_EQ(selectionEnd, static_cast<int>(std::string(c.typed).size()));
        EXPECT_EQ(real.Value(), 42);
        EXPECT_EQ(integer.Value(), 42);
    }
}

// Both presses of OK happen in one run: "12x" is refused with the single message, then "12 k" ends
// the dialog with 12000.
TEST_F(NumberDialogTest, ARetypedNumberAfterARefusalIsTaken) {
    CRealNumberDlg dialog;
    backend.PushModalScript([](gui::Dialog& d) {
        d.Item(ids::number::kValueEdit).OperatorType("12x");
        d.Item(gui::kIdOk).OperatorClick();
        d.Item(ids::number::kValueEdit).OperatorType("12 k");
        d.Item(gui::kIdOk).OperatorClick();
        return gui::kIdCancel;
    });
    EXPECT_EQ(dialog.DoModal(&panel), gui::kIdOk);
    EXPECT_EQ(dialog.Value(), 12e3);
    EXPECT_EQ(backend.messageBoxes.size(), 1u);
}

} // namespace
} // namespace controlstest
