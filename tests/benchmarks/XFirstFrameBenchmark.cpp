// The first frame as an X client sees it: each program a whole process on a virtual X display
// of its own, from its fork to the damage of the first top-level window it maps that leaves
// the program's pixels in it (the server's report that they were drawn; the server's own
// clearing of the window is damage too, but leaves it black), and its resident memory then
// (the process is stopped as the damage arrives, then VmRSS read). The front panel and the
// minimal dialog program run in interleaved pairs so that both see the same load; the
// counters are medians of the pairs with their quartiles.
#include "ChildProcess.h"
#include "ScratchDirectory.h"
#include "Simulator.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr auto kFrameTimeout = std::chrono::seconds(20);

// Xvfb on a display number it picks itself, and our connection to it watching the root
// window's children being mapped.
class Display {
public:
    Display() {
        server_ = std::make_unique<e2e::ChildProcess>(
            "/usr/bin/Xvfb", std::vector<std::string>{"-displayfd", "1", "-screen", "0",
                                                      "1280x1024x24", "-nolisten", "tcp"});
        const auto number = server_->ReadLine(std::chrono::seconds(20));
        if (!number) {
            throw std::runtime_error("Xvfb did not start");
        }
        name_ = ":" + *number;
        connection_ = xcb_connect(name_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            throw std::runtime_error("cannot connect to " + name_);
        }
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            throw std::runtime_error("the X server has no DAMAGE extension");
        }
        damageEvent_ = damage->first_event;
        xcb_discard_reply(connection_,
                          xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION,
                                                   XCB_DAMAGE_MINOR_VERSION)
                              .sequence);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const std::string& Name() const { return name_; }

    // Waits for the first top-level window mapped from now on to be drawn into; answers when,
    // or nothing when the time ran out or the connection broke.
    std::optional<Clock::time_point> FirstDamage() {
        const auto deadline = Clock::now() + kFrameTimeout;
        xcb_damage_damage_t damage = XCB_NONE;
        std::optional<Clock::time_point> seen;
        while (!seen && Clock::now() < deadline) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (event == nullptr) {
                if (xcb_connection_has_error(connection_) != 0) {
                    break;
                }
                Wait(deadline);
                continue;
            }
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && damage == XCB_NONE) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == root_ && map->override_redirect == 0) {
                    damage = xcb_generate_id(connection_);
                    xcb_damage_create(connection_, damage, map->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection_);
                }
            } else if (type == damageEvent_ + XCB_DAMAGE_NOTIFY && damage != XCB_NONE) {
                // The server reports its own clearing of a newly mapped window as damage too;
                // the frame is there once the window holds the program's pixels.
                const auto arrived = Clock::now();
                xcb_damage_subtract(connection_, damage, XCB_NONE, XCB_NONE);
                if (Drawn(reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable)) {
                    seen = arrived;
                }
            }
            std::free(event);
        }
        if (damage != XCB_NONE) {
            xcb_damage_destroy(connection_, damage);
            xcb_flush(connection_);
        }
        return seen;
    }

    // Drops what is left of a run: the unmaps and destructions of its windows.
    void Drain() {
        // A round trip: every event the server sent before it is in our queue after it.
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

private:
    // Whether anything but black is in the window: both programs fill theirs with a grey.
    bool Drawn(xcb_window_t window) const {
        const auto geometry = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)>(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
            &std::free);
        if (!geometry) {
            return false;
        }
        const auto image = std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)>(
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              geometry->width, geometry->height, ~0U),
                                nullptr),
            &std::free);
        if (!image) {
            return false;
        }
        const uint8_t* pixels = xcb_get_image_data(image.get());
        const int length = xcb_get_image_data_length(image.get());
        return std::any_of(pixels, pixels + length, [](uint8_t byte) { return byte != 0; });
    }

    void Wait(Clock::time_point deadline) const {
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        ::poll(&descriptor, 1, static_cast<int>(std::max<long>(1, left.count())));
    }

    std::unique_ptr<e2e::ChildProcess> server_;
    std::string name_;
    xcb_connection_t* connection_ = nullptr;
    uint8_t damageEvent_ = 0;
    xcb_window_t root_ = XCB_NONE;
};

struct Frame {
    double ms = 0;
    double rssMiB = 0;
};

// Resident memory of a stopped process, in MiB.
double ResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    throw std::runtime_error("no VmRSS for process " + std::to_string(pid));
}

Frame Run(Display& display, const std::string& program, const std::vector<std::string>& args) {
    const auto start = Clock::now();
    e2e::ChildProcess process(program, args);
    const auto damaged = display.FirstDamage();
    process.Signal(SIGSTOP);
    if (!damaged) {
        throw std::runtime_error(program + " drew no window");
    }
    const Frame frame{Ms(*damaged - start).count(), ResidentMiB(process.Pid())};
    process.Signal(SIGKILL);
    process.WaitForExit(std::chrono::seconds(10));
    display.Drain();
    return frame;
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

struct Pairs {
    std::vector<double> frontMs, minimalMs, timeRatio, frontMiB, minimalMiB, memoryRatio;

    void Add(const Frame& front, const Frame& minimal) {
        frontMs.push_back(front.ms);
        minimalMs.push_back(minimal.ms);
        timeRatio.push_back(front.ms / minimal.ms);
        frontMiB.push_back(front.rssMiB);
        minimalMiB.push_back(minimal.rssMiB);
        memoryRatio.push_back(front.rssMiB / minimal.rssMiB);
    }

    void Report(benchmark::State& state) const {
        state.counters["front_panel_ms"] = Quantile(frontMs, 0.5);
        state.counters["minimal_dialog_ms"] = Quantile(minimalMs, 0.5);
        state.counters["ratio"] = Quantile(timeRatio, 0.5);
        state.counters["ratio_q1"] = Quantile(timeRatio, 0.25);
        state.counters["ratio_q3"] = Quantile(timeRatio, 0.75);
        state.counters["front_panel_MiB"] = Quantile(frontMiB, 0.5);
        state.counters["minimal_dialog_MiB"] = Quantile(minimalMiB, 0.5);
        state.counters["memory_ratio"] = Quantile(memoryRatio, 0.5);
        state.counters["memory_ratio_q1"] = Quantile(memoryRatio, 0.25);
        state.counters["memory_ratio_q3"] = Quantile(memoryRatio, 0.75);
    }
};

void Environment(const Display& display, const e2e::ScratchDirectory& scratch) {
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Our VISA beside the program, with a map of its own: nothing found means Emulated mode.
    unsetenv("K2260_VISA_LIBRARY");
    unsetenv("K2260_DRIVER_LIBRARY");
    setenv("K2260_VISA_RESOURCES", scratch.Write("visa-resources", "").c_str(), 1);
}

const std::vector<std::string> kMinimalArguments{"--stay"};

// Emulated mode: the front panel's first window is its main frame, drawn before the message
// that no instrument was found.
void BM_XFirstFrameEmulated(benchmark::State& state) {
    const e2e::ScratchDirectory scratch;
    Display display;
    Environment(display, scratch);
    Pairs pairs;
    for (auto _ : state) {
        const Frame front = Run(display, K2260_SFP_PROGRAM, {});
        const Frame minimal = Run(display, K2260_MINIMAL_DIALOG_FIRST_FRAME, kMinimalArguments);
        pairs.Add(front, minimal);
    }
    pairs.Report(state);
}
BENCHMARK(BM_XFirstFrameEmulated)->Unit(benchmark::kMillisecond)->Iterations(21);

// Live mode against the simulator: the main frame is drawn before the start-up's first read.
void BM_XFirstFrameLive(benchmark::State& state) {
    const e2e::ScratchDirectory scratch;
    Display display;
    Environment(display, scratch);
    const e2e::Simulator simulator(scratch.Path(), "sim", {});
    const std::vector<std::string> arguments{"/a", simulator.SocketResource()};
    Pairs pairs;
    for (auto _ : state) {
        const Frame front = Run(display, K2260_SFP_PROGRAM, arguments);
        const Frame minimal = Run(display, K2260_MINIMAL_DIALOG_FIRST_FRAME, kMinimalArguments);
        pairs.Add(front, minimal);
    }
    pairs.Report(state);
}
BENCHMARK(BM_XFirstFrameLive)->Unit(benchmark::kMillisecond)->Iterations(11);

} // namespace

BENCHMARK_MAIN();
