// What the VISA entry tests share: a resource manager, a resource map file in the test's
// temporary folder, and text-level write and read helpers.
#pragma once

#include "ScriptedPeer.h"
#include "visa.h"

#include <gtest/gtest.h>
#include <string>

namespace k2260::test {

class VisaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the map file and points K2260_VISA_RESOURCES at it.
    void UseResourceMap(const std::string& text);
    ViSession Open(const std::string& name);
    ViStatus WriteText(ViSession vi, const std::string& text, ViUInt32* written = nullptr);
    struct ReadResult {
        ViStatus status;
        std::string text;
    };
    ReadResult ReadText(ViSession vi, ViUInt32 count);

    ScriptedPeer peer_;
    ViSession rm_ = VI_NULL;
    std::string mapPath_;
};

} // namespace k2260::test
