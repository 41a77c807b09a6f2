// The driver takes its vi* entries from the VISA library loaded with global visibility before
// it, as the front panel loads them. This program links neither library.
#include "ScriptedPeer.h"
#include "kvx2260.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

namespace k2260::test {
namespace {

TEST(DriverLoading, WithoutAGlobalVisaTheDriverFailsToLoadCleanly) {
    if (dlopen(K2260_VISA_LIBRARY, RTLD_NOW | RTLD_NOLOAD)) {
        GTEST_SKIP() << "VISA is already loaded in this process";
    }
    void* driver = dlopen(K2260_DRIVER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_EQ(driver, nullptr);
    const std::string error = dlerror();
    EXPECT_NE(error.find("undefined symbol: vi"), std::string::npos) << error;
}

TEST(DriverLoading, DriverBindsToTheGloballyLoadedVisa) {
    void* visa = dlopen(K2260_VISA_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(visa, nullptr) << dlerror();
    void* driver = dlopen(K2260_DRIVER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(driver, nullptr) << dlerror();

    using Init = ViStatus (*)(ViRsrc, ViBoolean, ViBoolean, ViPSession);
    using Query = ViStatus (*)(ViSession, ViString, ViPReal64);
    using Close = ViStatus (*)(ViSession);
    using Write = ViStatus (*)(ViSession, ViBuf, ViUInt32, ViPUInt32);
    const auto init = reinterpret_cast<Init>(dlsym(driver, "kvx2260_init"));
    const auto query = reinterpret_cast<Query>(dlsym(driver, "kvx2260_cmdReal64_Q"));
    const auto close = reinterpret_cast<Close>(dlsym(driver, "kvx2260_close"));
    const auto write = reinterpret_cast<Write>(dlsym(visa, "viWrite"));
    ASSERT_TRUE(init && query && close && write);

    ScriptedPeer peer(AnswerFrom({{"SOUR:FREQ?", "+1.00000000E+003\n"}, {"*ESR?", "+0\n"}}));
    std::string resource = peer.SocketResource();
    ViSession vi = VI_NULL;
    ASSERT_EQ(init(resource.data(), VI_FALSE, VI_FALSE, &vi), VI_SUCCESS);
    ViReal64 frequency = 0;
    char header[] = "SOUR:FREQ? ";
    EXPECT_EQ(query(vi, header, &frequency), VI_SUCCESS);
    EXPECT_EQ(frequency, 1000.0);
    // The driver's session is a session of this VISA library.
    char command[] = "*CLS\n";
    ViUInt32 written = 0;
    EXPECT_EQ(write(vi, reinterpret_cast<ViBuf>(command), 5, &written), 0);
    ASSERT_TRUE(peer.WaitForMessages(3));
    EXPECT_EQ(peer.Messages(), (std::vector<std::string>{"*ESR?", "SOUR:FREQ?", "*CLS"}));
    EXPECT_EQ(close(vi), VI_SUCCESS);
}

} // namespace
} // namespace k2260::test
