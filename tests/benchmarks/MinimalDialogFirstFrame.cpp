// The yardstick of the front panel's start: the least a Qt Widgets program does to show one
// dialog with a label, an edit field, a list and two buttons, up to its first frame. With
// --stay it goes on running, for a watcher that ends it once it has seen the frame.
#include "FirstFrameWatch.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <optional>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    std::optional<bench::FirstFrameWatch> watch;
    if (!stay) {
        watch.emplace();
    }
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Dialog"));
    dialog.resize(270, 300);
    auto* label = new QLabel(QStringLiteral("Frequency:"), &dialog);
    label->setGeometry(10, 10, 80, 20);
    auto* edit = new QLineEdit(QStringLiteral("1 k"), &dialog);
    edit->setGeometry(100, 10, 80, 20);
    auto* list = new QComboBox(&dialog);
    list->addItems({QStringLiteral("Sine"), QStringLiteral("Square")});
    list->setGeometry(100, 40, 80, 20);
    (new QPushButton(QStringLiteral("OK"), &dialog))->setGeometry(10, 260, 75, 25);
    (new QPushButton(QStringLiteral("Cancel"), &dialog))->setGeometry(100, 260, 75, 25);
    dialog.show();
    return QApplication::exec();
}
