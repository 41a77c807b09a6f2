#include <QGuiApplication>
#include <gtest/gtest.h>

// The tests measure the dialog font as the program does, so they need Qt's font database: on
// the offscreen platform here, whatever display the program under test shows its windows on.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
