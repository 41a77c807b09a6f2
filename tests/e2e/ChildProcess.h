// A program the end-to-end tests start: its standard output is read through a pipe, and it is
// ended when the object goes, whatever the test did (and by the kernel if the test dies).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

class ChildProcess {
public:
    // Starts the program with the arguments; standard input is /dev/null, standard error is
    // the test's. Throws std::runtime_error when it cannot be started.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    // Ends the child (SIGTERM, then SIGKILL) unless it was waited for.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output without its line end; nothing when the child closed
    // its output or the time ran out first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

    void Signal(int signal) const;
    pid_t Pid() const { return pid_; }
    // The raw wait status once the child has ended within the time; nothing otherwise.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
    bool reaped_ = false;
};

} // namespace e2e
