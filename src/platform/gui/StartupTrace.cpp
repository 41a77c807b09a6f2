/*
 * Prints one line of timing and memory figures per start-up step, measured against a single Trace
 * that all calls share.
 */
#include "platform/gui/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace gui {
namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

struct Trace {
    bool on = false;
    Clock::time_point first{};
    Clock::time_point last{};
};

// Runs its initialiser on the first call only: the environment is read once, and that moment
// becomes time zero, so the first step shows about 0 ms.
Trace& State() {
    static Trace trace = [] {
        Trace made;
        const char* value = std::getenv("K2260_STARTUP_TRACE");
        made.on = value != nullptr && std::strcmp(value, "1") == 0;
        made.first = made.last = Clock::now();
        return made;
    }();
    return trace;
}

// VmRSS of this process in KiB, or -1.
long ResidentKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) {
        return -1;
    }
    long kib = -1;
    char line[128];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            // strtol skips the blanks and stops at the unit: "VmRSS: 20480 kB" gives 20480,
            // printed as 20.0 MiB.
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

// User plus system time of all threads, so it can grow faster than the wall clock; 1 s and 250000
// µs make 1250 ms.
double ProcessorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto part = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    return part(usage.ru_utime) + part(usage.ru_stime);
}

} // namespace

void StartupStep(const char* name) {
    Trace& trace = State();
    if (!trace.on) {
        return;
    }
    const auto now = Clock::now();
    std::fprintf(stderr,
                 "k2260-sfp start-up: %-28s %8.2f ms  at %8.2f ms  cpu %8.2f ms  rss %6.1f MiB\n",
                 name, Ms(now - trace.last).count(), Ms(now - trace.first).count(), ProcessorMs(),
                 static_cast<double>(ResidentKiB()) / 1024.0);
    // The clock is read again so that the cost of this report is not charged to the next step.
    trace.last = Clock::now();
}

} // namespace gui
