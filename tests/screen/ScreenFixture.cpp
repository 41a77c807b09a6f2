/*
 * Runs the program on a virtual display and gives tests the means to drive it and wait for it. The
 * constructor prepares the display and the environment, which must be in place before a start
 * method launches the program and stores its main window in frame_. Input goes to the display as
 * keys and clicks, and results come back as window lists, grabbed pictures and the simulator's
 * log. As the program works in its own process, each wait polls until a condition holds or a
 * deadline passes. Click positions are computed from the dialog templates, not searched for in the
 * picture.
 */
#include "ScreenFixture.h"

#include "Picture.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/DialogUnits.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace gui {
// It stands in the namespace of Color so that GoogleTest finds it by argument-dependent lookup.
// The channels are widened to int because a byte would print as a character; a failed comparison
// then shows (255, 255, 0).
void PrintTo(const Color& color, std::ostream* out) {
    *out << "(" << int{color.red} << ", " << int{color.green} << ", " << int{color.blue} << ")";
}
} // namespace gui

namespace screen {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The pause between two looks in the waiting loops: a wait of 20 seconds makes at most about 500
// looks.
constexpr auto kPoll = milliseconds(40);
const std::string kBoxCaption = "Corvena K2260 Soft Front Panel";
// The last read of the Main panel as it opens: the window is up and idle after it.
const std::string kMainPanelDone = "OUTP:FILT:LPAS:STAT?;*ESR?";

// QRect::right() is the last column inside, one less than left plus width, while gui::Rect
// excludes its right and bottom. A rectangle at 10 with width 20 has right() 29 and gets 30 here.
gui::Rect ToRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Converts a control's place from dialog units to pixels, relative to its own panel or dialog. An
// id that the template lacks throws, which ends the test with a clear message instead of a click
// at a wrong place.
gui::Rect TemplatePlace(int templateId, int controlId) {
    const gui::ControlTemplate* control = resources::DialogResource(templateId).Find(controlId);
    if (control == nullptr) {
        throw std::invalid_argument("no control " + std::to_string(controlId));
    }
    return ToRect(qtgui::ControlRect(qtgui::DialogBaseUnits(), control->x, control->y,
                                     control->width, control->height));
}

} // namespace

void PrintTo(WindowManager manager, std::ostream* out) {
    *out << (manager == WindowManager::None ? "no window manager" : "openbox");
}

ScreenTest::ScreenTest() {
    // Without the tools display_ stays null, and SetUp turns that into a skip; a constructor
    // cannot skip a test itself.
    if (!ToolsInstalled(GetParam())) {
        return;
    }
    display_ = std::make_unique<XDisplay>(GetParam());
    // The program shows its windows on this display through Qt's X platform, whatever the
    // test process itself runs on.
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Under AddressSanitizer: the X keyboard library copies the names in the server's replies
    // with strndup and their exact lengths, from buffers without a terminating zero, which the
    // strict string checks take for an overrun. The program on X runs without them.
    if (const char* asan = std::getenv("ASAN_OPTIONS"); asan != nullptr && *asan != '\0') {
        ::setenv("ASAN_OPTIONS", (std::string(asan) + ":strict_string_checks=0").c_str(), 1);
    }
    ::unsetenv("K2260_VISA_LIBRARY");
    ::unsetenv("K2260_DRIVER_LIBRARY");
    const auto map = scratch_.Write("visa-resources", "");
    ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
}

void ScreenTest::SetUp() {
    // A skip in SetUp keeps the test body from running, so the body can use display_ without a
    // check.
    if (!display_) {
        GTEST_SKIP() << "Xvfb, xdotool, the X utilities or the window manager are not installed";
    }
}

// The program ends first, while the simulator and the display it uses still exist. The scratch
// directory outlives all three, being a member destroyed after this body. Resetting an empty
// pointer does nothing, so skipped tests pass through here too.
ScreenTest::~ScreenTest() {
    program_.reset();
    simulator_.reset();
    display_.reset();
}

void ScreenTest::StartProgram(const std::vector<std::string>& arguments) {
    program_ = std::make_unique<e2e::ChildProcess>(K2260_SFP_PROGRAM, arguments);
}

// A failed ASSERT returns from this method only, not from the test body, which goes on unless it
// checks for the failure.
void ScreenTest::StartEmulated(const std::string& boxPicture) {
    ASSERT_TRUE(display_) << "Xvfb, xdotool or xwd is missing";
    StartProgram({});
    const std::string box = WaitForWindowNamed(kBoxCaption);
    ASSERT_FALSE(box.empty());
    if (!boxPicture.empty()) {
        // The picture has to be taken before Return is sent, since that key closes the box. Any
        // picture that is not empty will do.
        Save(WaitForPicture(box, [](const gui::Bitmap& p) { return p.width > 0; }), boxPicture);
    }
    display_->Keys({"Return"});
    frame_ = WaitForWindowNamed(resources::LoadString(resources::ids::str::kFrameTitle));
    ASSERT_FALSE(frame_.empty());
}

void ScreenTest::StartLive(const std::vector<std::string>& simulatorOptions, bool untilIdle) {
    ASSERT_TRUE(display_) << "Xvfb, xdotool or xwd is missing";
    // The simulator comes first because its socket resource is an argument of the program.
    simulator_ = std::make_unique<e2e::Simulator>(scratch_.Path(), "sim", simulatorOptions);
    StartProgram({"/a", simulator_->SocketResource()});
    if (untilIdle) {
        // The message in the simulator's log shows that the panel has finished its reads. This
        // wait has 30 seconds of its own, more than kPatience.
        ASSERT_TRUE(simulator_->WaitForMessage(kMainPanelDone, std::chrono::seconds(30)));
    }
    frame_ = WaitForWindowNamed(resources::LoadString(resources::ids::str::kFrameTitle));
    ASSERT_FALSE(frame_.empty());
}

std::vector<std::string> ScreenTest::Windows() const {
    return display_->VisibleWindows(program_->Pid());
}

// Looks at least once, then until the deadline. To catch a window whose name is not known, a
// caller takes Windows() before the click, passes that list as besides and accepts any name. On a
// timeout the failure is recorded without stopping the test, and the empty string returned lets
// the caller stop.
std::string ScreenTest::WaitForWindow(const std::function<bool(const std::string&)>& accept,
                                      const std::vector<std::string>& besides) {
    const auto deadline = Clock::now() + kPatience;
    do {
        for (const std::string& window : Windows()) {
            if (std::find(besides.begin(), besides.end(), window) == besides.end() &&
                accept(display_->WindowName(window))) {
                return window;
            }
        }
        std::this_thread::sleep_for(kPoll);
    } while (Clock::now() < deadline);
    ADD_FAILURE() << "no such window came up";
    return {};
}

std::string ScreenTest::WaitForWindowNamed(const std::string& name) {
    return WaitForWindow([&name](const std::string& shown) { return shown == name; });
}

// A timeout records no failure here; the caller has to test the answer.
bool ScreenTest::WaitUntilGone(const std::string& window) {
    const auto deadline = Clock::now() + kPatience;
    do {
        const auto windows = Windows();
        if (std::find(windows.begin(), windows.end(), window) == windows.end()) {
            return true;
        }
        std::this_thread::sleep_for(kPoll);
    } while (Clock::now() < deadline);
    return false;
}

// The picture returned need not satisfy the check, so callers test it again. If the last grab
// failed, it is empty, with width 0.
gui::Bitmap ScreenTest::WaitForPicture(const std::string& window,
                                       const std::function<bool(const gui::Bitmap&)>& check,
                                       std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    gui::Bitmap picture;
    do {
        try {
            picture = display_->Grab(window);
        } catch (const std::runtime_error&) {
            picture = {}; // not mapped yet, or gone
        }
        // The check is not called with an empty picture, but it must itself make sure that the
        // picture is large enough for the pixels it reads.
        if (picture.width > 0 && check(picture)) {
            return picture;
        }
        std::this_thread::sleep_for(kPoll);
    } while (Clock::now() < deadline);
    return picture;
}

void ScreenTest::Save(const gui::Bitmap& picture, const std::string& name) const {
    const std::string suffix = GetParam() == WindowManager::None ? "" : "-openbox";
    const auto dot = name.rfind('.');
    SavePicture(picture, name.substr(0, dot) + suffix + name.substr(dot));
}

// The template must be that of the panel now shown, or the difference is not the menu's height. A
// frame 520 pixels high with a panel of 500 gives 20.
int ScreenTest::MenuHeight(int templateId) const {
    // The frame is as high as the menu bar and the panel; the panel's height is its template's.
    const gui::DialogTemplate& panel = resources::DialogResource(templateId);
    const int panelHeight =
        qtgui::ControlRect(qtgui::DialogBaseUnits(), 0, 0, panel.width, panel.height).height();
    return display_->WindowSize(frame_).height - panelHeight;
}

// Template places count from the top of the panel, which lies below the menu bar in the frame
// window. Only the vertical edges move: with a menu of 20, a control from 30 to 50 is at 50 to 70.
gui::Rect ScreenTest::PanelControl(int templateId, int controlId) const {
    gui::Rect place = TemplatePlace(templateId, controlId);
    const int menu = MenuHeight(templateId);
    place.top += menu;
    place.bottom += menu;
    return place;
}

// No menu height is added here, so this is not for panels shown in the frame.
gui::Rect ScreenTest::DialogControl(int templateId, int controlId) {
    return TemplatePlace(templateId, controlId);
}

gui::Point ScreenTest::Centre(gui::Rect rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ScreenTest::ClickPanelControl(int templateId, int controlId) {
    display_->Click(frame_, Centre(PanelControl(templateId, controlId)));
}

void ScreenTest::ChoosePanel(const std::vector<std::string>& keys) {
    std::vector<std::string> all{"alt+p"};
    all.insert(all.end(), keys.begin(), keys.end());
    display_->Keys(all);
}

void ScreenTest::Sync() {
    // Counted before the keys are sent, so that a quick answer is not missed. The start has
    // usually logged the same message already, so only a higher count shows a new read: with 1
    // before, the wait ends at 2.
    const long before = simulator_ ? e2e::CountOf(simulator_->Log(), kMainPanelDone) : 0;
    display_->Keys({"alt+s", "s"});
    // In Emulated mode there is no log to watch, so this returns as soon as the keys are sent.
    if (!simulator_) {
        return;
    }
    const auto deadline = Clock::now() + kPatience;
    while (e2e::CountOf(simulator_->Log(), kMainPanelDone) == before) {
        if (Clock::now() > deadline) {
            ADD_FAILURE() << "Sync read nothing";
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

} // namespace screen
