/*
 * Runs the real and the integer entry dialogs modally against a scripted operator. Run queues a
 * script that copies the dialog's opening state into start, types a text and presses a button;
 * DoModal then plays it, and the test compares start, the modal result and the value left in the
 * dialog. The real dialog holds what it reads to its range, while the integer dialog shows its
 * range but lets values outside it through.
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
    // No test expects -2, so a script that never ran cannot pass for a real selection.
    int selectionStart = -2;
    int selectionEnd = -2;
};

class NumberDialogTest : public ControlsTest {
protected:
    // Runs the dialog modally: records its start, types text and presses the button.
    int Run(gui::Dialog& dialog, std::string text, int button = gui::kIdOk) {
        // The script has to be queued before DoModal, which plays it while the dialog is open.
        backend.PushModalScript([this, text = std::move(text), button](gui::Dialog& d) {
            const gui::Control& edit = d.Item(ids::number::kValueEdit);
            // Taken before OperatorType, which replaces the text and would hide what the dialog
            // opened with.
            start = {d.Template().caption,
                     d.Item(ids::number::kRangeLabel).Text(),
                     edit.Text(),
                     d.FocusedControl() == &edit,
                     edit.EditSelectionStart(),
                     edit.EditSelectionEnd()};
            d.Item(ids::number::kValueEdit).OperatorType(text);
            d.Item(button).OperatorClick();
            // Tests that press OK expect kIdOk from Run, so the click and not this return value
            // has to decide how the dialog ends.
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
    // "250 m" has five characters, so 0 to 5 selects all of it and typing replaces it.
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
    // 79 blanks and the "5" fill the 80 characters that count; the "k" is the 81st, so the result
    // is 5 and not 5000.
    const std::string blanks(79, ' ');
    const Case cases[] = {
        {"10k", 1e4},    {"10 kHz", 1e4}, {"10 Hz", 10}, {"5M", 1e6}, // limited to the maximum
        {"5m", 0.005},   {"", 0},         {"abc", 0},    {"-3", -1},  // limited to the minimum
        {"7 k\n3", 7e3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CRealNumberDlg dialog;
        dialog.SetRange(-1, 1e6);
        // No row expects 42, so a dialog that left its old value in place would fail, also for the
        // empty text, which must give 0.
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
    // The "7" is in the edit field when Cancel is pressed, so this shows that typed text reaches
    // the value only through OK.
    CRealNumberDlg real;
    real.SetValue(42);
    EXPECT_EQ(Run(real, "7", gui::kIdCancel), gui::kIdCancel);
    EXPECT_EQ(real.Value(), 42);

    CIntNumberDlg integer;
    integer.SetValueFromText("42");
    EXPECT_EQ(Run(integer, "7", gui::kIdCancel), gui::kIdCancel);
    EXPECT_EQ(integer.Value(), 42);
}

TEST_F(NumberDialogTest, IntegerDialogShowsRangeAndLeadingIntegerOfTheText) {
    CIntNumberDlg dialog;
    dialog.SetRange(0, 10);
    // -7 lies below the range set above and is still shown as it is; the blanks and the unit are
    // dropped.
    dialog.SetValueFromText("  -7 dB");
    Run(dialog, "", gui::kIdCancel);
    EXPECT_EQ(start.caption, "Integer Number Dialog");
    EXPECT_EQ(start.rangeLabel, "Range (0 to 10)");
    EXPECT_EQ(start.editText, "-7");
    EXPECT_TRUE(start.editFocused);
    EXPECT_EQ(start.selectionStart, 0);
    EXPECT_EQ(start.selectionEnd, 2);
}

TEST_F(NumberDialogTest, IntegerDialogReadsTheLeadingIntegerWithoutLimiting) {
    struct Case {
        const char* typed;
        int value;
    };
    // With a range of 0 to 10, 99 and -40000 come back unchanged, so a caller that needs the range
    // must apply it itself.
    const Case cases[] = {{"12abc", 12}, {"abc", 0}, {"  +99", 99}, {"-40000", -40000}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CIntNumberDlg dialog;
        dialog.SetRange(0, 10);
        EXPECT_EQ(Run(dialog, c.typed), gui::kIdOk);
        EXPECT_EQ(dialog.Value(), c.value);
    }
}

} // namespace
} // namespace controlstest
