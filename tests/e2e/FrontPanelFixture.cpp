/*
 * Drives the real application in-process, the way an operator would, and reads back what its
 * windows show. Start builds the application on the recording backend, hands it the main frame and
 * runs InitInstance; the accessors reach through app_ and frame_, so a test calls Start or StartOn
 * before them. Input goes through OperatorClick, OperatorType or DeliverCommand, and ProcessEvents
 * then lets Qt deliver what that queued. Modal answers are queued on backend_ before the action
 * that opens the dialog.
 */
#include "FrontPanelFixture.h"

#include "Simulator.h"
#include "app/MainFrame.h"
#include "controls/ColorButton.h"
#include "controls/FrameStatic.h"
#include "panels/MainPanelDlg.h"
#include "panels/Panel.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtFramePeer.h"
#include "resources/Bitmaps.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdlib>
#include <stdexcept>

namespace gui {
void PrintTo(const Color& color, std::ostream* out) {
    *out << '(' << int{color.red} << ", " << int{color.green} << ", " << int{color.blue} << ')';
}
} // namespace gui

namespace e2e {

namespace {

namespace number = resources::ids::number;

} // namespace

FrontPanelTest::FrontPanelTest() {
    backend_.SetIconProvider([](int id) { return &resources::IconResource(id); });
    SetResourceMap("");
}

FrontPanelTest::~FrontPanelTest() {
    // Reset by hand so that the flush below runs after the application is gone but while backend_
    // still exists; processEvents outside an event loop leaves deleteLater widgets pending.
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The environment variable outlives the test, so the constructor points it at a new file each time
// and no map from an earlier test is picked up. Call it before Start.
void FrontPanelTest::SetResourceMap(const std::string& lines) {
    const auto map = scratch_.Write("visa-resources", lines);
    ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
}

void FrontPanelTest::Start(const std::string& commandLine, LibraryLoaders loaders) {
    app_ = std::make_unique<CSfpApp>(backend_, ParseCommandLine(commandLine), std::move(loaders));
    auto frame = std::make_unique<CMainFrame>(*app_);
    // Taken before the move below empties the unique_ptr. A failed ASSERT_TRUE leaves Start alone,
    // so the calling test still goes on.
    frame_ = frame.get();
    ASSERT_TRUE(app_->InitInstance(std::move(frame)));
    ProcessEvents();
}

void FrontPanelTest::ProcessEvents(std::chrono::milliseconds duration) {
    QElapsedTimer timer;
    timer.start();
    // Runs at least one pass, even for a zero duration, and keeps polling until the time is up.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (timer.elapsed() < duration.count());
}

CMainFrame& FrontPanelTest::Frame() {
    return *frame_;
}

CMainPanelDlg& FrontPanelTest::MainPanel() {
    CPanel* panel = app_->CurrentPanel();
    // A missing panel, a missing dialog and another panel's dialog all end as null here, and the
    // throw makes the test fail.
    auto* dialog = panel != nullptr ? dynamic_cast<CMainPanelDlg*>(panel->Dialog()) : nullptr;
    if (dialog == nullptr) {
        throw std::logic_error("the Main panel is not shown");
    }
    return *dialog;
}

gui::Control& FrontPanelTest::MainItem(int id) {
    return MainPanel().Item(id);
}

gui::Control& FrontPanelTest::Item(int id) {
    CPanel* panel = App().CurrentPanel();
    if (panel == nullptr || panel->Dialog() == nullptr) {
        throw std::logic_error("no panel is shown");
    }
    return panel->Dialog()->Item(id);
}

void FrontPanelTest::StartOn(const Simulator& simulator) {
    Start("k2260-sfp /a " + simulator.SocketResource());
}

std::string FrontPanelTest::FrameText(int id) {
    auto* frame = dynamic_cast<CFrameStatic*>(MainItem(id).Handler());
    // A control of the wrong kind gives a marker text, so a comparison fails with a readable
    // message instead of a crash.
    return frame != nullptr ? frame->Text() : "<not a frame static>";
}

std::string FrontPanelTest::ButtonText(int id) {
    auto* button = dynamic_cast<CColorButton*>(MainItem(id).Handler());
    return button != nullptr ? button->Text() : "<not a value button>";
}

std::string FrontPanelTest::SelectedText(int listId) {
    const gui::Control& list = MainItem(listId);
    std::string text;
    return list.ItemText(list.Selection(), text) ? text : "<no selection>";
}

void FrontPanelTest::Command(int commandId) {
    Frame().DeliverCommand(commandId);
    ProcessEvents();
}

void FrontPanelTest::AnswerRealNumber(const std::string& text) {
    // The text is captured by value because the answer runs later, after this function has
    // returned.
    backend_.AnswerNextModal([text](gui::Dialog& dialog) {
        EXPECT_EQ(dialog.Template().id, resources::ids::kIddRealNumber);
        dialog.Item(number::kValueEdit).OperatorType(text);
        dialog.Item(gui::kIdOk).OperatorClick();
    });
}

QWidget* FrontPanelTest::TopLevelWindow() {
    auto* peer = dynamic_cast<qtgui::QtFramePeer*>(Frame().Peer());
    QWidget* window = peer != nullptr ? peer->Window() : nullptr;
    // A null window is not in the list either, so both cases return null.
    return QApplication::topLevelWidgets().contains(window) ? window : nullptr;
}

QImage FrontPanelTest::SavePicture(const std::string& fileName) {
    QWidget* window = TopLevelWindow();
    if (window == nullptr) {
        ADD_FAILURE() << "no main window to grab";
        return {};
    }
    ProcessEvents();
    const QImage picture = window->grab().toImage();
    const QString folder = QStringLiteral(K2260_PICTURES_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + "/" + QString::fromStdString(fileName)));
    return picture;
}

gui::Color FrontPanelTest::ColorAtMiddleOf(int id) {
    auto* peer = dynamic_cast<qtgui::QtControlPeer*>(MainItem(id).Peer());
    if (peer == nullptr || peer->Widget() == nullptr) {
        // Without a widget the result is a default Color and no failure is recorded.
        return {};
    }
    const QImage image = peer->Widget()->grab().toImage();
    const QColor colour = image.pixelColor(image.width() / 2, image.height() / 2);
    return {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
            static_cast<uint8_t>(colour.blue())};
}

} // namespace e2e
