/*
 * Checks what the backend offers besides frames and panels: message boxes, file dialogs, the help
 * window, the wait cursor, system colours, posted tasks and the desktop size. Calls that open a
 * modal window block, so a test first hands a check to OnModal; the call's own loop runs it, and
 * it inspects and closes the Qt dialog. The other calls return at once and are examined directly,
 * with Qt's event queue run by hand where work is deferred.
 */
#include "QtFixture.h"
#include "TestTemplates.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace qttest {
namespace {

class Services : public QtTest {
protected:
    Services() {
        frame_.Create("Owner", TestMenu(), {40, 40, 440, 400});
        frame_.Show();
        // MessageBox takes its owner from the main window and its caption from the title, so both
        // are set before a test runs.
        application_.SetMainWindow(&frame_);
        application_.SetTitle("Corvena K2260 Soft Front Panel");
    }
    ~Services() override { frame_.DestroyWindow(); }

    // Runs check on the modal window that the next call opens, once its loop is up.
    template <class W>
    void OnModal(std::function<void(W&)> check) {
        // The task holds its own copy of check, since the parameter is gone when it runs. Locals
        // that check refers to stay valid, because the test is still inside the blocking call.
        backend_.Post([check] {
            auto* window = dynamic_cast<W*>(QApplication::activeModalWidget());
            // A fatal check leaves only this task, not the test, and keeps check from being called
            // without a window.
            ASSERT_NE(window, nullptr);
            check(*window);
        });
    }

    RecordingFrame frame_;
};

TEST_F(Services, MessageBoxHasTheCaptionTheTextAndOnlyOk) {
    QString caption, text;
    QMessageBox::StandardButtons buttons;
    QWidget* owner = nullptr;
    OnModal<QMessageBox>([&](QMessageBox& box) {
        // The values are copied out while the box exists and compared after it has closed.
        caption = box.windowTitle();
        text = box.text();
        buttons = box.standardButtons();
        owner = box.parentWidget();
        // Ends the box's loop; MessageBox returns only after this.
        box.accept();
    });
    application_.MessageBox("Time Out !");
    EXPECT_EQ(caption, QStringLiteral("Corvena K2260 Soft Front Panel"));
    EXPECT_EQ(text, QStringLiteral("Time Out !"));
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_EQ(owner, PeerOf(frame_).Window());
}

TEST_F(Services, OpenDialogAnswersTheChosenFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("segment.txt"));
    // The dialog accepts existing files only, so an empty one is made first. The temporary QFile
    // closes it at the end of the statement.
    QFile(path).open(QIODevice::WriteOnly);
    OnModal<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        // A native dialog would not be driven by the widget calls below.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("*.*")});
        dialog.selectFile(path);
        static_cast<QDialog&>(dialog).accept(); // public in QDialog
    });
    EXPECT_EQ(backend_.ChooseFile(&frame_, {}), std::optional<std::string>(path.toStdString()));
}

TEST_F(Services, SaveDialogAsksBeforeOverwritingOnlyWhenTold) {
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirm" : "no confirm");
        // Starts as the wrong answer, so the comparison at the end fails if the callback does not
        // run.
        bool confirms = !confirm;
        OnModal<QFileDialog>([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            // Qt's option is the negative one: set means that no question is asked, hence the
            // inversion.
            confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            // Cancelling makes ChooseFile answer nullopt, so no file is needed for this test.
            dialog.reject();
        });
        gui::FileDialogOptions options;
        options.save = true;
        options.confirmOverwrite = confirm;
        EXPECT_EQ(backend_.ChooseFile(&frame_, options), std::nullopt);
        EXPECT_EQ(confirms, confirm);
    }
}

TEST_F(Services, HelpStaysUpInOneWindowTitledHelp) {
    backend_.ShowHelp(&frame_, "<h1>Contents</h1><p>First</p>");
    auto* help = dynamic_cast<QTextBrowser*>(backend_.HelpWindow());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Help"));
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("First")));
    // Help is not modal: ShowHelp has returned while the window stays open, so no OnModal is
    // needed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    backend_.ShowHelp(&frame_, "<p>Second</p>");
    // The same pointer shows that the open window is used again for the second text.
    EXPECT_EQ(backend_.HelpWindow(), help);
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Second")));

    help->close();
    // Closing only schedules the deletion, and processEvents would not carry it out here, so the
    // deferred deletes are sent explicitly. The help pointer is dangling from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(backend_.HelpWindow(), nullptr);
}

TEST_F(Services, EscapeClosesHelp) {
    backend_.ShowHelp(&frame_, "<p>Contents</p>");
    QWidget* help = backend_.HelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(backend_.HelpWindow(), nullptr);
}

TEST_F(Services, WaitCursorIsTheOverrideCursorWhileShown) {
    application_.BeginWaitCursor();
    // Wait cursors nest. After two begins the first end leaves one level, so the cursor stays, and
    // the second end removes it.
    application_.BeginWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    application_.EndWaitCursor();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    application_.EndWaitCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Services, SystemColoursDrawThreeDimensionalEdges) {
    // A plain sum of the channels is enough to put the shades in order: pure green gives 255 and
    // white 765.
    const auto lightness = [](gui::Color c) { return c.red + c.green + c.blue; };
    const gui::Color face = backend_.GetSystemColor(gui::SystemColor::ButtonFace);
    EXPECT_LT(lightness(backend_.GetSystemColor(gui::SystemColor::ButtonShadow)), lightness(face));
    EXPECT_GT(lightness(backend_.GetSystemColor(gui::SystemColor::ButtonHighlight)),
              lightness(face));
}

TEST_F(Services, PostedTasksRunAfterTheCurrentEventInOrder) {
    std::vector<int> order;
    backend_.Post([&order] { order.push_back(1); });
    backend_.Post([&order] { order.push_back(2); });
    // Post only queues, even when called from the thread that runs the tasks.
    EXPECT_TRUE(order.empty());
    // One pass through the event queue has to run both tasks, first posted first.
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Services, DesktopSizeIsTheScreens) {
    const gui::Size desktop = backend_.DesktopSize();
    EXPECT_EQ(desktop.width, QGuiApplication::primaryScreen()->geometry().width());
    EXPECT_GT(desktop.height, 0);
}

} // namespace
} // namespace qttest
