/*
 * Checks that toolkit controls and the Qt widgets behind them stay in step, in both directions.
 * What the program sets on a gui::Control must show in its widget, and what the operator does with
 * mouse or keys must reach the dialog as notifications, neither lost nor doubled. Most tests act
 * on one side and look at the other, reading the notes the dialog recorded. Painting is judged by
 * pixels of grabbed widgets. The last tests destroy a dialog or a frame from inside its own
 * handler and check that the widgets are gone once Qt's deferred deletes have run.
 */
#include "QtFixture.h"
#include "TestTemplates.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/DialogUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace qttest {
namespace {

using gui::Notification;

// A panel with every kind of control inside a shown, active frame.
class DialogWidgets : public QtTest {
protected:
    // The frame must exist before the dialog is created in it, and the handler is attached before
    // Show(), so that the owner-drawn button's first paint already reaches it.
    DialogWidgets() {
        frame_.Create("Test frame", TestMenu(), {40, 30, 40 + 400, 30 + 320});
        dialog_.Create(frame_);
        dialog_.Item(kOwnerDraw).SetHandler(&handler_);
        frame_.Show();
        QWidget* window = PeerOf(frame_).Window();
        // Qt reports hasFocus() only for a widget in the active window, so the focus tests depend
        // on this wait.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Runs before the members go. They are destroyed in reverse order, handler_ first, so the
    // window has to be down before the button could ask a dead handler to paint.
    ~DialogWidgets() override { frame_.DestroyWindow(); }

    QWidget* Widget(int id) { return WidgetOf(dialog_.Item(id)); }
    template <class W>
    W* As(int id) {
        // A wrong kind fails the test by control id, but the null pointer is still returned and
        // most callers use it at once, so the id must belong to a control shown by a W.
        auto* widget = dynamic_cast<W*>(Widget(id));
        EXPECT_NE(widget, nullptr) << "control " << id;
        return widget;
    }
    // Keeps the notes of one control in the order they came, so that a focus change on another
    // control does not disturb a comparison.
    std::vector<Note> NotesOf(int id) const {
        std::vector<Note> notes;
        for (const auto& note : dialog_.notes) {
            if (note.first == id) {
                notes.push_back(note);
            }
        }
        return notes;
    }

    RecordingFrame frame_;
    RecordingDialog dialog_{EveryKindTemplate(gui::DialogKind::Child)};
    RecordingHandler handler_;
};

TEST_F(DialogWidgets, PanelSitsAtTheFrameClientOriginWithTheConvertedSize) {
    const gui::Size units = qtgui::MeasureBaseUnits(qtgui::DialogFont());
    // A base width spans 4 horizontal dialog units and a base height 8 vertical ones. With base
    // units of 8 by 16, for example, 220 by 130 units become 440 by 260 pixels.
    const QSize expected(gui::MulDiv(220, units.width, 4), gui::MulDiv(130, units.height, 8));
    QWidget* panel = Widget(kPush)->parentWidget();
    EXPECT_EQ(panel->parentWidget(), PeerOf(frame_).Client());
    EXPECT_EQ(panel->geometry(), QRect(QPoint(0, 0), expected));
    EXPECT_EQ(dialog_.ClientSize(), (gui::Size{expected.width(), expected.height()}));
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(DialogWidgets, EveryControlSitsAtItsConvertedTemplatePlace) {
    const gui::Size units = qtgui::MeasureBaseUnits(qtgui::DialogFont());
    // Walks the dialog's own controls, so a control added to the template is checked without a
    // change here.
    for (const auto& control : dialog_.Controls()) {
        const gui::ControlTemplate& t = control->Template();
        SCOPED_TRACE(testing::Message() << "control " << t.id);
        const QRect expected = qtgui::ControlRect(units, t.x, t.y, t.width, t.height);
        const QRect actual = WidgetOf(*control)->geometry();
        if (t.kind == gui::ControlKind::DropDownList || t.kind == gui::ControlKind::DropDown) {
            // The template height includes the dropped list.
            EXPECT_EQ(actual.topLeft(), expected.topLeft());
            EXPECT_EQ(actual.width(), expected.width());
            EXPECT_LT(actual.height(), expected.height());
        } else {
            EXPECT_EQ(actual, expected);
        }
    }
}

TEST_F(DialogWidgets, EachKindGetsItsWidget) {
    dialog_.Item(kEdit).SetFocus(); // a focused push button is the default for the time
    EXPECT_TRUE(As<QPushButton>(gui::kIdOk)->isDefault());
    EXPECT_FALSE(As<QPushButton>(kPush)->isDefault());
    EXPECT_EQ(As<QPushButton>(kPush)->text(), QStringLiteral("&Push"));
    EXPECT_EQ(As<QCheckBox>(kCheck)->text(), QStringLiteral("&Check"));
    // The right-to-left layout is what puts the box to the right of its label.
    EXPECT_EQ(As<QCheckBox>(kLabelLeftBox)->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(As<QCheckBox>(kCheck)->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(As<QGroupBox>(kGroup)->title(), QStringLiteral("Group"));
    EXPECT_FALSE(As<QComboBox>(kDropList)->isEditable());
    EXPECT_TRUE(As<QComboBox>(kDropDown)->isEditable());
    EXPECT_TRUE(As<QLineEdit>(kReadOnly)->isReadOnly());
    EXPECT_FALSE(As<QLineEdit>(kEdit)->isReadOnly());
    EXPECT_NE(As<QListWidget>(kList), nullptr);
    EXPECT_EQ(As<QScrollBar>(kSpin)->orientation(), Qt::Vertical);
}

TEST_F(DialogWidgets, VisibleAndEnabledFollowTheControl) {
    gui::Control& edit = dialog_.Item(kEdit);
    edit.Show(false);
    // isVisible() is true only when the parents are visible too, which is why the fixture shows
    // the frame first.
    EXPECT_FALSE(Widget(kEdit)->isVisible());
    edit.Show(true);
    EXPECT_TRUE(Widget(kEdit)->isVisible());
    edit.Enable(false);
    EXPECT_FALSE(Widget(kEdit)->isEnabled());
    edit.Enable(true);
    EXPECT_TRUE(Widget(kEdit)->isEnabled());
}

TEST_F(DialogWidgets, FocusIsQtsRealFocus) {
    dialog_.Item(kEdit).SetFocus();
    EXPECT_TRUE(Widget(kEdit)->hasFocus());
    EXPECT_TRUE(dialog_.Item(kEdit).HasFocus());
    // This time Qt alone moves the focus, as the Tab key would, so HasFocus() has to follow Qt and
    // not the last SetFocus() call.
    Widget(kPush)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(dialog_.Item(kEdit).HasFocus());
    EXPECT_TRUE(dialog_.Item(kPush).HasFocus());
}

TEST_F(DialogWidgets, PushButtonClickReachesTheDialogOnce) {
    QTest::mouseClick(Widget(kPush), Qt::LeftButton);
    // Compares the whole list, so a click reported twice fails as well as one that is lost.
    EXPECT_EQ(NotesOf(kPush), (std::vector<Note>{{kPush, Notification::Clicked}}));
    dialog_.Item(kPush).SetText("Other");
    EXPECT_EQ(As<QPushButton>(kPush)->text(), QStringLiteral("Other"));
}

TEST_F(DialogWidgets, CheckBoxShowsAndTogglesTheControlsState) {
    gui::Control& check = dialog_.Item(kCheck);
    // Starts from checked: had the widget missed this state, the click below would turn it on
    // instead of off.
    check.SetChecked(true);
    EXPECT_TRUE(As<QCheckBox>(kCheck)->isChecked());
    QTest::mouseClick(Widget(kCheck), Qt::LeftButton);
    EXPECT_FALSE(check.IsChecked());
    EXPECT_FALSE(As<QCheckBox>(kCheck)->isChecked());
    EXPECT_EQ(NotesOf(kCheck), (std::vector<Note>{{kCheck, Notification::Clicked}}));
    // No notification for what the program sets.
    check.SetChecked(true);
    EXPECT_EQ(NotesOf(kCheck).size(), 1u);
}

TEST_F(DialogWidgets, TheEnclosingGroupBoxLetsClicksThrough) {
    // The group box is later in the template and covers the check box.
    QWidget* check = Widget(kCheck);
    QWidget* panel = check->parentWidget();
    const QPoint centre = check->geometry().center();
    // childAt() gives the topmost child that accepts the mouse at that point, so it would answer
    // the group box if that took clicks.
    EXPECT_EQ(panel->childAt(centre), check);
}

TEST_F(DialogWidgets, EditShowsTheTextAndReportsTyping) {
    gui::Control& edit = dialog_.Item(kEdit);
    edit.SetText("12.5");
    auto* line = As<QLineEdit>(kEdit);
    EXPECT_EQ(line->text(), QStringLiteral("12.5"));
    // Setting the text reports a change once (the control's rule); Qt reports nothing more.
    EXPECT_EQ(NotesOf(kEdit), (std::vector<Note>{{kEdit, Notification::TextChanged}}));
    dialog_.notes.clear();

    edit.SetFocus();
    // Puts the cursor behind "12.5" with nothing selected. If the focus had selected the text, the
    // first key would replace it and the result would not be "12.57k".
    line->end(false);
    QTest::keyClicks(line, "7k");
    EXPECT_EQ(edit.Text(), "12.57k");
    // One note for each of the two keys typed.
    EXPECT_EQ(NotesOf(kEdit), (std::vector<Note>{{kEdit, Notification::TextChanged},
                                                 {kEdit, Notification::TextChanged}}));
    EXPECT_EQ(line->text(), QStringLiteral("12.57k"));
}

TEST_F(DialogWidgets, EditSelectionSelectsTheRange) {
    gui::Control& edit = dialog_.Item(kEdit);
    edit.SetText("60 M");
    // An end of -1 selects the whole text.
    edit.SetEditSelection(0, -1);
    EXPECT_EQ(As<QLineEdit>(kEdit)->selectedText(), QStringLiteral("60 M"));
    // The end is exclusive: 1 to 3 takes the characters at 1 and 2, which in "60 M" are "0" and
    // the space.
    edit.SetEditSelection(1, 3);
    EXPECT_EQ(As<QLineEdit>(kEdit)->selectedText(), QStringLiteral("0 "));
}

TEST_F(DialogWidgets, EditLosingTheFocusReportsIt) {
    dialog_.Item(kEdit).SetFocus();
    dialog_.Item(kPush).SetFocus();
    // Taking the focus leaves no note; only losing it does.
    EXPECT_EQ(NotesOf(kEdit), (std::vector<Note>{{kEdit, Notification::FocusLost}}));
}

TEST_F(DialogWidgets, DropDownListFollowsTheItemsAndReportsTheOperatorsChoice) {
    gui::Control& list = dialog_.Item(kDropList);
    list.AddString("Sine");
    list.AddString("Square");
    list.AddString("Triangle");
    list.SetSelection(1);
    auto* combo = As<QComboBox>(kDropList);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Triangle"));
    EXPECT_EQ(combo->currentIndex(), 1);
    // Filling the list and selecting by program are not the operator's choice, so they must stay
    // silent although the combo's index has moved.
    EXPECT_TRUE(NotesOf(kDropList).empty());

    list.SetFocus();
    // The key moves the choice from "Square" at 1 to "Triangle" at 2, as an operator would.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(list.Selection(), 2);
    EXPECT_EQ(NotesOf(kDropList), (std::vector<Note>{{kDropList, Notification::SelectionChanged}}));

    list.ResetContent();
    EXPECT_EQ(combo->count(), 0);
    // Emptying the combo drops its index from 2 to -1. That change comes from the program, so the
    // note from the key remains the only one.
    EXPECT_EQ(NotesOf(kDropList).size(), 1u);
}

// The focus shows on a drop-down list as a dotted mark inside its field.
TEST_F(DialogWidgets, FocusedDropDownListShowsADottedMarkInItsField) {
    gui::Control& list = dialog_.Item(kDropList);
    list.AddString("Sine");
    list.SetSelection(0);
    auto* combo = As<QComboBox>(kDropList);
    // Moves the focus elsewhere first, so that the picture to compare with has no mark.
    dialog_.Item(kEdit).SetFocus();
    ASSERT_FALSE(combo->hasFocus());
    const QImage unfocused = combo->grab().toImage();
    list.SetFocus();
    ASSERT_TRUE(combo->hasFocus());
    const QImage focused = combo->grab().toImage();
    // Along the mark's top side, one pixel inside the field (inside the 2-pixel frame): every
    // third pixel inverted.
    const int y = 3;
    int inverted = 0;
    for (int x = 6; x < focused.width() / 2; ++x) {
        const QColor a = unfocused.pixelColor(x, y);
        const QColor b = focused.pixelColor(x, y);
        // An unchanged pixel can never count as inverted: 255 - a equals a only at 127.5, which no
        // colour channel can hold.
        inverted += b.red() == 255 - a.red() && b.green() == 255 - a.green() ? 1 : 0;
    }
    // One pixel in three should be inverted, and a quarter is asked for to leave some room. In a
    // combo 126 pixels wide, x runs from 6 to 62, which is 57 pixels: about 19 inverted, at least
    // 14 required.
    EXPECT_GE(inverted, (focused.width() / 2 - 6) / 4);
}

TEST_F(DialogWidgets, DropDownListTellsNothingWhenTheShownEntryIsPickedAgain) {
    gui::Control& list = dialog_.Item(kDropList);
    list.AddString("Sine");
    list.AddString("Square");
    list.SetSelection(1);
    auto* combo = As<QComboBox>(kDropList);
    // QComboBox emits activated() even when the entry already shown is picked, so the repeated
    // pick has to be filtered out. Emitting it by hand does not move the combo's own index, so the
    // note after the second signal must come from the index it carries.
    emit combo->activated(1);
    EXPECT_TRUE(NotesOf(kDropList).empty());
    emit combo->activated(0);
    EXPECT_EQ(NotesOf(kDropList), (std::vector<Note>{{kDropList, Notification::SelectionChanged}}));
}

TEST_F(DialogWidgets, DropDownListCondensesEntriesWiderThanItsFieldUpToALimit) {
    gui::Control& list = dialog_.Item(kDropList);
    auto* combo = As<QComboBox>(kDropList);
    list.AddString("A");
    EXPECT_EQ(combo->font().stretch(), QFont::Unstretched);
    // The first width need only not widen the font; the second is far beyond any limit, so it must
    // reach the lowest stretch.
    const int stretchFor[] = {4, 40};
    int previous = QFont::Unstretched;
    for (const int repeat : stretchFor) {
        list.ResetContent();
        list.AddString("A");
        list.AddString(std::string(static_cast<size_t>(repeat), 'W'));
        SCOPED_TRACE(repeat);
        // The stretch may only fall or stay as the entry grows, starting from Unstretched, which
        // is 100, and never going below 85.
        EXPECT_LE(combo->font().stretch(), previous);
        EXPECT_GE(combo->font().stretch(), 85);
        previous = combo->font().stretch();
    }
    EXPECT_EQ(previous, 85); // far too wide: as narrow as it goes, then cut
}

TEST_F(DialogWidgets, DropDownEditTypingReachesTheControl) {
    gui::Control& drop = dialog_.Item(kDropDown);
    drop.AddString("A");
    auto* combo = As<QComboBox>(kDropDown);
    drop.SetFocus();
    // Empties the field whatever adding "A" left in it, so that the text is exactly what gets
    // typed.
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "xy");
    EXPECT_EQ(drop.Text(), "xy");
    EXPECT_EQ(combo->count(), 1);
    // By default an editable QComboBox inserts the typed text as a new item on Return, so "xy"
    // would make the count 2.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->count(), 1); // Enter adds no entry
}

TEST_F(DialogWidgets, ListBoxFollowsTheItemsAndReportsClicks) {
    gui::Control& list = dialog_.Item(kList);
    for (const char* name : {"alpha", "beta", "gamma"}) {
        list.AddString(name);
    }
    auto* widget = As<QListWidget>(kList);
    ASSERT_EQ(widget->count(), 3);
    list.SetSelection(0);
    EXPECT_EQ(widget->currentRow(), 0);
    EXPECT_TRUE(NotesOf(kList).empty());

    // visualItemRect() answers in viewport coordinates, so the clicks below go to the viewport and
    // not to the list widget itself.
    const QPoint third = widget->visualItemRect(widget->item(2)).center();
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(list.Selection(), 2);
    EXPECT_EQ(NotesOf(kList), (std::vector<Note>{{kList, Notification::SelectionChanged}}));
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, third);
    // Looks at the last note only, because a double click begins with an ordinary press that may
    // leave notes of its own.
    EXPECT_EQ(NotesOf(kList).back(), (Note{kList, Notification::DoubleClicked}));
}

TEST_F(DialogWidgets, SpinArrowsScrollOneLineEachThenEnd) {
    QWidget* spin = Widget(kSpin);
    // Two pixels from the top hits the upper arrow, and three from the bottom the lower one. Each
    // press must give one line step and its release one end.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 3));
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 3));
    EXPECT_EQ(NotesOf(kSpin), (std::vector<Note>{{kSpin, Notification::ScrollLineUp},
                                                 {kSpin, Notification::ScrollEnd},
                                                 {kSpin, Notification::ScrollLineDown},
                                                 {kSpin, Notification::ScrollEnd},
                                                 {kSpin, Notification::ScrollLineDown},
                                                 {kSpin, Notification::ScrollEnd}}));
}

TEST_F(DialogWidgets, OwnerDrawnClickReachesTheDialogExactlyOnce) {
    QWidget* button = Widget(kOwnerDraw);
    // Drops the draws made so far, so that a pressed one found below can only come from this
    // press.
    handler_.draws.clear();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialog_.Item(kOwnerDraw).IsPressed());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    // The button must already be up again when the test looks, so the pressed state ends with the
    // release itself.
    EXPECT_FALSE(dialog_.Item(kOwnerDraw).IsPressed());
    EXPECT_EQ(NotesOf(kOwnerDraw), (std::vector<Note>{{kOwnerDraw, Notification::Clicked}}));
    // The pressed state was drawn at once, while the button was held.
    const bool drewPressed = std::any_of(handler_.draws.begin(), handler_.draws.end(),
                                         [](const auto& state) { return state.pressed; });
    EXPECT_TRUE(drewPressed);
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(DialogWidgets, OwnerDrawnReleaseOutsideIsNoClick) {
    QWidget* button = Widget(kOwnerDraw);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    // The point lies 20 pixels past the right edge, yet the event still goes to the button, as Qt
    // does for the widget that took the press. The press has to end there without counting as a
    // click.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() + 20, 5));
    EXPECT_TRUE(NotesOf(kOwnerDraw).empty());
    EXPECT_FALSE(dialog_.Item(kOwnerDraw).IsPressed());
}

TEST_F(DialogWidgets, OwnerDrawnSpaceBarClicksOnRelease) {
    QWidget* button = Widget(kOwnerDraw);
    dialog_.Item(kOwnerDraw).SetFocus();
    QTest::keyPress(button, Qt::Key_Space);
    // Looked at between press and release; a check at the end alone could not tell which of the
    // two clicked.
    EXPECT_TRUE(NotesOf(kOwnerDraw).empty());
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(NotesOf(kOwnerDraw), (std::vector<Note>{{kOwnerDraw, Notification::Clicked}}));
}

TEST_F(DialogWidgets, OwnerDrawnPaintsWhatItsHandlerDraws) {
    const QImage image = Widget(kOwnerDraw)->grab().toImage();
    EXPECT_EQ(image.pixelColor(3, 3), QColor(0, 0, 200));
    // A repaint asked for now is painted before the call returns.
    handler_.draws.clear();
    // No events are processed before the count is read, so a repaint that was merely posted would
    // leave it at 0.
    dialog_.Item(kOwnerDraw).RepaintNow();
    EXPECT_EQ(handler_.draws.size(), 1u);
}

TEST_F(DialogWidgets, LabelPaintsInTheDialogsControlColours) {
    const gui::ControlColors colors = dialog_.ColorsFor(dialog_.Item(kLabel));
    const QImage image = Widget(kLabel)->grab().toImage();
    // The bottom right corner is taken as a spot that the text does not reach.
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1),
              QColor(colors.background.red, colors.background.green, colors.background.blue));
}

TEST_F(DialogWidgets, IconShowsTheProvidedBitmap) {
    gui::Bitmap picture{3, 3, std::vector<gui::Color>(9, gui::Color{10, 200, 30})};
    int askedFor = 0;
    backend_.SetIconProvider([&](int id) -> const gui::Bitmap* {
        askedFor = id;
        return &picture;
    });
    const QImage image = Widget(kIcon)->grab().toImage();
    EXPECT_EQ(askedFor, kIconResource);
    // The 3 by 3 bitmap covers the pixels 0 to 2 each way. The colour at (2, 2) but not at (3, 3)
    // shows it drawn from the corner at its own size.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(10, 200, 30));
    EXPECT_NE(image.pixelColor(3, 3), QColor(10, 200, 30));
}

} // namespace
} // namespace qttest

namespace qttest {
namespace {

// The columns where a picture has something darker than its background (text ink).
std::pair<int, int> InkColumns(const QImage& image) {
    // The bottom right pixel stands for the background, so a picture with ink in that corner would
    // be misjudged.
    const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
    // Both start outside the picture, so one without ink returns {width, -1}. Callers check that
    // the second value is not negative before they trust the range.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The margin of 60 leaves out faint edge pixels: on a background of lightness 255,
            // only those below 195 count as ink.
            if (image.pixelColor(x, y).lightness() < background.lightness() - 60) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_F(DialogWidgets, LabelShowsTheAmpersandOnlyWithoutPrefixes) {
    // "A&BC" is "A&BC" as typed, else "ABC" with B underlined: narrower.
    const auto typed = InkColumns(Widget(kLabelNoPrefix)->grab().toImage());
    const auto prefixed = InkColumns(Widget(kLabelRight)->grab().toImage());
    // A blank label must stop the test here: its range of -1 minus the width is negative, so as
    // the prefixed label it would pass the comparison below.
    ASSERT_GE(typed.second, 0);
    ASSERT_GE(prefixed.second, 0);
    EXPECT_GT(typed.second - typed.first, prefixed.second - prefixed.first + 3);
}

TEST_F(DialogWidgets, LabelAlignmentPlacesTheText) {
    const QImage left = Widget(kLabelNoPrefix)->grab().toImage();
    const QImage right = Widget(kLabelRight)->grab().toImage();
    EXPECT_LT(InkColumns(left).first, 3);
    EXPECT_GT(InkColumns(right).second, right.width() - 4);
    // Ink at the right edge alone could also come from a text filling the whole box; starting past
    // the middle shows that it was moved there.
    EXPECT_GT(InkColumns(right).first, right.width() / 2);
}

TEST_F(DialogWidgets, OneLineLabelTooWideForItsBoxIsCondensedNotWrapped) {
    // Wrapped, the box would show only the first words and leave its right part empty.
    gui::Control& label = dialog_.Item(kLabelNoPrefix);
    label.SetText("Required: A.02.00.01");
    const QImage image = Widget(kLabelNoPrefix)->grab().toImage();
    const auto [first, last] = InkColumns(image);
    EXPECT_LT(first, 3);
    // In a box 100 pixels wide, ink has to be found beyond column 75.
    EXPECT_GT(last, image.width() * 3 / 4) << first << " " << last << " of " << image.width();
}

TEST_F(DialogWidgets, DisabledLabelIsGreyed) {
    dialog_.Item(kLabelNoPrefix).Enable(false);
    const QImage image = Widget(kLabelNoPrefix)->grab().toImage();
    const gui::Color gray = backend_.GetSystemColor(gui::SystemColor::ButtonShadow);
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The darkest pixel is taken for the colour of the text, since smoothed edges blend
            // towards the lighter background. The tolerance of 8 below allows for that blending.
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
        }
    }
    EXPECT_NEAR(darkest, QColor(gray.red, gray.green, gray.blue).lightness(), 8);
}

// Paints only when asked to, else leaves the label its own text.
class OptionalPainter : public gui::ControlHandler {
public:
    bool paints = true;
    bool Paint(gui::Control& control, gui::Painter& painter) override {
        if (paints) {
            painter.FillRect(control.ClientRect(), {0, 128, 128});
        }
        // The result tells the label whether the drawing is done; on false it paints its own text.
        return paints;
    }
};

TEST_F(DialogWidgets, LabelHandlerPaintsOrLeavesThePlainText) {
    OptionalPainter handler;
    dialog_.Item(kLabelNoPrefix).SetHandler(&handler);
    QImage image = Widget(kLabelNoPrefix)->grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 128, 128));
    handler.paints = false;
    image = Widget(kLabelNoPrefix)->grab().toImage();
    EXPECT_NE(image.pixelColor(1, 1), QColor(0, 128, 128));
    // Some ink must be there: the missing fill colour alone would also fit a label left blank.
    EXPECT_GE(InkColumns(image).second, 0);
    // The handler is a local and ends with this test body, before the fixture takes the dialog
    // down, so it must be detached here.
    dialog_.Item(kLabelNoPrefix).SetHandler(nullptr);
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint point) {
    // A Qt mouse event carries the buttons held after it, so a release of the only button has
    // none.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST_F(DialogWidgets, OwnerDrawnDoubleClickIsTwoClicks) {
    QWidget* button = Widget(kOwnerDraw);
    const QPoint inside(4, 4);
    // Qt delivers the second press of a double click as MouseButtonDblClick in place of a plain
    // press. A button that ignored it would have no press for the last release and report only one
    // click.
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                      QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        SendMouse(button, type, inside);
    }
    EXPECT_EQ(NotesOf(kOwnerDraw), (std::vector<Note>{{kOwnerDraw, Notification::Clicked},
                                                      {kOwnerDraw, Notification::Clicked}}));
}

TEST_F(DialogWidgets, DropDownEditShowsTheSelectedEntry) {
    gui::Control& drop = dialog_.Item(kDropDown);
    drop.AddString("Alpha");
    drop.AddString("Beta");
    drop.SetSelection(1);
    // A selection made by program has to fill the widget's edit field as well as the control's own
    // text.
    EXPECT_EQ(As<QComboBox>(kDropDown)->lineEdit()->text(), QStringLiteral("Beta"));
    EXPECT_EQ(drop.Text(), "Beta");
}

TEST_F(DialogWidgets, EnterAndEscapeInAPanelGoToItsHandlers) {
    dialog_.Item(kEdit).SetFocus();
    QTest::keyClick(Widget(kEdit), Qt::Key_Return);
    EXPECT_EQ(dialog_.oks, 1);
    // Shown and focused again, so that Escape reaches the edit field whether or not handling Enter
    // hid the panel.
    dialog_.Show(true);
    dialog_.Item(kEdit).SetFocus();
    QTest::keyClick(Widget(kEdit), Qt::Key_Escape);
    EXPECT_EQ(dialog_.cancels, 1);
}

// Takes its own window down from inside the click, as a panel switch does.
class SelfDestroyingDialog : public RecordingDialog {
public:
    using RecordingDialog::RecordingDialog;

protected:
    void OnNotify(gui::Control& control, gui::Notification notification) override {
        // Records the note before the window goes, so the test can still count it afterwards.
        RecordingDialog::OnNotify(control, notification);
        if (control.Id() == kPush || control.Id() == kCheck || control.Id() == kOwnerDraw) {
            DestroyWindow();
        }
    }
};

TEST_F(QtTest, ControlsMayTakeTheirDialogDownFromTheirOwnHandlers) {
    RecordingFrame frame;
    frame.Create("Frame", TestMenu(), {20, 20, 420, 320});
    frame.Show();
    for (int id : {kPush, kCheck, kOwnerDraw}) {
        SCOPED_TRACE(testing::Message() << "control " << id);
        // Each round needs a fresh dialog, since the click destroys its window.
        SelfDestroyingDialog dialog(EveryKindTemplate(gui::DialogKind::Child));
        ASSERT_TRUE(dialog.Create(frame));
        // A QPointer turns null when Qt deletes the widget, so it can still be asked after the
        // dialog has gone.
        QPointer<QWidget> widget = WidgetOf(dialog.Item(id));
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_FALSE(dialog.IsCreated());
        // Taking the window down must not add notes of its own, such as one for a lost focus.
        EXPECT_EQ(dialog.notes.size(), 1u);
        // The widget is still handling its mouse event when the dialog goes, so its deletion has
        // to wait. Deferred deletes are left to the event loop, which the test replaces by sending
        // them by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(widget.isNull());
    }
    frame.DestroyWindow();
}

TEST_F(QtTest, FrameMayGoFromInsideItsMenuCommand) {
    class ExitingFrame : public RecordingFrame {
    protected:
        // Destroys the frame on whatever command arrives, so it does not matter which one the menu
        // entry below sends.
        void OnCommand(int /*commandId*/) override { DestroyWindow(); }
    } frame;
    frame.Create("Frame", TestMenu(), {20, 20, 420, 320});
    QPointer<QWidget> window = PeerOf(frame).Window();
    // Triggers the third entry of the first menu, so the menu bar that sent the command is taken
    // down while its action is still running.
    PeerOf(frame).MenuBar()->actions().at(0)->menu()->actions().at(2)->trigger();
    EXPECT_FALSE(frame.IsCreated());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace qttest
