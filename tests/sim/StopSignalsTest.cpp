// SIGTERM and SIGINT stop every server they were set up for, without disturbing the errno of
// the code they interrupt, and reach nothing once they are taken down.
#include "net/StopSignals.h"

#include "net/UniqueFd.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace k2260sim {
namespace {

struct Pipe {
    Pipe() {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        read.Reset(ends[0]);
        write.Reset(ends[1]);
    }
    // Bytes waiting in the pipe (taken out).
    int Drain() const {
        char chunk[4096];
        int total = 0;
        for (ssize_t n; (n = ::read(read.Get(), chunk, sizeof chunk)) > 0;) {
            total += static_cast<int>(n);
        }
        return total;
    }
    UniqueFd read;
    UniqueFd write;
};

TEST(StopSignalsTest, ReachEveryServerAndKeepErrno) {
    Pipe first;
    Pipe full; // a write to it fails with EAGAIN, as a stop pipe signalled many times does
    const char block[4096] = {};
    while (::write(full.write.Get(), block, sizeof block) > 0) {
    }
    Pipe last;
    const StopSignals signals({first.write.Get(), full.write.Get(), last.write.Get()});
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        errno = EDOM;
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(errno, EDOM) << "the interrupted code finds its errno as it left it";
        EXPECT_EQ(first.Drain(), 1);
        EXPECT_EQ(last.Drain(), 1);
    }
}

TEST(StopSignalsTest, TakenDownTheyGiveBackTheEarlierHandlerAndWriteNothing) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGINT, &ignore, &before), 0);
    Pipe stop;
    { const StopSignals signals({stop.write.Get()}); }
    ASSERT_EQ(std::raise(SIGINT), 0); // ignored again, as it was before
    EXPECT_EQ(stop.Drain(), 0);
    struct sigaction now {};
    sigaction(SIGINT, &before, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

} // namespace
} // namespace k2260sim
