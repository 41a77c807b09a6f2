/*
 * Puts up the message box and the file dialog as blocking modal calls, and keeps a help window
 * that runs beside the program. Both modal calls first settle the real owner through ModalOwner,
 * then build an ActivationKeeper on it, so the keeper works with the widget the box is parented
 * to.
 */
#include "platform/qt/StandardDialogs.h"

#include "platform/qt/ActivationKeeper.h"
#include "platform/qt/Conversions.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QShortcut>
#include <QTextBrowser>

namespace qtgui {
namespace {

// A box opened from inside a modal dialog belongs to that dialog, which is active again when
// the box goes, rather than to the window behind it.
QWidget* ModalOwner(QWidget* owner) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : owner;
}

} // namespace

void RunMessageBox(QWidget* owner, const std::string& caption, const std::string& text) {
    owner = ModalOwner(owner);
    // Declared before the box, so it is destroyed after the box has gone.
    const ActivationKeeper keeper(owner);
    QMessageBox box(QMessageBox::Warning, ToQString(caption), ToQString(text), QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText); // messages quote instrument replies and file contents
    box.exec();
}

std::optional<std::string> RunFileDialog(QWidget* owner, const gui::FileDialogOptions& options) {
    owner = ModalOwner(owner);
    const ActivationKeeper keeper(owner);
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(options.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(options.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    const QString initial = ToQString(options.initialName);
    // An initial name of "*.txt" becomes the listing's filter and selects no file, while
    // "setup.txt" is preselected. An empty name leaves the dialog's defaults.
    if (initial.contains(QLatin1Char('*')) || initial.contains(QLatin1Char('?'))) {
        dialog.setNameFilter(initial);
    } else if (!initial.isEmpty()) {
        dialog.selectFile(initial);
    }
    // Cancelling gives nullopt. Both file modes allow a single file, so the first entry is the
    // whole answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ToStdString(dialog.selectedFiles().constFirst());
}

QWidget* ShowHelpWindow(QWidget* existing, QWidget* owner, const std::string& html) {
    // Null and a widget of another type both lead to a new window. The pointer must not outlive
    // its window, which deletes itself on closing.
    auto* browser = dynamic_cast<QTextBrowser*>(existing);
    if (browser == nullptr) {
        browser = new QTextBrowser(owner);
        // Without this flag a browser with a parent would be embedded in the owner instead of
        // standing as its own window.
        browser->setWindowFlag(Qt::Window);
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setWindowTitle(QStringLiteral("Help"));
        browser->resize(560, 480);
        // Escape closes it, as it closes a dialog.
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), browser);
        QObject::connect(close, &QShortcut::activated, browser, &QWidget::close);
    }
    browser->setHtml(ToQString(html));
    browser->show();
    browser->raise();
    browser->activateWindow();
    return browser;
}

} // namespace qtgui
