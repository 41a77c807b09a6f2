/*
 * Draws the panel's controls and number dialogs on real widgets, saves pictures of them and checks
 * a few pixels, texts and sizes. The panel tests open a panel, attach control objects to its items
 * through Attached, set their states and then grab the frame. The dialog tests work the other way
 * round: since a modal loop blocks the caller, they first queue a task with WhenModalIsUp, which
 * grabs and closes the dialog from inside that loop, and check the results once the call returns.
 */
#include "PanelFixture.h"
#include "controls/BitmapStatic.h"
#include "controls/FrameStatic.h"
#include "controls/IntNumberDlg.h"
#include "controls/LedIndicator.h"
#include "controls/Palette.h"
#include "controls/RealNumberDlg.h"
#include "controls/ToggleButton.h"
#include "controls/ValueButton.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace qtctest {
namespace {

namespace ids = resources::ids;
namespace main = resources::ids::main;
namespace number = resources::ids::number;

// Raised and sunken differ only in the order of the two edge colours: raised passes highlight
// first and shadow second, sunken the reverse.
std::unique_ptr<CFrameStatic> Frame(int fill, int text, bool raised) {
    const int edge1 = raised ? palette::kButtonHighlight : palette::kButtonShadow;
    const int edge2 = raised ? palette::kButtonShadow : palette::kButtonHighlight;
    return std::make_unique<CFrameStatic>(GetPaletteColor(fill), GetPaletteColor(text),
                                          GetPaletteColor(edge1), GetPaletteColor(edge2));
}

// The control objects of one picture; they go before the panel's controls do.
class Attached {
public:
    // Attaches the object to the dialog's item, keeps it and returns it under its own type, so
    // that a call such as SetText can follow directly.
    template <typename T>
    T& Add(std::unique_ptr<T> object, gui::Dialog& dialog, int id) {
        // Taken before the move empties the pointer. The reference stays good as the vector grows,
        // since only the pointers move, not the objects.
        T& attached = *object;
        attached.Attach(dialog, id);
        objects_.push_back(std::move(object));
        return attached;
    }

private:
    std::vector<std::unique_ptr<CAttachedControl>> objects_;
};

// The button of a modal dialog with the text, or nullptr.
QPushButton* ButtonOf(QWidget* window, const QString& text) {
    // findChildren searches the whole tree below the window. The text must match exactly, so a
    // caption holding an ampersand mark isn't found by its plain form.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

using Pictures = PanelTest;

TEST_F(Pictures, MainPanelAsTheOperatorSeesIt) {
    gui::Dialog& panel = OpenPanel(ids::kIddMainPanel);
    Attached objects;
    objects.Add(Frame(palette::kTeal, palette::kBlack, true), panel, main::kTopBox);
    objects.Add(Frame(palette::kLightGrey, palette::kBlack, true), panel, main::kBodyFrame);
    objects.Add(Frame(palette::kLightGrey, palette::kBlack, true), panel, main::kSettingsFrame);
    objects.Add(Frame(palette::kLightGrey, palette::kBlack, false), panel, main::kInstrumentRow);
    objects.Add(std::make_unique<CBitmapStatic>(ids::kIdbMakerLogo), panel, main::kMakerLogo);
    objects.Add(std::make_unique<CBitmapStatic>(ids::kIdbPlugAndPlayLogo), panel,
                main::kPlugAndPlayLogo);
    objects.Add(std::make_unique<CLedIndicator>(gui::Color{0, 255, 0},
                                                GetPaletteColor(palette::kLightGrey)),
                panel, main::kActiveLamp);
    objects.Add(Frame(palette::kWhite, palette::kBlack, false), panel, main::kSlotBox).SetText("8");
    objects.Add(Frame(palette::kWhite, palette::kBlack, false), panel, main::kResourceBox)
        .SetText("GPIB-VXI0::8::INSTR");
    objects.Add(std::make_unique<CValueButton>(), panel, main::kFixedFreq).ShowReal(1e6);
    objects.Add(std::make_unique<CValueButton>(), panel, main::kAmplitude).ShowReal(0.25);
    objects.Add(std::make_unique<CValueButton>(), panel, main::kOffset).ShowReal(0);
    objects
        .Add(std::make_unique<CToggleButton>(ids::str::kPolarityPositive,
                                             ids::str::kPolarityNegative),
             panel, main::kPolarity)
        .SetState(0);
    objects
        .Add(std::make_unique<CToggleButton>(ids::str::kOutputImpedance50Ohms,
                                             ids::str::kOutputImpedance75Ohms),
             panel, main::kOutputImpedance)
        .SetState(0);
    objects
        .Add(std::make_unique<CToggleButton>(ids::str::kOutputOff, ids::str::kOutputOn), panel,
             main::kOutput)
        .SetState(1);
    const std::pair<int, int> lists[] = {{main::kFunction, ids::str::kFunctionSquare},
                                         {main::kFreqMode, ids::str::kFreqModeContinuous},
                                         {main::kAmplitudeUnit, ids::str::kUnitsVolts},
                                         {main::kFilter, ids::str::kFilter10MHz}};
    // Each list gets just the one entry to show, so that entry has index 0 and is the one
    // selected.
    for (const auto& [list, entry] : lists) {
        panel.Item(list).AddString(resources::LoadString(entry));
        panel.Item(list).SetSelection(0);
    }
    panel.Item(main::kApplyLoad).SetChecked(true);

    const QImage picture = GrabFrame();
    EXPECT_TRUE(SavePicture(picture, "qtcontrols-main-panel.png"));
    // GrabFrame covers the whole window, while dialog units count from the panel's corner, so the
    // client widget's position is added. The top box spans units 5 to 39 downwards: 40 lies just
    // below it and 20 inside.
    const QPoint client = PeerOf(frame_).Client()->pos();
    // Dark grey between the top box and the body frame, teal inside the top box.
    EXPECT_EQ(picture.pixelColor(client + DialogUnitsToPixels(90, 40, 0, 0).topLeft()),
              QColor(64, 64, 64));
    EXPECT_EQ(picture.pixelColor(client + DialogUnitsToPixels(100, 20, 0, 0).topLeft()),
              QColor(0, 128, 128));
}

TEST_F(Pictures, GalleryOfTheControls) {
    // The numbers need only differ within this template; each group starts at a round number and
    // counts on, so kRaised is 11 and kToggleOff 32.
    enum : int {
        kTitle = 10,
        kRaised,
        kSunken,
        kLogoBox,
        kText,
        kValue1 = 20,
        kValue2,
        kValue3,
        kToggle0 = 30,
        kToggle1,
        kToggleOff,
        kLampGreen = 40,
        kLampGrey,
        kLogo1 = 50,
        kLogo2
    };
    gui::DialogTemplate gallery;
    gallery.id = 900;
    gallery.kind = gui::DialogKind::Child;
    gallery.width = 180;
    gallery.height = 150;
    // Places are dialog units in a panel of 180 × 150. The text stays empty: what the picture
    // shows comes from the objects attached below.
    auto add = [&gallery](int id, gui::ControlKind kind, int x, int y, int w, int h) {
        gallery.controls.push_back({id, kind, x, y, w, h, "", gui::style::kTabStop, 0});
    };
    using gui::ControlKind;
    add(kTitle, ControlKind::Label, 4, 4, 172, 14);
    add(kRaised, ControlKind::Label, 4, 22, 84, 24);
    add(kSunken, ControlKind::Label, 92, 22, 84, 24);
    add(kValue1, ControlKind::OwnerDrawButton, 4, 52, 54, 12);
    add(kValue2, ControlKind::OwnerDrawButton, 62, 52, 54, 12);
    add(kValue3, ControlKind::OwnerDrawButton, 120, 52, 56, 12);
    add(kToggle0, ControlKind::OwnerDrawButton, 4, 70, 54, 14);
    add(kToggle1, ControlKind::OwnerDrawButton, 62, 70, 54, 14);
    add(kToggleOff, ControlKind::OwnerDrawButton, 120, 70, 56, 14);
    add(kLampGreen, ControlKind::OwnerDrawButton, 4, 90, 16, 12);
    add(kLampGrey, ControlKind::OwnerDrawButton, 24, 90, 16, 12);
    add(kText, ControlKind::Label, 48, 90, 128, 12);
    add(kLogoBox, ControlKind::Label, 2, 108, 176, 34);
    add(kLogo1, ControlKind::Label, 8, 112, 86, 26);
    add(kLogo2, ControlKind::Label, 120, 112, 52, 26);

    gui::Dialog& dialog = OpenPanel(gallery);
    Attached objects;
    objects.Add(Frame(palette::kTeal, palette::kBlack, false), dialog, kTitle)
        .SetText("Title strip");
    objects.Add(Frame(palette::kLightGrey, palette::kBlack, true), dialog, kRaised)
        .SetText("Raised");
    objects.Add(Frame(palette::kLightGrey, palette::kBlack, false), dialog, kSunken)
        .SetText("Sunken");
    objects.Add(Frame(palette::kWhite, palette::kBlack, false), dialog, kText)
        .SetText("GPIB-VXI0::8::INSTR");
    objects.Add(Frame(palette::kTeal, palette::kBlack, true), dialog, kLogoBox);
    auto& value1 = objects.Add(std::make_unique<CValueButton>(), dialog, kValue1);
    value1.SetRealRange(1e-6, 6e7);
    value1.ShowReal(1e9); // limited to the range: 60 M
    objects.Add(std::make_unique<CValueButton>(), dialog, kValue2).ShowReal(-0.25);
    objects.Add(std::make_unique<CValueButton>(), dialog, kValue3).ShowInteger(-32768);
    objects
        .Add(std::make_unique<CToggleButton>(ids::str::kOutputOff, ids::str::kOutputOn), dialog,
             kToggle0)
        .SetState(0);
    objects
        .Add(std::make_unique<CToggleButton>(ids::str::kOutputOff, ids::str::kOutputOn), dialog,
             kToggle1)
        .SetState(1);
    objects
        .Add(std::make_unique<CToggleButton>(ids::str::kPolarityPositive,
                                             ids::str::kPolarityNegative),
             dialog, kToggleOff)
        .SetState(0);
    // Disabled before the grab, so the picture shows a disabled toggle beside two enabled ones.
    dialog.Item(kToggleOff).Enable(false);
    objects.Add(std::make_unique<CLedIndicator>(gui::Color{0, 255, 0},
                                                GetPaletteColor(palette::kLightGrey)),
                dialog, kLampGreen);
    objects.Add(std::make_unique<CLedIndicator>(GetPaletteColor(palette::kDarkGrey),
                                                GetPaletteColor(palette::kLightGrey)),
                dialog, kLampGrey);
    objects.Add(std::make_unique<CBitmapStatic>(ids::kIdbMakerLogo), dialog, kLogo1);
    objects.Add(std::make_unique<CBitmapStatic>(ids::kIdbPlugAndPlayLogo), dialog, kLogo2);

    const QImage picture = GrabFrame();
    EXPECT_TRUE(SavePicture(picture, "qtcontrols-gallery.png"));
    // 1e9 lies above the top of the range, so 6e7 is what shows: 60 million, written with an M.
    // Asking the control checks the text without reading pixels.
    EXPECT_EQ(value1.Text(), "60 M");
}

// Runs the task once the modal loop of the next dialog is up, with the dialog's window.
void WhenModalIsUp(gui::Backend& backend, std::function<void(QWidget* window)> task) {
    // Has to be called before the modal loop starts: the task waits in the backend's queue until
    // that loop runs it. It is moved into the closure, so it outlives this call, but whatever it
    // captures by reference must live until it has run.
    backend.Post([task = std::move(task)] {
        QWidget* window = QApplication::activeModalWidget();
        // ASSERT_NE leaves just this closure, so the task never gets a null window.
        ASSERT_NE(window, nullptr);
        // A new window is exposed and activated by events still to come; the focus check and the
        // clicks rely on both having happened.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        task(window);
    });
}

TEST_F(Pictures, RealNumberDialogShowsItsRangeAndTheValueSelected) {
    gui::Dialog& panel = OpenPanel(ids::kIddMainPanel);
    CRealNumberDlg dialog;
    dialog.SetRange(1e-6, 6e7);
    dialog.SetValue(6e7);
    QImage picture;
    QString selected;
    bool editFocused = false;
    // DoModal returns once the dialog is closed, so the closure fills these locals first and the
    // expectations below read them afterwards.
    WhenModalIsUp(backend_, [&](QWidget* window) {
        auto* edit = dynamic_cast<QLineEdit*>(WidgetOf(dialog.Item(number::kValueEdit)));
        // Selection and focus are read as the dialog opened, before the click can change either.
        selected = edit->selectedText();
        editFocused = edit->hasFocus();
        picture = window->grab().toImage();
        // One branch or the other ends the dialog; without that DoModal wouldn't return and the
        // test would hang.
        if (QPushButton* cancel = ButtonOf(window, QStringLiteral("Cancel"))) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else {
            dialog.EndDialog(gui::kIdCancel);
        }
    });
    EXPECT_EQ(dialog.DoModal(&panel), gui::kIdCancel);
    EXPECT_EQ(dialog.Value(), 6e7);
    EXPECT_EQ(selected, QStringLiteral("60 M"));
    EXPECT_TRUE(editFocused);
    // A null picture means the closure never got a picture from the grab, and its size and the
    // saved file would say nothing.
    ASSERT_FALSE(picture.isNull());
    // grab draws the widget without the window system's title bar and border, so the size is the
    // template's own 190 × 122 units.
    EXPECT_EQ(picture.size(), DialogUnitsToPixels(0, 0, 190, 122).size());
    EXPECT_TRUE(SavePicture(picture, "qtcontrols-real-number.png"));
}

// The road through a value button: its integer opens the dialog, the typed one comes back.
TEST_F(Pictures, IntegerNumberDialogFromAValueButton) {
    gui::Dialog& panel = OpenPanel(ids::kIddMainPanel);
    CValueButton button;
    button.Attach(panel, main::kAmplitude);
    button.SetIntRange(0, 100);
    button.ShowInteger(12);
    QImage picture;
    // Queued first because EditInteger runs the dialog's modal loop and returns after it closes.
    WhenModalIsUp(backend_, [&](QWidget* window) {
        picture = window->grab().toImage();
        QLineEdit* edit = window->findChild<QLineEdit*>();
        if (edit != nullptr) {
            // 420 lies above the top of 100, so the result shows that the range applies to typed
            // numbers too.
            QTest::keyClicks(edit, QStringLiteral("420"));
        }
        // Without an OK button the window is closed instead, so that the modal loop still ends.
        if (QPushButton* ok = ButtonOf(window, QStringLiteral("OK"))) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            window->close();
        }
    });
    std::int32_t value = 0;
    EXPECT_TRUE(button.EditInteger(value));
    // Typed over the selected 12; limited to the button's range.
    EXPECT_EQ(value, 100);
    EXPECT_EQ(button.Text(), "100");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), DialogUnitsToPixels(0, 0, 215, 95).size());
    EXPECT_TRUE(SavePicture(picture, "qtcontrols-int-number.png"));
}

} // namespace
} // namespace qtctest
