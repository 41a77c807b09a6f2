/*
 * Starts an X server and, on request, a window manager, then drives and reads client windows by
 * running X command-line tools as child processes. The constructor learns the display number from
 * the server and exports it as DISPLAY, which tells the tools started later where to connect.
 * DISPLAY belongs to the whole process, so tools go to the display set up last. RunTool gathers a
 * tool's output under one deadline; Run builds on it and also demands status 0, while the window
 * search and the title query judge the status themselves.
 */
#include "XDisplay.h"

#include "Picture.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace screen {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The program's full path from PATH, or an empty text.
std::string FindProgram(const std::string& name) {
    // A PATH that is set but empty gives getline nothing to read, so no program is found; the
    // default folders serve only when PATH is unset.
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry means the current folder, as in a shell: "/bin::/opt" tries "./xwd"
        // second.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

std::string Required(const std::string& name) {
    std::string path = FindProgram(name);
    if (path.empty()) {
        throw std::runtime_error(name + " is not installed");
    }
    return path;
}

struct ToolResult {
    int status = -1;
    std::vector<std::string> lines;
};

ToolResult RunTool(const std::string& tool, const std::vector<std::string>& arguments,
                   milliseconds timeout) {
    e2e::ChildProcess process(Required(tool), arguments);
    ToolResult result;
    // One deadline covers reading and exit together, so a tool that keeps printing cannot win more
    // time with each line.
    const auto deadline = Clock::now() + timeout;
    while (const auto line = process.ReadLine(
               std::chrono::duration_cast<milliseconds>(deadline - Clock::now()))) {
        result.lines.push_back(*line);
    }
    // Reading may have used up the whole time; the floor of 1 ms keeps a zero or negative timeout
    // out of the wait.
    const auto status = process.WaitForExit(std::max(
        milliseconds(1), std::chrono::duration_cast<milliseconds>(deadline - Clock::now())));
    // A tool ended by a signal has no exit code, so WEXITSTATUS is read only after this test.
    if (!status || !WIFEXITED(*status)) {
        throw std::runtime_error(tool + " did not finish");
    }
    result.status = WEXITSTATUS(*status);
    return result;
}

} // namespace

std::unique_ptr<e2e::ChildProcess>
XDisplay::StartClient(const std::string& tool, const std::vector<std::string>& arguments) const {
    return std::make_unique<e2e::ChildProcess>(Required(tool), arguments);
}

bool ToolsInstalled(WindowManager manager) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "xwininfo", "xprop"}) {
        if (FindProgram(tool).empty()) {
            return false;
        }
    }
    return manager == WindowManager::None || !FindProgram("openbox").empty();
}

XDisplay::XDisplay(WindowManager manager) : dumps_(std::filesystem::temp_directory_path()) {
    // The server writes the display number it took to our pipe once it accepts clients.
    server_ = std::make_unique<e2e::ChildProcess>(
        Required("Xvfb"), std::vector<std::string>{"-displayfd", "1", "-screen", "0",
                                                   "1280x1024x24", "-nolisten", "tcp"});
    const auto number = server_->ReadLine(std::chrono::seconds(20));
    if (!number || number->empty()) {
        throw std::runtime_error("Xvfb gave no display number");
    }
    name_ = ":" + *number;
    ::setenv("DISPLAY", name_.c_str(), 1);
    // Until here dumps_ is the shared temporary folder. If an earlier step throws, the destructor
    // does not run, so remove_all never gets that path.
    dumps_ /= "k2260-screen-" + std::to_string(::getpid()) + "-" + *number;
    std::filesystem::create_directories(dumps_);
    if (manager == WindowManager::Openbox) {
        manager_ = std::make_unique<e2e::ChildProcess>(Required("openbox"),
                                                       std::vector<std::string>{"--sm-disable"});
        // Ready once it names itself on the root window.
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (true) {
            const auto check =
                RunTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, std::chrono::seconds(5));
            // xprop also prints a line when the property is missing, so the text must be checked,
            // not just that there was output.
            if (!check.lines.empty() &&
                check.lines.front().find("window id") != std::string::npos) {
                break;
            }
            if (Clock::now() > deadline) {
                throw std::runtime_error("the window manager did not come up");
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
    }
}

XDisplay::~XDisplay() {
    // The manager is a client of the server, so it ends first.
    manager_.reset();
    server_.reset();
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dumps_, ignored);
}

std::vector<std::string> XDisplay::Run(const std::string& tool,
                                       const std::vector<std::string>& arguments,
                                       std::chrono::milliseconds timeout) const {
    ToolResult result = RunTool(tool, arguments, timeout);
    if (result.status != 0) {
        throw std::runtime_error(tool + " failed with status " + std::to_string(result.status));
    }
    return std::move(result.lines);
}

std::vector<std::string> XDisplay::VisibleWindows(pid_t program) const {
    // xdotool answers 1 when it finds none.
    ToolResult result =
        RunTool("xdotool", {"search", "--onlyvisible", "--pid", std::to_string(program)},
                std::chrono::seconds(10));
    // Run cannot serve here, as it throws on status 1; here that status gives an empty list.
    if (result.status > 1) {
        throw std::runtime_error("xdotool search failed");
    }
    return std::move(result.lines);
}

std::string XDisplay::WindowName(const std::string& window) const {
    ToolResult result = RunTool("xdotool", {"getwindowname", window}, std::chrono::seconds(10));
    return result.status == 0 && !result.lines.empty() ? result.lines.front() : std::string();
}

gui::Size XDisplay::WindowSize(const std::string& window) const {
    gui::Size size;
    for (const std::string& line : Run("xwininfo", {"-id", window})) {
        // "  Width: 640" is found at 2, seven characters are skipped and atoi reads 640. A line
        // without the key gives -1 and leaves the size alone.
        const auto value = [&line](const char* key) {
            const auto at = line.find(key);
            return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + std::strlen(key));
        };
        if (const int width = value("Width: "); width >= 0) {
            size.width = width;
        }
        if (const int height = value("Height: "); height >= 0) {
            size.height = height;
        }
    }
    return size;
}

void XDisplay::Click(const std::string& window, gui::Point at) const {
    Run("xdotool", {"mousemove", "--window", window, std::to_string(at.x), std::to_string(at.y),
                    "click", "1"});
}

void XDisplay::Keys(const std::vector<std::string>& keys) const {
    std::vector<std::string> arguments{"key", "--delay", "30"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Run("xdotool", arguments);
}

void XDisplay::Type(const std::string& text) const {
    // At 20 ms a character, about 500 characters fill Run's default limit of ten seconds.
    Run("xdotool", {"type", "--delay", "20", text});
}

gui::Bitmap XDisplay::Grab(const std::string& window) const {
    const std::filesystem::path dump = dumps_ / (window + ".xwd");
    Run("xwd", {"-silent", "-id", window, "-out", dump.string()});
    return ReadWindowDump(dump);
}

} // namespace screen
