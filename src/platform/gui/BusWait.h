#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace gui {

// A bus operation that may wait for the instrument: while it waits the window keeps painting
// and its timers run, but it takes no input and no other bus operation starts. After
// kWaitCursorDelayMs the wait cursor shows; after kWaitIndicatorDelayMs a small indicator
// names what is waited for and offers Cancel.
struct BusWait {
    // The header of the message waited for, asked again while the indicator shows (it may be
    // known only once the message is written); empty while unknown. Called on the GUI thread.
    std::function<std::string()> header;
    // Ends the wait early as a time-out would. Called on the GUI thread when the operator
    // presses Cancel, then again every kCancelRepeatMs until the work returns, since a call that
    // comes between two steps of the work may find nothing to end. May be empty: the indicator
    // then offers no Cancel.
    std::function<void()> cancel;
};

inline constexpr unsigned kWaitCursorDelayMs = 250;
inline constexpr unsigned kWaitIndicatorDelayMs = 1000;
inline constexpr unsigned kCancelRepeatMs = 100;

// The indicator's window title and object name, for the operator and for tests that look for
// it on the screen.
inline constexpr const char* kWaitIndicatorTitle = "Waiting for the instrument";
inline constexpr const char* kWaitIndicatorName = "busWaitIndicator";
inline constexpr const char* kWaitCancelText = "Cancel";

// Runs a bus operation's work on the bus thread, so that the GUI thread can serve the window
// meanwhile. finished runs on the bus thread once the work has returned, before the job counts
// as done (to wake the GUI thread). Join waits for the work and throws what it threw; the
// destructor waits too. The bus thread lives from the first operation to the end of the process, so
// an operation costs a hand-over, not a thread's start.
class BusWorker {
public:
    BusWorker(const std::function<void()>& work, std::function<void()> finished);
    ~BusWorker();
    BusWorker(const BusWorker&) = delete;
    BusWorker& operator=(const BusWorker&) = delete;

    bool Done() const;
    // Waits at most the time for the work to return; whether it has.
    bool WaitFor(std::chrono::microseconds time);
    void Join();

    struct Job;

private:
    std::shared_ptr<Job> job_;
};

// The indicator's text for the header: "Waiting for the instrument to answer SOUR:FREQ?".
std::string WaitIndicatorText(const std::string& header);

} // namespace gui
