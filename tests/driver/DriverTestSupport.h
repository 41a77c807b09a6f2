// A driver session on the scripted peer, with the peer's answers given per test.
#pragma once

#include "ScriptedPeer.h"
#include "kvx2260.h"

#include <gtest/gtest.h>
#include <string>

namespace k2260::test {

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Answers `message` with `reply` (a line feed is not added).
    void Answer(std::vector<std::pair<std::string, std::string>> table);
    // The messages sent since the session was opened.
    std::vector<std::string> Sent(std::size_t expected);

    ScriptedPeer peer_{AnswerFrom({{"*ESR?", "+0\n"}})};
    ViSession vi_ = VI_NULL;
    std::size_t opening_ = 0; // the messages kvx2260_init sent
};

} // namespace k2260::test
