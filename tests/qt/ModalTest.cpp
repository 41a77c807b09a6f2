/*
 * Runs modal dialogs over a shown owner frame and checks how they end, which handlers they reach
 * and where the focus goes. DoModal blocks, so a test acts on the running dialog through
 * whileRunning, which OnInitDialog posts and the modal loop then calls. That callback has to bring
 * the dialog to an end, by EndDialog, a key or the close box, or DoModal would not return. What it
 * sees is stored in locals of the test and checked after the run.
 */
#include "QtFixture.h"
#include "TestTemplates.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace qttest {
namespace {

// An entry dialog that starts as the numeric entry dialogs do: text set, focus on the edit
// field, all of it selected.
class EntryDialog : public RecordingDialog {
public:
    EntryDialog() : RecordingDialog(EntryTemplate()) {}
    // May stay empty, in which case nothing is posted and the dialog has to be ended some other
    // way.
    std::function<void(EntryDialog&)> whileRunning;

protected:
    bool OnInitDialog() override {
        RecordingDialog::OnInitDialog();
        Item(kEdit).SetFocus();
        Item(kEdit).SetText("60 M");
        // The range 0 to -1 covers the whole text. It comes after SetText, since new text in a Qt
        // line edit drops the selection.
        Item(kEdit).SetEditSelection(0, -1);
        if (whileRunning) {
            // Runs once the modal loop is up.
            gui::Application::Current().GetBackend().Post([this] { whileRunning(*this); });
        }
        // The focus has been placed above, and the dialog is told so by false.
        return false;
    }
};

class Modal : public QtTest {
protected:
    Modal() {
        frame_.Create("Owner", TestMenu(), {40, 40, 440, 400});
        frame_.Show();
    }
    ~Modal() override { frame_.DestroyWindow(); }

    static QLineEdit* EditOf(EntryDialog& dialog) {
        // The cast gives null for another kind of widget, so kEdit has to be backed by a
        // QLineEdit.
        return dynamic_cast<QLineEdit*>(WidgetOf(dialog.Item(kEdit)));
    }

    RecordingFrame frame_;
};

TEST_F(Modal, RunEndsWithTheValueGivenToEndDialog) {
    EntryDialog dialog;
    bool wasModal = false;
    dialog.whileRunning = [&wasModal](EntryDialog& d) {
        // Has to be read inside the callback, since the dialog is no longer the modal widget once
        // DoModal has returned.
        wasModal = QApplication::activeModalWidget() == WidgetOf(d.Item(kEdit))->window();
        d.EndDialog(42);
    };
    EXPECT_EQ(dialog.DoModal(&frame_), 42);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(dialog.IsCreated());
}

TEST_F(Modal, EditStartsFocusedWithAllItsTextSelected) {
    EntryDialog dialog;
    QString selected;
    bool focused = false;
    dialog.whileRunning = [&](EntryDialog& d) {
        // Activation arrives later through the window system, and hasFocus() is true only in the
        // active window. The check is not a fatal one: that would leave the callback before
        // EndDialog and keep DoModal running.
        EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(d.Item(kEdit))->window()));
        focused = EditOf(d)->hasFocus();
        selected = EditOf(d)->selectedText();
        d.EndDialog(gui::kIdCancel);
    };
    dialog.DoModal(&frame_);
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected, QStringLiteral("60 M"));
}

struct KeyCase {
    // Becomes the last part of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    Qt::Key key;
    int result;
    int oks;
    int cancels;
};

class ModalKeys : public Modal, public testing::WithParamInterface<KeyCase> {};

TEST_P(ModalKeys, GoToTheDialogsOwnHandlers) {
    EntryDialog dialog;
    // The key goes to the edit field, which has to let it through to the dialog. Nothing else ends
    // the run, so DoModal returns only if the key's handler does its work.
    dialog.whileRunning = [](EntryDialog& d) { QTest::keyClick(EditOf(d), GetParam().key); };
    EXPECT_EQ(dialog.DoModal(&frame_), GetParam().result);
    EXPECT_EQ(dialog.oks, GetParam().oks);
    EXPECT_EQ(dialog.cancels, GetParam().cancels);
}

// Qt has separate codes for the main Return key and the keypad's Enter, so each gets its own case.
INSTANTIATE_TEST_SUITE_P(Keys, ModalKeys,
                         testing::Values(KeyCase{"Return", Qt::Key_Return, gui::kIdOk, 1, 0},
                                         KeyCase{"Enter", Qt::Key_Enter, gui::kIdOk, 1, 0},
                                         KeyCase{"Escape", Qt::Key_Escape, gui::kIdCancel, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Modal, CloseBoxGoesToOnClose) {
    EntryDialog dialog;
    dialog.whileRunning = [](EntryDialog& d) { WidgetOf(d.Item(kEdit))->window()->close(); };
    EXPECT_EQ(dialog.DoModal(&frame_), gui::kIdCancel);
    EXPECT_EQ(dialog.closes, 1);
}

TEST_F(Modal, FocusedCancelButtonTakesEnter) {
    EntryDialog dialog;
    dialog.whileRunning = [](EntryDialog& d) {
        QWidget* cancel = WidgetOf(d.Item(gui::kIdCancel));
        // With the focus on Cancel, Return has to press that button instead of the default one;
        // the count of oks staying at 0 shows it.
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancel, Qt::Key_Return);
    };
    EXPECT_EQ(dialog.DoModal(&frame_), gui::kIdCancel);
    EXPECT_EQ(dialog.oks, 0);
}

TEST_F(Modal, EndDialogDuringInitialisationEndsAtOnce) {
    class EndsEarly : public RecordingDialog {
    public:
        EndsEarly() : RecordingDialog(EntryTemplate()) {}

    protected:
        bool OnInitDialog() override {
            // Called before the modal loop is up. No callback is posted here, so the result 7 must
            // be noticed without waiting for another event.
            EndDialog(7);
            return true;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(&frame_), 7);
}

// The owner is the active window again after the run, with the focus on the widget that held
// it, and so after a message box the dialog that opened it.
TEST_F(Modal, OwnerIsActiveAgainWithTheFocusWhereItWas) {
    QWidget* window = PeerOf(frame_).Window();
    // Belongs to the client area, which deletes it along with the window.
    auto* field = new QLineEdit(PeerOf(frame_).Client());
    field->show();
    window->activateWindow();
    // The field can only take the focus once its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(field->hasFocus());

    EntryDialog dialog;
    QWidget* entryEdit = nullptr;
    bool entryActiveAfterBox = false;
    bool entryFocusAfterBox = false;
    dialog.whileRunning = [&](EntryDialog& d) {
        entryEdit = WidgetOf(d.Item(kEdit));
        EXPECT_TRUE(QTest::qWaitForWindowActive(entryEdit->window()));
        // The box is answered once it runs.
        QTimer::singleShot(0, entryEdit, [] {
            // With the box open on top of the entry dialog, the box is the active modal widget and
            // gets the key.
            if (QWidget* box = QApplication::activeModalWidget()) {
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        // Blocks until the box is answered, which is why the key press is scheduled before it.
        gui::Application::Current().MessageBox("Out of Memory");
        // Activation comes through the window system, later.
        entryFocusAfterBox = QTest::qWaitFor([entryEdit] { return entryEdit->hasFocus(); });
        // Read after the wait, because focus in the edit field implies that its window has been
        // activated.
        entryActiveAfterBox = QApplication::activeWindow() == entryEdit->window();
        d.EndDialog(gui::kIdOk);
    };
    dialog.DoModal(&frame_);
    EXPECT_TRUE(entryActiveAfterBox);
    EXPECT_TRUE(entryFocusAfterBox);
    // The owner gets its activation back through the window system as well, so this waits before
    // the active window is compared.
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    EXPECT_EQ(QApplication::activeWindow(), window);
}

} // namespace
} // namespace qttest
