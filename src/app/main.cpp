// The program: Qt's application object, the Qt backend of the class library, and the front
// panel's application object on top of them.
#include "app/CommandLine.h"
#include "app/SfpApp.h"
#include "platform/qt/QtBackend.h"
#include "resources/Bitmaps.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    qtgui::QtBackend backend;
    backend.SetIconProvider([](int id) { return &resources::IconResource(id); });

    CSfpApp app(backend, ParseCommandLine(JoinArguments(argc, argv)));
    app.InitInstance();
    return app.Run();
}
