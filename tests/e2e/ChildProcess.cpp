/*
 * Starts a program with its standard output on a pipe, hands that output back line by line and
 * ends the child along with its owner. The constructor forks and keeps the pid and the read end.
 * ReadLine and WaitForExit each work against their own deadline. reaped_ records that the exit
 * status was collected, after which the pid must not be used.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kGraceAfterTerm = std::chrono::seconds(5);

int RemainingMs(Clock::time_point deadline) {
    // Clamped at zero because a negative timeout makes poll wait without limit.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int fds[2];
    // Both ends close on exec; the child keeps just the copy that dup2 puts on its standard
    // output. A leaked write end would keep the reader from seeing the end of the output.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for " + program);
    }
    // Built before the fork, since allocating memory isn't allowed in the child. The pointers
    // refer to the caller's strings.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();

    pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal will come, so the child
        // checks for a new parent and leaves.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        const int null = ::open("/dev/null", O_RDONLY);
        if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::dup2(fds[1], STDOUT_FILENO) < 0) {
            ::_exit(127);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + program);
    }
    pid_ = pid;
    output_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (!reaped_) {
        Signal(SIGTERM);
        // The child gets five seconds to end by itself; after SIGKILL the blocking waitpid
        // collects it, so no zombie remains.
        if (!WaitForExit(kGraceAfterTerm)) {
            Signal(SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    ::close(output_);
}

// Returns the line without its line feed. Timeout, end of output and a read error all give
// nullopt, and an unfinished line stays in pending_.
std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // Looked at before polling, because one read may have brought several lines.
        if (const auto lf = pending_.find('\n'); lf != std::string::npos) {
            std::string line = pending_.substr(0, lf);
            pending_.erase(0, lf + 1);
            return line;
        }
        pollfd p{output_, POLLIN, 0};
        const int ready = ::poll(&p, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char chunk[512];
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n <= 0) {
            return std::nullopt;
        }
        pending_.append(chunk, static_cast<size_t>(n));
    }
}

void ChildProcess::Signal(int signal) const {
    // Once reaped, the pid may belong to another process.
    if (!reaped_) {
        ::kill(pid_, signal);
    }
}

// Returns the raw wait status, to be taken apart with WIFEXITED and its kin. It is handed out
// once; later calls give nullopt.
std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    if (reaped_) {
        return std::nullopt;
    }
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            return status;
        }
        if (done < 0 && errno != EINTR) {
            return std::nullopt;
        }
        // Checked after waitpid, so even a zero timeout looks once.
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace e2e
