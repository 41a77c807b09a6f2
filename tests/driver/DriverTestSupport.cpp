/*
 * Gives each test an open driver session on the scripted peer and closes it afterwards. The count
 * taken at opening lets a test see just its own messages.
 */
#include "DriverTestSupport.h"

namespace k2260::test {

void DriverTest::SetUp() {
    std::string resource = peer_.SocketResource();
    ASSERT_EQ(kvx2260_init(resource.data(), VI_FALSE, VI_FALSE, &vi_), VI_SUCCESS);
    ASSERT_NE(vi_, static_cast<ViSession>(VI_NULL));
    opening_ = peer_.Messages().size();
}

void DriverTest::TearDown() {
    // Runs even when SetUp failed, so there may be no session.
    if (vi_ != VI_NULL) {
        EXPECT_EQ(kvx2260_close(vi_), VI_SUCCESS);
    }
}

void DriverTest::Answer(std::vector<std::pair<std::string, std::string>> table) {
    peer_.SetResponder(AnswerFrom(std::move(table)));
}

std::vector<std::string> DriverTest::Sent(std::size_t expected) {
    // The peer counts from its start: with 3 opening messages and 2 expected, this waits for 5.
    EXPECT_TRUE(peer_.WaitForMessages(opening_ + expected));
    const auto messages = peer_.Messages();
    return {messages.begin() + static_cast<std::ptrdiff_t>(opening_), messages.end()};
}

} // namespace k2260::test
