// The front panel as the program starts it, up to its first frame: the application object on
// the Qt backend, the start-up search (Emulated mode when nothing is found), the main frame
// and the Main panel. The Emulated-mode message box is answered at once: the operator's
// reading time is not the program's.
#include "FirstFrameWatch.h"
#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/SfpApp.h"
#include "platform/qt/QtBackend.h"
#include "resources/Bitmaps.h"
#include "resources/ResourceIds.h"

#include <QApplication>

namespace {

class AnsweringBackend final : public qtgui::QtBackend {
public:
    void MessageBox(gui::Window* /*owner*/, const std::string& /*caption*/,
                    const std::string& /*text*/) override {}
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    qtgui::QtBackend::SetApplicationIcon(resources::IconResource(resources::ids::kIdiApplication),
                                         "com.corvena.k2260sfp");
    const bench::FirstFrameWatch watch;
    AnsweringBackend backend;
    backend.SetIconProvider([](int id) { return &resources::IconResource(id); });
    CSfpApp app(backend, ParseCommandLine(TakeProgramOptions(argc, argv).commandLine));
    app.InitInstance(std::make_unique<CMainFrame>(app));
    return app.Run();
}
