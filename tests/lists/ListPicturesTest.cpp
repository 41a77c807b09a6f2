// Pictures of the segment list panel with a loaded file, the waveform display and the
// Currently Defined Lists dialog, drawn by the Qt backend on the offscreen platform, for a look
// by eye. The application runs in Live mode on the fake driver, so no message box stops it.
#include "app/MainFrame.h"
#include "app/SfpApp.h"
#include "controls/WaveformDlg.h"
#include "lists/DefinedListsDlg.h"
#include "lists/ListFileIo.h"
#include "lists/SegmentFile.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtDialogPeer.h"
#include "platform/qt/QtFramePeer.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "support/AppFixture.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace {

namespace ids = resources::ids;

// Creates the folder before saving, since QImage does not make missing folders. False means that
// either step failed.
bool SavePicture(const QImage& picture, const char* fileName) {
    const QString folder = QStringLiteral(K2260_PICTURES_DIR);
    return QDir().mkpath(folder) && picture.save(folder + QLatin1Char('/') + fileName);
}

// Needs a dialog that has already been created on the Qt backend, because the peer is used at
// once.
QWidget* WidgetOf(const gui::Dialog& dialog) {
    return dynamic_cast<qtgui::QtDialogPeer*>(dialog.Peer())->Widget();
}

// Only exact matches count, so pixels blended by smoothing are left out. The tests therefore
// compare against lower bounds, not exact totals.
int CountColor(const QImage& image, const QColor& color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

class ListPictures : public ::testing::Test {
protected:
    ListPictures() {
        FakeResource resource;
        resource.descriptor = apptest::kResource;
        resource.slot = apptest::kSlot;
        visa_.resources.push_back(resource);
        // The fake driver is one instance shared by the tests in the process, so earlier answers
        // are cleared before this fixture sets its own. They must be in place before InitInstance,
        // which starts the application in Live mode.
        driver_.Clear();
        driver_.texts = {{"SOUR:FUNC?", "USER"}, {"SOUR:FREQ:MODE? ", "CW"}};
        driver_.numbers = {{"VOLT?", 1}, {"OUTP:STAT?", 1}, {"OUTP2:STAT:ACT?", 1}};
        // The application gets its libraries through these two loaders. The first chains the
        // driver's VISA entries with those of the fake VISA, and the second hands out the driver's
        // own entries.
        app_ = std::make_unique<CSfpApp>(
            backend_, CommandLineOptions{apptest::kResource, false, false},
            LibraryLoaders{[this]() -> std::unique_ptr<dynlib::EntryResolver> {
                               return std::make_unique<apptest::ChainedEntries>(
                                   std::vector<dynlib::EntryTable>{driver_.visaEntries,
                                                                   visa_.Entries()});
                           },
                           [this]() -> std::unique_ptr<dynlib::EntryResolver> {
                               return std::make_unique<dynlib::EntryTable>(driver_.driverEntries);
                           }});
        auto frame = std::make_unique<CMainFrame>(*app_);
        // The plain pointer is taken before ownership of the frame moves to the application.
        frame_ = frame.get();
        app_->InitInstance(std::move(frame));
    }
    ~ListPictures() override {
        // The window goes first, while the application that owns the frame still exists.
        if (frame_ != nullptr && frame_->IsCreated()) {
            frame_->DestroyWindow();
        }
        app_.reset();
        driver_.Clear();
        // Qt deletes objects marked with deleteLater only when that event is delivered. No event
        // loop runs between tests, so the events are sent here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A segment file of one sine period and a half-amplitude step, as an operator keeps one.
    void LoadSegmentFile() {
        std::string text;
        for (int k = 0; k < 40; ++k) {
            // The step covers the last quarter: at k = 10 the value is the peak 0.8, and at k = 30
            // the trough of -0.8 is lifted to -0.3.
            const double v = 0.8 * std::sin(2 * std::numbers::pi * k / 40) + (k >= 30 ? 0.5 : 0);
            // The comma goes before each value except the first, because a trailing one would add
            // a forty-first point of 0.
            text += (k ? "," : "") + std::to_string(v);
        }
        const std::string path = QDir::tempPath().toStdString() + "/k2260-picture-seg.txt";
        ASSERT_TRUE(WriteListFile(path, text).ok);
        std::string read;
        ASSERT_TRUE(ReadListFile(path, read).ok);
        ASSERT_TRUE(ReadSegmentText(read, app_->Segment()));
        QDir().remove(QString::fromStdString(path));
        // The file text holds only values, so the name has to be set separately.
        app_->Segment().name = "SINE40";
    }

    QWidget* FrameWindow() const {
        return dynamic_cast<qtgui::QtFramePeer*>(frame_->Peer())->Window();
    }

    // The application is declared after the backend and the fakes it uses, so they are built
    // before it and outlive it.
    qtgui::QtBackend backend_;
    FakeVisa visa_;
    FakeDriver& driver_ = FakeDriver::Instance();
    std::unique_ptr<CSfpApp> app_;
    // The application's main frame, owned by it.
    CMainFrame* frame_ = nullptr;
};

TEST_F(ListPictures, SegmentListPanelWithALoadedFile) {
    LoadSegmentFile();
    frame_->ShowPanel(resources::LoadString(ids::str::kSegListPanelName));
    // The picture is taken only after the window has been exposed, so that it is laid out and
    // painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FrameWindow()));
    const QImage picture = FrameWindow()->grab().toImage();
    EXPECT_TRUE(SavePicture(picture, "lists-segment-panel.png"));
    EXPECT_GT(CountColor(picture, QColor(0, 128, 128)), 100) << "the teal title strip";
}

TEST_F(ListPictures, WaveformDisplayOfTheLoadedSegment) {
    LoadSegmentFile();
    app_->ShowWaveform();
    QWidget* window = WidgetOf(*app_->WaveformDisplay());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QImage picture = window->grab().toImage();
    EXPECT_TRUE(SavePicture(picture, "lists-waveform.png"));
    // Each colour belongs to one part of the drawing, so a count that is too low tells which part
    // is missing.
    EXPECT_GT(CountColor(picture, QColor(255, 255, 0)), 40) << "the yellow trace";
    EXPECT_GT(CountColor(picture, QColor(0, 255, 0)), 400) << "the green grid";
    EXPECT_GT(CountColor(picture, QColor(0, 127, 0)), 100) << "the axis lines";
}

TEST_F(ListPictures, CurrentlyDefinedListsDialog) {
    CDefinedListsDlg dialog;
    const std::vector<std::string> names{
        "SINE40", "RAMP", "PULSE_TRAIN", "ABCDEFGHIJKLMNO", "NOISE", "B", "A"};
    // The dialog is a local of the test, so it is gone before the fixture destroys the frame that
    // is its parent.
    dialog.SetNames(names);
    ASSERT_TRUE(dialog.Create(*frame_));
    dialog.Show(true);
    QWidget* window = WidgetOf(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(SavePicture(window->grab().toImage(), "lists-defined-lists.png"));
    EXPECT_EQ(dialog.Item(ids::defined::kNameList).Count(), 7);
}

} // namespace
