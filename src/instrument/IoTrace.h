#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// What went over the bus, in the order it happened: every message the program wrote and every
// reply it read, whichever path wrote or read it (the driver reports its own I/O; the program's
// own VISA calls and the emulated instrument record theirs). Only the newest entries are kept,
// within a count and a byte budget, so the trace's memory stays flat however long the program
// runs.
enum class TraceDirection { kWrite, kRead, kClear };

struct TraceEntry {
    uint64_t number = 0;    // 1 for the first entry ever recorded
    double startTime = 0.0; // seconds since the Unix epoch
    double duration = 0.0;  // seconds
    TraceDirection direction = TraceDirection::kWrite;
    std::string text;    // the bytes, without their line end
    int32_t status = 0;  // what the call answered
    std::string failure; // the status's text when the call failed, else empty
    bool Failed() const { return status < 0; }
};

class CIoTrace {
public:
    static constexpr std::size_t kDefaultCapacity = 10000;
    static constexpr std::size_t kDefaultByteBudget = 64u << 20;

    explicit CIoTrace(std::size_t capacity = kDefaultCapacity,
                      std::size_t byteBudget = kDefaultByteBudget);

    // Records one event; a failure's text comes from the status unless one is given. Called
    // on another thread than the one that made the trace (the bus thread, while the window is
    // served), the event is held until FlushPending, so the trace and its observer are only
    // ever touched on their own thread.
    void Record(TraceDirection direction, std::string_view bytes, double startTime, double duration,
                int32_t status, std::string failure = {});
    // Records the held events, in order; on the trace's own thread.
    void FlushPending();
    // The header of the newest held message written (empty when none is held), for saying what
    // the program waits for while the bus thread works. Any thread.
    std::string PendingHeader() const;

    // Oldest first.
    const std::deque<TraceEntry>& Entries() const { return entries_; }
    uint64_t RecordedCount() const { return recorded_; }
    void Clear();

    // Runs after each new entry; the trace window follows the trace with it.
    void SetObserver(std::function<void(const TraceEntry&)> observer);
    // Also writes each entry to the file as it happens (appended, flushed line by line).
    // False when the file cannot be opened.
    bool WriteTo(const std::string& path);

private:
    struct HeldEvent {
        TraceDirection direction;
        std::string bytes;
        double startTime;
        double duration;
        int32_t status;
        std::string failure;
    };

    void Add(TraceDirection direction, std::string_view bytes, double startTime, double duration,
             int32_t status, std::string failure);
    void DropOldest();

    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytesHeld_ = 0;
    uint64_t recorded_ = 0;
    std::deque<TraceEntry> entries_;
    std::function<void(const TraceEntry&)> observer_;
    std::ofstream file_;
    const std::thread::id owner_ = std::this_thread::get_id();
    mutable std::mutex heldMutex_;
    std::vector<HeldEvent> held_;
};

// Seconds since the Unix epoch, now.
double TraceClock();

// One line for a trace entry: local time with microseconds, duration, direction, text (control
// characters shown as \xNN), and the status and its text for a failure.
std::string FormatTraceLine(const TraceEntry& entry);

// The header of a message as the trace shows it: its text up to the first blank or ';'
// ("SOUR:FREQ?" of "SOUR:FREQ?;*ESR?", "SOUR:FREQ" of "SOUR:FREQ 1000;*ESR?").
std::string MessageHeader(std::string_view message);

// The text of a VISA status as a trace shows it, e.g. "VI_ERROR_TMO: Timeout expired before
// operation completed."; the status in hexadecimal when it is not one VISA names.
std::string TraceStatusText(int32_t status);
