/*
 * Runs the application against a headless backend, a fake VISA library and a fake driver, and
 * reports which calls it made. The constructor scripts the replies, a start method hands the
 * application loaders for the entry tables, and the calls it then makes collect in the driver,
 * where Headers and CountOf read them. The fake driver is one object shared by the whole process,
 * so it is cleared both before and after a test. Scripts for modal dialogs must be pushed before
 * the step that opens the dialog.
 */
#include "support/AppFixture.h"

#include "panels/Panel.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace apptest {

void* ChainedEntries::Resolve(const char* name) const {
    for (const auto& table : tables_) {
        if (void* entry = table.Resolve(name)) {
            return entry;
        }
    }
    return nullptr;
}

AppTest::AppTest() {
    driver.Clear();
    FakeResource resource;
    resource.descriptor = kResource;
    resource.slot = kSlot;
    visa.resources.push_back(resource);

    // Replies are looked up by the exact header, so the trailing space in "SOUR:FREQ:MODE? "
    // counts. A header without an entry leaves the caller's buffer as it was.
    driver.texts = {{"SOUR:FUNC?", "SIN"},
                    {"SOUR:FREQ:MODE? ", "CW"},
                    {"SOUR:VOLT:UNIT?", "V"},
                    {"SOUR:RAMP:POL?", "NORM"},
                    {"OUTP:IMP?", "+5.00000000E+001"},
                    {"OUTP:LOAD?", "+5.00000000E+001"},
                    {"driver", "A.02.01"},
                    {"firmware", "A.02.00"}};
    driver.numbers = {{"VOLT?", 1},          {"VOLT:OFFSET?", 0},         {"SOUR:FREQ? ", 1000},
                      {"FREQ? MIN", 1e-6},   {"FREQ? MAX", 6e7},          {"VOLT? MAX", 5.12},
                      {"VOLT? MIN", 0.01},   {"VOLT:OFFS? MAX", 5},       {"VOLT:OFFS? MIN", -5},
                      {"OUTP:STAT?", 0},     {"OUTP:FILT:LPAS:STAT?", 0}, {"STAT:OPER:COND?", 0},
                      {"OUTP2:STAT:ACT?", 1}};
}

AppTest::~AppTest() {
    if (app) {
        // The application owns the frame, so the window has to go before app.reset. The driver is
        // cleared last, which also drops hooks that hold this fixture's address.
        if (frame != nullptr && frame->IsCreated()) {
            frame->DestroyWindow();
        }
        app->ReleaseAll();
        app.reset();
    }
    driver.Clear();
}

void AppTest::Start(CommandLineOptions options, LibraryLoaders loaders) {
    app = std::make_unique<CSfpApp>(backend, std::move(options), std::move(loaders));
    auto created = std::make_unique<CMainFrame>(*app);
    // The plain pointer is taken before the move, which leaves created empty; the frame itself
    // stays at the same address.
    frame = created.get();
    app->InitInstance(std::move(created));
}

void AppTest::StartEmulated() {
    // Loaders that return no resolver stand for libraries that are not installed.
    const auto none = [] { return std::unique_ptr<dynlib::EntryResolver>(); };
    Start({}, {none, none});
}

void AppTest::StartLive(CommandLineOptions options) {
    Start(std::move(options),
          {[this]() -> std::unique_ptr<dynlib::EntryResolver> {
               // The driver's VISA entries come first, so they win over entries of the same name
               // in the fake VISA library.
               return std::make_unique<ChainedEntries>(
                   std::vector<dynlib::EntryTable>{driver.visaEntries, visa.Entries()});
           },
           [this]() -> std::unique_ptr<dynlib::EntryResolver> {
               return std::make_unique<dynlib::EntryTable>(driver.driverEntries);
           }});
}

CPanelDialog& AppTest::Shown() const {
    CPanel* panel = app->CurrentPanel();
    if (panel == nullptr || panel->Dialog() == nullptr) {
        throw std::logic_error("no panel is shown");
    }
    return *panel->Dialog();
}

CMainPanelDlg& AppTest::MainPanel() const {
    auto* main = dynamic_cast<CMainPanelDlg*>(&Shown());
    if (main == nullptr) {
        throw std::logic_error("the Main panel is not shown");
    }
    return *main;
}

namespace {

std::string KeyOf(const DriverCall& call) {
    return call.header.empty() ? call.entry : call.header;
}

} // namespace

std::vector<std::string> AppTest::Headers() const {
    std::vector<std::string> headers;
    for (const DriverCall& call : driver.calls) {
        // The text of a status is looked up in the driver; nothing goes over the bus for it.
        if (call.entry != "kvx2260_error_message") {
            headers.push_back(KeyOf(call));
        }
    }
    return headers;
}

int AppTest::CountOf(const std::string& key) const {
    return static_cast<int>(
        std::count_if(driver.calls.begin(), driver.calls.end(),
                      [&](const DriverCall& call) { return KeyOf(call) == key; }));
}

void AppTest::AnswerNumberDialog(const std::string& text) {
    // The text is captured by value, since the script runs after this method has returned.
    backend.PushModalScript([text](gui::Dialog& dialog) {
        dialog.Item(resources::ids::number::kValueEdit).OperatorType(text);
        dialog.Item(gui::kIdOk).OperatorClick();
        return gui::kIdCancel;
    });
}

void AppTest::CancelNumberDialog() {
    backend.PushModalScript([](gui::Dialog&) { return gui::kIdCancel; });
}

void AppTest::RunUntilAborted() {
    // The condition stays at 256 however often it is polled, until a call with the header ABOR
    // sets it to 0. This takes the driver's only onCall hook, so a test cannot set its own beside
    // it.
    driver.numbers["STAT:OPER:COND?"] = 256;
    driver.onCall = [this](const DriverCall& call) {
        if (call.header == "ABOR") {
            driver.numbers["STAT:OPER:COND?"] = 0;
        }
    };
}

std::vector<std::string> MainPanelUpdateHeaders() {
    return {"SOUR:FUNC?",     "SOUR:FREQ:MODE? ",    "SOUR:VOLT:UNIT?", "VOLT?",
            "VOLT:OFFSET?",   "SOUR:FREQ? ",         "FREQ? MIN",       "FREQ? MAX",
            "VOLT? MAX",      "VOLT? MIN",           "VOLT:OFFS? MAX",  "VOLT:OFFS? MIN",
            "SOUR:RAMP:POL?", "OUTP:STAT?",          "OUTP:IMP?",       "OUTP:LOAD?",
            "VOLT?",          "OUTP:FILT:LPAS:STAT?"};
}

} // namespace apptest
