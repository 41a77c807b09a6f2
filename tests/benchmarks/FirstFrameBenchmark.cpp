// The front panel's first frame against a minimal Qt Widgets program showing one dialog: each
// a whole process on the offscreen platform, from its start to its first frame, run in turn
// so that both see the same load. The ratio is the front panel's time over the yardstick's.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Spent {
    Clock::duration wall{};
    std::chrono::microseconds cpu{}; // user and system time of the process
};

// Runs the program to its end; answers what it took.
Spent Run(const char* program) {
    char* const argv[] = {const_cast<char*>(program), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) {
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto elapsed = Clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(std::string(program) + " failed");
    }
    const auto cpu = [](const timeval& time) {
        return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
    };
    return {elapsed, cpu(usage.ru_utime) + cpu(usage.ru_stime)};
}

void Environment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Emulated mode: our VISA finds no instrument, and no vendor VISA or map is in the way.
    setenv("K2260_VISA_RESOURCES", "/dev/null", 1);
    unsetenv("K2260_VISA_LIBRARY");
    unsetenv("K2260_DRIVER_LIBRARY");
}

void BM_FirstFrame(benchmark::State& state) {
    Environment();
    Spent frontPanel;
    Spent minimal;
    for (auto _ : state) {
        const Spent a = Run(K2260_FRONT_PANEL_FIRST_FRAME);
        const Spent b = Run(K2260_MINIMAL_DIALOG_FIRST_FRAME);
        frontPanel.wall += a.wall;
        frontPanel.cpu += a.cpu;
        minimal.wall += b.wall;
        minimal.cpu += b.cpu;
    }
    using Ms = std::chrono::duration<double, std::milli>;
    const double runs = static_cast<double>(state.iterations());
    state.counters["front_panel_ms"] = Ms(frontPanel.wall).count() / runs;
    state.counters["minimal_dialog_ms"] = Ms(minimal.wall).count() / runs;
    state.counters["ratio"] = Ms(frontPanel.wall).count() / Ms(minimal.wall).count();
    // The processor time alone, which the load of a shared machine disturbs less.
    state.counters["cpu_ratio"] = Ms(frontPanel.cpu).count() / Ms(minimal.cpu).count();
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
