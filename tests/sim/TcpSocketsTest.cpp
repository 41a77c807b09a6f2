// The simulator's listening sockets: the port bound is the one the system reports, and a
// descriptor the system cannot name a port for is an error, never port 0 or a stray number.
#include "net/TcpSockets.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace k2260sim {
namespace {

TEST(TcpSocketsTest, ListenerOnPortZeroReportsThePortTheSystemChose) {
    UniqueFd listener;
    uint16_t port = 0;
    const auto error = OpenListener("127.0.0.1", 0, listener, port);
    ASSERT_FALSE(error) << *error;
    EXPECT_NE(port, 0);
    std::string why;
    EXPECT_EQ(LocalPort(listener.Get(), why), port);
}

TEST(TcpSocketsTest, LocalPortOfWhatIsNoSocketIsAnError) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const UniqueFd readEnd(pipeEnds[0]);
    const UniqueFd writeEnd(pipeEnds[1]);
    const struct {
        const char* what;
        int fd;
    } cases[] = {{"a pipe", readEnd.Get()}, {"a closed descriptor", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(LocalPort(c.fd, error));
        EXPECT_NE(error.find("getsockname"), std::string::npos) << error;
    }
}

} // namespace
} // namespace k2260sim
