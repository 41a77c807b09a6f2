/*
 * Gives each test its own resource manager and, on request, its own map file. The manager opens
 * before the test body runs, so a test calls UseResourceMap first, then Open, and passes the
 * session to WriteText and ReadText. Closing that session is left to the test; TearDown closes
 * just the manager and removes the map.
 */
#include "VisaTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace k2260::test {

void VisaTest::SetUp() {
    ::unsetenv("K2260_VISA_RESOURCES");
    ASSERT_EQ(viOpenDefaultRM(&rm_), VI_SUCCESS);
}

void VisaTest::TearDown() {
    viClose(rm_);
    ::unsetenv("K2260_VISA_RESOURCES");
    if (!mapPath_.empty()) {
        std::filesystem::remove(mapPath_);
    }
}

void VisaTest::UseResourceMap(const std::string& text) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    mapPath_ = (std::filesystem::path(::testing::TempDir()) /
                (std::string("k2260-") + info->test_suite_name() + "-" + info->name() + ".map"))
                   .string();
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the variable names the file. A second call in the same test overwrites it.
    std::ofstream(mapPath_) << text;
    ::setenv("K2260_VISA_RESOURCES", mapPath_.c_str(), 1);
}

ViSession VisaTest::Open(const std::string& name) {
    ViSession vi = VI_NULL;
    std::string copy = name;
    EXPECT_EQ(viOpen(rm_, copy.data(), VI_NULL, 0, &vi), VI_SUCCESS) << name;
    return vi;
}

ViStatus VisaTest::WriteText(ViSession vi, const std::string& text, ViUInt32* written) {
    std::string copy = text;
    ViUInt32 count = 0;
    const ViStatus status = viWrite(vi, reinterpret_cast<ViBuf>(copy.data()),
                                    static_cast<ViUInt32>(copy.size()), &count);
    if (written) {
        *written = count;
    }
    return status;
}

VisaTest::ReadResult VisaTest::ReadText(ViSession vi, ViUInt32 count) {
    // The extra byte keeps the buffer non-empty when count is 0.
    std::vector<ViByte> buffer(count + 1, 0);
    ViUInt32 read = 0;
    const ViStatus status = viRead(vi, buffer.data(), count, &read);
    EXPECT_LE(read, count);
    return {status, std::string(reinterpret_cast<const char*>(buffer.data()), read)};
}

} // namespace k2260::test
