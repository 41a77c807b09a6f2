/*
 * Checks the button that shows a number and opens an entry dialog to change it. ShowReal and
 * ShowInteger set its text; EditReal and EditInteger start the dialog from that text, limit a
 * confirmed entry to the button's range and show the result. For reals the button also keeps the
 * exact value behind the rounded text until another text is set. The operator's answer is a script
 * that must be queued before the edit call, since the call returns only when the dialog has ended.
 */
#include "controls/ValueButton.h"

#include "ControlsFixture.h"
#include "controls/IntNumberDlg.h"
#include "controls/RealNumberDlg.h"
#include "resources/ResourceIds.h"

#include <cstdint>
#include <string>

namespace controlstest {
namespace {

namespace ids = resources::ids;

class ValueButtonTest : public ControlsTest {
protected:
    // The panel belongs to the base fixture, so it exists before the button attaches to it and
    // outlives the button.
    ValueButtonTest() { button.Attach(panel, kValueButton); }

    // The operator types text into the open entry dialog and presses OK or Cancel.
    void Answer(std::string text, int button = gui::kIdOk) {
        // Only queues the answer, so a test calls this before EditReal or EditInteger. The text is
        // moved into the script because the script runs after this method has returned.
        backend.PushModalScript([text = std::move(text), button](gui::Dialog& dialog) {
            dialog.Item(ids::number::kValueEdit).OperatorType(text);
            dialog.Item(button).OperatorClick();
            return gui::kIdCancel;
        });
    }

    CValueButton button;
};

TEST_F(ValueButtonTest, RangesStartAtTheirDefaults) {
    EXPECT_EQ(button.RealMinimum(), -1e19);
    EXPECT_EQ(button.RealMaximum(), 1e19);
    EXPECT_EQ(button.IntMinimum(), -32768);
    EXPECT_EQ(button.IntMaximum(), 32767);
}

// The value is limited before it is formatted: 5e7 in a range up to 2e7 shows "20 M". A value
// without a prefix keeps the blank after the number, as in "1 ", and zero shows as "0.00".
TEST_F(ValueButtonTest, ShowRealLimitsToTheRangeAndPrintsThePrefix) {
    struct Case {
        double minimum, maximum, x;
        const char* shown;
    };
    const Case cases[] = {
        {-1e19, 1e19, 6e7, "60 M"}, {1, 2e7, 5e7, "20 M"},     {1, 2e7, 0.25, "1 "},
        {1e-3, 1, 1e-6, "1 m"},     {-5, 5, -400, "-5 "},      {-1e19, 1e19, 0, "0.00"},
        {0, 1e6, 1e6, "1 M"},       {0, 1e6, 2.5e-3, "2.5 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        button.SetRealRange(c.minimum, c.maximum);
        button.ShowReal(c.x);
        EXPECT_EQ(button.Text(), c.shown);
    }
}

// Unlike ShowReal, ShowInteger does not limit, so a reading outside the range stays visible to the
// operator.
TEST_F(ValueButtonTest, ShowIntegerShowsValuesOutsideTheRange) {
    button.SetIntRange(0, 10);
    button.ShowInteger(99999);
    EXPECT_EQ(button.Text(), "99999");
    button.ShowInteger(-7);
    EXPECT_EQ(button.Text(), "-7");
}

TEST_F(ValueButtonTest, EditRealStartsFromTheShownTextWithItsPrefix) {
    button.SetRealRange(1e-6, 6e7);
    button.ShowReal(6e7);
    backend.PushModalScript([](gui::Dialog& dialog) {
        // The cast to a reference throws if another kind of dialog was opened, so it checks the
        // type as well.
        auto& entry = dynamic_cast<CRealNumberDlg&>(dialog);
        EXPECT_EQ(entry.Value(), 6e7);
        EXPECT_EQ(entry.Minimum(), 1e-6);
        EXPECT_EQ(entry.Maximum(), 6e7);
        EXPECT_EQ(dialog.Item(ids::number::kValueEdit).Text(), "60 M");
        dialog.Item(ids::number::kValueEdit).OperatorType("10 kHz");
        dialog.Item(gui::kIdOk).OperatorClick();
        return gui::kIdCancel;
    });
    double out = 0;
    EXPECT_TRUE(button.EditReal(out));
    EXPECT_EQ(out, 10000);
    // The text is formatted anew from 10000, so the typed unit "Hz" does not stay on the button.
    EXPECT_EQ(button.Text(), "10 k");
    EXPECT_EQ(backend.modalRuns, std::vector<int>{ids::kIddRealNumber});
    // The text is centred on the 90 × 23 button: four characters of 6 pixels make 24, so x is (90
    // - 24) / 2 = 33, and y is (23 - 13) / 2 = 5.
    EXPECT_EQ(LastPaint(panel.Item(kValueButton)).end()[-2], "DrawText 33,5 \"10 k\"");
}

TEST_F(ValueButtonTest, EditRealLimitsAConfirmedValueToItsRange) {
    struct Case {
        double entered, expected;
        const char* shown;
    };
    const Case cases[] = {{5e3, 1e3, "1 k"}, {1e3, 1e3, "1 k"}, {-1, 2, "2 "}, {500, 500, "500 "}};
    button.SetRealRange(2, 1e3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        // Set beyond the dialog's own parsing, so only the button's limit applies.
        backend.PushModalScript([&c](gui::Dialog& dialog) {
            dynamic_cast<CRealNumberDlg&>(dialog).SetValue(c.entered);
            // Ends the dialog without pressing OK, so the edit field is not read over the value
            // just set.
            dialog.EndDialog(gui::kIdOk);
            return gui::kIdOk;
        });
        double out = 0;
        EXPECT_TRUE(button.EditReal(out));
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(button.Text(), c.shown);
    }
}

// The text shows 6 significant digits; OK on it as shown keeps the value behind it, and keeps
// it again on the next edit. Text typed, or a text set since, is read as it stands.
TEST_F(ValueButtonTest, OkOnTheShownTextKeepsTheValueShownExact) {
    struct Case {
        double shown;
        const char* typed; // nothing: OK on the text as shown
        double out;
    };
    // Typing "333.333 m" by hand equals the shown text and so counts as unchanged: the result is
    // the full 1/3, not 0.333333.
    const Case cases[] = {{0.1234567, nullptr, 0.1234567},
                          {-98765.4321, nullptr, -98765.4321},
                          {1.0 / 3, "333.333 m", 1.0 / 3},
                          {0.1234567, "2", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        button.ShowReal(c.shown);
        // The second round would fail if the first OK had replaced the exact value by its rounded
        // text, such as 0.123457 for 0.1234567.
        for (int edit = 0; edit < 2; ++edit) {
            backend.PushModalScript([&c](gui::Dialog& dialog) {
                if (c.typed != nullptr) {
                    dialog.Item(ids::number::kValueEdit).OperatorType(c.typed);
                }
                dialog.Item(gui::kIdOk).OperatorClick();
                return gui::kIdCancel;
            });
            double out = 0;
            EXPECT_TRUE(button.EditReal(out));
            EXPECT_EQ(out, c.out);
        }
    }
    button.ShowReal(0.1234567);
    // Setting a text directly drops the exact value, so the next OK reads the 42 from the text.
    button.SetText("42 ");
    backend.PushModalScript([](gui::Dialog& dialog) {
        dialog.Item(gui::kIdOk).OperatorClick();
        return gui::kIdCancel;
    });
    double out = 0;
    EXPECT_TRUE(button.EditReal(out));
    EXPECT_EQ(out, 42) << "the value behind a text set since is gone";
}

// A cancel still writes out, but with the number as it stands in the text: 6e7 is shown as "60 M"
// and gives 60. Callers must look at the false result before they treat out as a scaled value.
TEST_F(ValueButtonTest, CancelledEditRealAnswersTheLeadingNumberWithoutPrefix) {
    struct Case {
        double shown;
        double out;
    };
    const Case cases[] = {{6e7, 60}, {2.5e-3, 2.5}, {0, 0}, {-400, -400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        button.ShowReal(c.shown);
        const std::string before = button.Text();
        Answer("123", gui::kIdCancel);
        // No case expects -1, so a cancel that left out untouched would be noticed.
        double out = -1;
        EXPECT_FALSE(button.EditReal(out));
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(button.Text(), before);
    }
}

TEST_F(ValueButtonTest, EditIntegerLimitsWhatTheDialogLetsThrough) {
    button.SetIntRange(0, 100);
    button.ShowInteger(12);
    backend.PushModalScript([](gui::Dialog& dialog) {
        EXPECT_EQ(dynamic_cast<CIntNumberDlg&>(dialog).Value(), 12);
        EXPECT_EQ(dialog.Item(ids::number::kValueEdit).Text(), "12");
        dialog.Item(ids::number::kValueEdit).OperatorType("250 dB");
        dialog.Item(gui::kIdOk).OperatorClick();
        // The dialog already holds the unlimited 250 here; the 100 checked below comes from the
        // button after the dialog has closed.
        EXPECT_EQ(dynamic_cast<CIntNumberDlg&>(dialog).Value(), 250);
        return gui::kIdCancel;
    });
    std::int32_t out = 0;
    EXPECT_TRUE(button.EditInteger(out));
    EXPECT_EQ(out, 100);
    EXPECT_EQ(button.Text(), "100");

    Answer("-5");
    EXPECT_TRUE(button.EditInteger(out));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(button.Text(), "0");
    EXPECT_EQ(backend.modalRuns, (std::vector<int>{ids::kIddIntNumber, ids::kIddIntNumber}));
}

// The shown 99 exceeds the maximum of 10 and comes back unchanged, so the limit applies to
// confirmed entries only.
TEST_F(ValueButtonTest, CancelledEditIntegerKeepsTheText) {
    button.SetIntRange(0, 10);
    button.ShowInteger(99);
    Answer("5", gui::kIdCancel);
    std::int32_t out = 0;
    EXPECT_FALSE(button.EditInteger(out));
    EXPECT_EQ(out, 99);
    EXPECT_EQ(button.Text(), "99");
}

// Numbers shown and read back keep their decimal point whatever the process locale.
TEST_F(ValueButtonTest, CommaLocaleKeepsTheDecimalPoint) {
    if (!UseCommaLocale()) {
        GTEST_SKIP() << "no locale with a decimal comma is available";
    }
    button.ShowReal(2.5e-3);
    EXPECT_EQ(button.Text(), "2.5 m");
    Answer("1.5 k", gui::kIdCancel);
    double out = 0;
    EXPECT_FALSE(button.EditReal(out));
    // A reader that followed the locale would stop at the point in "2.5 m" and give 2.
    EXPECT_EQ(out, 2.5);
    Answer("1.5 k");
    EXPECT_TRUE(button.EditReal(out));
    EXPECT_EQ(out, 1500);
    EXPECT_EQ(button.Text(), "1.5 k");
    // The locale belongs to the whole process, so it is set back for the tests that run after this
    // one.
    UseCLocale();
}

} // namespace
} // namespace controlstest
