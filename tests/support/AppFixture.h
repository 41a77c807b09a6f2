#pragma once

#include "app/MainFrame.h"
#include "app/SfpApp.h"
#include "panels/MainPanelDlg.h"
#include "panels/PanelDialog.h"
#include "platform/dynlib/EntryResolver.h"
#include "support/FakeDriver.h"
#include "support/FakeVisa.h"
#include "support/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace apptest {

// The VISA resource the live tests open with "/a", and the slot VISA reports for it.
inline constexpr const char* kResource = "VXI0::8::INSTR";
inline constexpr ViInt16 kSlot = 8;

// Asks each table in turn; the first one holding the entry answers it.
class ChainedEntries final : public dynlib::EntryResolver {
public:
    explicit ChainedEntries(std::vector<dynlib::EntryTable> tables) : tables_(std::move(tables)) {}
    void* Resolve(const char* name) const override;

private:
    std::vector<dynlib::EntryTable> tables_;
};

// The application on the headless backend, started in Emulated mode (no VISA library) or in
// Live mode on the fake driver. Live replies start as a module at rest: a 1 kHz sine in CW mode,
// 1 V, no offset, output off, 50 Ω output and load, filter off, not running, companion present;
// a test changes them before it starts the application or between steps.
class AppTest : public ::testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    void StartEmulated();
    // Opens the resource given with "/a" unless the options say otherwise.
    void StartLive(CommandLineOptions options = {kResource, false, false});

    CSfpApp& App() const { return *app; }
    CMainFrame& Frame() const { return *frame; }
    headless::HeadlessFramePeer& FramePeer() const {
        return headless::HeadlessBackend::PeerOf(Frame());
    }
    CPanelDialog& Shown() const;
    CMainPanelDlg& MainPanel() const;
    // A control of the shown panel.
    gui::Control& Item(int id) const { return Shown().Item(id); }
    // The control object attached to a control of the shown panel.
    template <class Object>
    Object& Attached(int id) const {
        auto* object = dynamic_cast<Object*>(Item(id).Handler());
        if (object == nullptr) {
            throw std::logic_error("control " + std::to_string(id) + " has no such object");
        }
        return *object;
    }
    void Command(int commandId) const { Frame().DeliverCommand(commandId); }
    void ClearCalls() const { driver.calls.clear(); }
    // The header of every call since the last ClearCalls, the entry name for those without;
    // the look-ups of a status's text (kvx2260_error_message) are left out, as no bus traffic.
    std::vector<std::string> Headers() const;
    // How many calls with this header (or entry name, the text look-ups too) were made since
    // the last ClearCalls.
    int CountOf(const std::string& key) const;

    // Answers the next Real or Integer Number dialog with the text and OK, or with Cancel.
    void AnswerNumberDialog(const std::string& text);
    void CancelNumberDialog();
    // The module runs until the panel aborts it.
    void RunUntilAborted();

    headless::HeadlessBackend backend;
    FakeVisa visa;
    FakeDriver& driver = FakeDriver::Instance();
    std::unique_ptr<CSfpApp> app;
    // The application's main frame, owned by it.
    CMainFrame* frame = nullptr;

private:
    void Start(CommandLineOptions options, LibraryLoaders loaders);
};

// The queries of the Main panel's UpdateAll on the module at rest, in order.
std::vector<std::string> MainPanelUpdateHeaders();

} // namespace apptest
